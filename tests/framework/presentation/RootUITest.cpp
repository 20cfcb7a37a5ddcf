/*
 * Checks how RootUI keeps its three collections in step: the templates taken by Preload, the cache
 * of spawned screens, and the history of opened ones. Most tests open, hide, remove or delete
 * screens and then compare the history, written bottom first, with an expected list. The counters
 * of CountingScreen tell a real opening from a mere return of the cached screen, and the world's
 * log shows the reported failures. Destroyed objects live on until the next world step, so the
 * steps between calls matter.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/Console.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "framework/presentation/RootUI.h"
#include "tests/framework/presentation/PresentationTestSupport.h"

namespace PresentationTest {
namespace {

using Strings = std::vector<std::string>;

// Starts each test with five templates, of which two are already spawned and cached, and with an
// empty history.
class RootUITest : public RootFixture {
protected:
    // The base SetUp creates the root that Preload works on, so it has to run first. The order of
    // the paths matters too: tests that take the first template or the first cached screen rely on
    // ScreenA leading the list.
    void SetUp() override {
        RootFixture::SetUp();
        Preload({kScreenAPath, kScreenBPath, kLazyScreenPath, kSlideScreenPath, kRemoveOnHidePath});
    }
    ScreenA* CachedA() { return root->Get<ScreenA>(); }
};

TEST_F(RootUITest, PreloadSpawnsTheMarkedTemplatesInactiveAndInitialised) {
    EXPECT_EQ(root->ListViewInit().size(), 5u);
    const auto* cache = root->GetAll(true);
    // A fatal check, since the pointer is dereferenced right below.
    ASSERT_NE(cache, nullptr);
    ASSERT_EQ(cache->size(), 2u);  // ScreenA and ScreenB; the others are not preloaded
    for (const auto& ref : *cache) {
        EXPECT_FALSE(ref->gameObject()->activeSelf());
        EXPECT_TRUE(ref->isInitOnScene);
        EXPECT_EQ(ref->rootUI(), root);
        EXPECT_EQ(ref->transform()->parent(), scene.container);
        EXPECT_FALSE(ref->IsShowing());
    }
    // Spawning initialises the copy exactly once; nothing has been opened yet.
    EXPECT_EQ(CachedA()->initializeCount, 1);
    EXPECT_TRUE(world.logs().Contains("[Kivo] [View] Spawn view: ScreenA(Clone)"));
    EXPECT_FALSE(root->IsExist<LazyScreen>());
}

TEST_F(RootUITest, PreloadWithoutAListAndUnknownPathsLogErrors) {
    // A null list is reported and leaves the earlier templates in place, while a real list
    // replaces them: the next call ends with 1 template, not 5 + 1. An unknown path is skipped
    // without stopping the paths after it.
    root->Preload(nullptr);
    EXPECT_TRUE(world.logs().Contains("[View] is null"));
    EXPECT_EQ(root->ListViewInit().size(), 5u);  // the templates stay

    Preload({"Tests/Presentation/NoSuchScreen", kScreenAPath});
    EXPECT_TRUE(world.logs().Contains("[Popup] Can't find popup with path: Tests/Presentation/NoSuchScreen"));
    EXPECT_EQ(root->ListViewInit().size(), 1u);
}

TEST_F(RootUITest, OpenPassesTheDataAndPushesTheScreen) {
    ScreenA* a = root->Open<ScreenA>(engine::Args::Of(3, "three"));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a, CachedA());
    EXPECT_TRUE(a->IsShowing());
    EXPECT_TRUE(a->gameObject()->activeSelf());
    // The arguments are read back by position and type, so 3 is at index 0 and the string at index
    // 1.
    EXPECT_EQ(a->lastData.Get<int>(0), 3);
    EXPECT_EQ(a->lastData.Get<std::string>(1), std::string("three"));
    EXPECT_EQ(HistoryTypes(*root), (Strings{"ScreenA"}));
    EXPECT_TRUE(world.logs().Contains("[View] Opened view: ScreenA(Clone)"));
}

TEST_F(RootUITest, OpenOfAShowingScreenReturnsItWhileTryOpenOpensAgain) {
    ScreenA* a = root->Open<ScreenA>();
    world.logs().Clear();

    // Open returns early for a showing screen: no second opening, no log line and no new history
    // entry.
    EXPECT_EQ(root->Open<ScreenA>(), a);
    EXPECT_EQ(a->openCount, 1);
    EXPECT_EQ(HistoryTypes(*root), (Strings{"ScreenA"}));
    EXPECT_EQ(world.logs().CountContaining("Opened view"), 0);

    // TryOpen warns but goes on, so the count rises to 2 and the same screen stands in the history
    // twice. Code that walks the history must cope with such duplicates.
    EXPECT_EQ(root->TryOpen<ScreenA>(), a);
    EXPECT_EQ(a->openCount, 2);
    EXPECT_TRUE(world.logs().Contains("[Kivo] Warning View is already showing"));
    EXPECT_EQ(HistoryTypes(*root), (Strings{"ScreenA", "ScreenA"}));
}

TEST_F(RootUITest, TypesWithoutATemplateOrScreenAreReported) {
    // The two failures differ: Open finds no template to spawn from, while Get finds no cached
    // screen. Neither leaves anything in the history.
    EXPECT_EQ(root->Open<MissingScreen>(), nullptr);
    EXPECT_TRUE(world.logs().Contains("[Kivo] Error [View] Can't find view prefab for type: MissingScreen"));
    EXPECT_EQ(root->Get<MissingScreen>(true), nullptr);
    EXPECT_TRUE(world.logs().Contains("[Kivo] Error [View] Can't find view: MissingScreen"));
    EXPECT_TRUE(root->ListViewHistory().empty());
}

TEST_F(RootUITest, OpenSpawnsAScreenThatIsNotCachedYet) {
    EXPECT_FALSE(root->IsExist<LazyScreen>());
    // The template is known but was not spawned by Preload, so the first Open makes the copy and
    // the cache grows from 2 to 3. The second Open finds that copy.
    LazyScreen* lazy = root->Open<LazyScreen>();
    ASSERT_NE(lazy, nullptr);
    EXPECT_TRUE(root->IsExist<LazyScreen>());
    EXPECT_TRUE(lazy->IsShowing());
    EXPECT_EQ(root->Open<LazyScreen>(), lazy);
    EXPECT_EQ(root->GetAll(true)->size(), 3u);
}

// One call on the root with the history expected right after it, bottom first. The text names the
// step in a failure message.
struct HistoryStep {
    std::string what;
    std::function<void(Kivo::RootUI&)> run;
    Strings history;
};

// The steps build on each other: each one starts from the state the one before it left. A mismatch
// doesn't stop the run, so one wrong step can make the following ones fail as well.
void RunSteps(Kivo::RootUI& root, const std::vector<HistoryStep>& steps) {
    for (const HistoryStep& step : steps) {
        step.run(root);
        EXPECT_EQ(HistoryTypes(root), step.history) << "after " << step.what;
    }
}

TEST_F(RootUITest, HistoryFollowsOpeningRemovingHidingAndDeleting) {
    RunSteps(*root, {
                        {"Open<A>", [](Kivo::RootUI& r) { r.Open<ScreenA>(); }, {"ScreenA"}},
                        {"Open<B>", [](Kivo::RootUI& r) { r.Open<ScreenB>(); }, {"ScreenA", "ScreenB"}},
                        // B is still showing: it is popped and only warns.
                        {"OpenPrevious", [](Kivo::RootUI& r) { r.OpenPrevious(); }, {"ScreenA"}},
                        {"Remove", [](Kivo::RootUI& r) { r.Remove(); }, {}},
                        {"HideIgnore<A>", [](Kivo::RootUI& r) { r.HideIgnore<ScreenA>(); }, {}},
                        {"Delete<B>", [](Kivo::RootUI& r) { r.Delete(r.Get<ScreenB>()); }, {}},
                        {"RemoveAll", [](Kivo::RootUI& r) { r.RemoveAll(); }, {}},
                    });
    // A has been showing since the first step. Remove and RemoveAll take entries out of the
    // history without hiding the screen, and HideIgnore<ScreenA> spares it.
    EXPECT_TRUE(CachedA()->IsShowing());
    EXPECT_FALSE(root->IsExist<ScreenB>());
    // Deleting takes B out of the lookups at once; the step lets its object be destroyed before
    // the cache is counted.
    world.Step();
    EXPECT_EQ(root->GetAll(true)->size(), 1u);
}

TEST_F(RootUITest, DeletingAScreenDropsEveryHistoryEntryOfIt) {
    RunSteps(*root, {
                        {"Open<A>", [](Kivo::RootUI& r) { r.Open<ScreenA>(); }, {"ScreenA"}},
                        {"Open<B>", [](Kivo::RootUI& r) { r.Open<ScreenB>(); }, {"ScreenA", "ScreenB"}},
                        // A is hidden, but B is the top: A stays in the history.
                        {"HideIgnore<B>", [](Kivo::RootUI& r) { r.HideIgnore<ScreenB>(); }, {"ScreenA", "ScreenB"}},
                        {"TryOpen<B>", [](Kivo::RootUI& r) { r.TryOpen<ScreenB>(); },
                         {"ScreenA", "ScreenB", "ScreenB"}},
                        {"Delete<B>", [](Kivo::RootUI& r) { r.Delete(r.Get<ScreenB>()); }, {"ScreenA"}},
                        {"OpenPrevious", [](Kivo::RootUI& r) { r.OpenPrevious(); }, {}},
                        {"RemoveAll", [](Kivo::RootUI& r) { r.RemoveAll(); }, {}},
                    });
    // OpenPrevious found A hidden and opened it a second time. It takes the entry off without
    // pushing a new one, so A is showing while the history is empty.
    EXPECT_TRUE(CachedA()->IsShowing());
    EXPECT_EQ(CachedA()->openCount, 2);
}

TEST_F(RootUITest, DeleteCallsItsActionOnlyForACachedScreen) {
    int calls = 0;
    ScreenB* b = root->Get<ScreenB>();
    // The action runs because B is still in the cache.
    root->Delete(b, [&] { ++calls; });
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(world.logs().Contains("[View] Delete view: ScreenB(Clone)"));
    // The object is only marked for destruction at this point, so b can still be used for the
    // reference and for the second Delete. After the world step it would dangle.
    const engine::Ref<ScreenB> ref(b);
    // B has left the cache, so this call does nothing and the counter stays at 1.
    root->Delete(b, [&] { ++calls; });
    EXPECT_EQ(calls, 1);
    world.Step();
    EXPECT_FALSE(ref);
}

TEST_F(RootUITest, ScreensDestroyedBehindTheRootsBackAreSkipped) {
    root->Open<ScreenA>();
    ScreenB* b = root->Open<ScreenB>();
    // Goes past the root, which isn't told. After the step the dead screen must be gone from both
    // the history and the lookups, or HistoryTypes would list it as "<destroyed>".
    engine::Object::Destroy(b->gameObject());
    world.Step();
    EXPECT_EQ(HistoryTypes(*root), (Strings{"ScreenA"}));
    EXPECT_FALSE(root->IsExist<ScreenB>());
    root->Remove();
    EXPECT_TRUE(root->ListViewHistory().empty());
    // A new B is spawned from its template.
    ScreenB* again = root->Open<ScreenB>();
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->IsShowing());
}

TEST_F(RootUITest, RemoveWithHidePrevViewPopsTwoEntriesAndReopensTheSecond) {
    ScreenA* a = root->Open<ScreenA>();
    root->Open<ScreenB>();
    a->Hide();  // A is not the top: it stays in the history
    EXPECT_EQ(HistoryTypes(*root), (Strings{"ScreenA", "ScreenB"}));
    // With [A, B] it takes off B, then A, and opens A again. A was hidden before, so its showing
    // state proves the reopening.
    root->Remove(true);
    EXPECT_TRUE(root->ListViewHistory().empty());
    EXPECT_TRUE(a->IsShowing());
    EXPECT_TRUE(world.logs().Contains("[View] Open previous view: ScreenA(Clone)"));
}

TEST_F(RootUITest, OpenWithHidePrevViewHidesTheTopFirst) {
    ScreenA* a = root->Open<ScreenA>();
    ScreenB* b = root->Open<ScreenB>(engine::Args{}, true);
    EXPECT_FALSE(a->IsShowing());
    EXPECT_FALSE(a->gameObject()->activeSelf());
    EXPECT_TRUE(b->IsShowing());
    // A's close (no transition) popped it before B was pushed.
    EXPECT_EQ(HistoryTypes(*root), (Strings{"ScreenB"}));

    // The showing top itself: hidden, then opened and pushed again.
    root->Open<ScreenB>(engine::Args{}, true);
    // The hide comes before the check for a showing screen, so Open doesn't return early here and
    // the count rises from 1 to 2.
    EXPECT_TRUE(b->IsShowing());
    EXPECT_EQ(b->openCount, 2);
    EXPECT_EQ(HistoryTypes(*root), (Strings{"ScreenB"}));
}

TEST_F(RootUITest, ReopeningTheTopDuringItsClosingTransitionCancelsTheClose) {
    auto* slide = root->Open<SlideScreen>();
    world.StepSeconds(0.5f);
    // Unlike a screen without a transition, this one leaves the history only when its close ends.
    // The reopening comes before that, so nothing is popped and a second entry goes on top.
    root->Open<SlideScreen>(engine::Args{}, true);
    EXPECT_TRUE(slide->IsShowing());
    // The close was replaced before its end: the older entry stays below.
    EXPECT_EQ(HistoryTypes(*root), (Strings{"SlideScreen", "SlideScreen"}));
    // Gives a close that was still running the time to finish; it would deactivate the screen
    // here.
    world.StepSeconds(1.0f);
    EXPECT_TRUE(slide->gameObject()->activeSelf());
    EXPECT_TRUE(slide->IsShowing());
}

TEST_F(RootUITest, OpenPreviousOfAShowingTopOnlyWarns) {
    ScreenA* a = root->Open<ScreenA>();
    world.logs().Clear();
    // The showing screen is opened again all the same, which raises its count from 1 to 2 and logs
    // the warning. Its entry is popped and not pushed back.
    root->OpenPrevious();
    EXPECT_TRUE(root->ListViewHistory().empty());
    EXPECT_EQ(a->openCount, 2);
    EXPECT_TRUE(world.logs().Contains("View is already showing"));
}

TEST_F(RootUITest, GetOfViewReturnsTheFirstCachedScreenOfAnyType) {
    // Every screen is a View, so the first one in the cache matches.
    EXPECT_EQ(root->Get<Kivo::View>(), root->GetAll(true)->front().Get());
    EXPECT_EQ(root->Get<Kivo::View>()->GetType().shortName, "ScreenA");
}

TEST_F(RootUITest, TheFirstTemplateThatIsATIsSpawned) {
    // Both templates are ScreenA; preloading cached one copy of each.
    Preload({kScreenA2Path, kScreenAPath});
    while (ScreenA* cached = root->IsExist<ScreenA>() ? root->Get<ScreenA>() : nullptr) root->Delete(cached);
    // The loop above emptied the cache of every ScreenA, derived ones included, so the next Open
    // has to go to the templates.
    world.Step();
    ASSERT_FALSE(root->IsExist<ScreenA>());
    // Templates are tried in list order and a derived type counts as a match. ScreenA2 stands
    // first, so it wins over the exact type behind it.
    ScreenA* opened = root->Open<ScreenA>();
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->GetType().shortName, "ScreenA2");
}

TEST_F(RootUITest, GetAllHandsOutTheLiveCacheOrTheInitialisedTemplates) {
    const auto* cache = root->GetAll(true);
    ASSERT_EQ(cache->size(), 2u);
    root->Open<LazyScreen>();
    // The same pointer now shows 3 screens: callers get the cache itself, not a snapshot, so
    // opening or deleting screens while looping over it changes what they loop over.
    EXPECT_EQ(cache->size(), 3u);

    // Only the spawned copies are initialised, not their templates. With nothing to hand out the
    // result is null instead of an empty list, so callers must check it.
    EXPECT_EQ(root->GetAll(false), nullptr);
    EXPECT_TRUE(world.logs().Contains("[View] Can't find any view"));
}

TEST_F(RootUITest, GetByIdentityChecksTheInitialisation) {
    ScreenA* a = CachedA();
    EXPECT_EQ(root->Get(a), a);
    EXPECT_EQ(root->Get(a, true), a);
    // Clearing the flag makes the checked lookup log a message, yet it still returns the screen:
    // the check reports and doesn't refuse.
    a->isInitOnScene = false;
    EXPECT_EQ(root->Get(a, true), a);
    EXPECT_TRUE(world.logs().Contains("[View] ScreenA(Clone) is not init on scene"));

    // A template is not in the cache, so looking it up by identity fails even though a copy of it
    // is cached.
    const auto* templ = root->ListViewInit().front().Get();
    EXPECT_EQ(root->Get(const_cast<Kivo::View*>(templ)), nullptr);
    EXPECT_TRUE(world.logs().Contains("[View] Can't find view: ScreenA"));
}

TEST_F(RootUITest, OpenByIdentitySpawnsAFreshCopyOfATemplate) {
    Kivo::View* templ = root->ListViewInit().front().Get();
    // Given a template, each call spawns another copy, even while one of the same type is showing.
    // That makes two openings and two history entries; opening the first copy again finds it
    // showing and adds none.
    Kivo::View* first = root->Open(templ);
    Kivo::View* second = root->Open(templ);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    // A cached screen is found by identity.
    EXPECT_EQ(root->Open(first), first);
    EXPECT_EQ(root->ListViewHistory().size(), 2u);
}

TEST_F(RootUITest, SpawnFromResourcesCachesWithoutOpening) {
    EXPECT_EQ(root->SpawnFromResource<LazyScreen>("Tests/Presentation/Nothing"), nullptr);
    EXPECT_TRUE(world.logs().Contains("[Kivo] Error [Popup] Can't find popup with path: Tests/Presentation/Nothing"));

    // The first of the two flags decides whether the screen is opened. With false it is cached but
    // neither shown nor put in the history; the later call passes true for the same screen and
    // opens it.
    LazyScreen* lazy = root->Spawn<LazyScreen>(kLazyScreenPath, engine::Args{}, false, false);
    ASSERT_NE(lazy, nullptr);
    EXPECT_FALSE(lazy->IsShowing());
    EXPECT_TRUE(root->IsExist<LazyScreen>());
    EXPECT_TRUE(root->ListViewHistory().empty());
    // Cached now: Spawn opens it.
    EXPECT_EQ(root->Spawn<LazyScreen>(kLazyScreenPath, engine::Args{}, true, false), lazy);
    EXPECT_TRUE(lazy->IsShowing());
    EXPECT_EQ(root->ListViewHistory().size(), 1u);
}

TEST_F(RootUITest, ARemoveOnHideScreenWithoutTransitionIsDeletedInsideHide) {
    auto* screen = root->Open<RemoveOnHideScreen>();
    const engine::Ref<RemoveOnHideScreen> ref(screen);
    // Without a transition the close completes inside this call, deletion included. The pointer
    // stays usable just until the next world step, which is why the mark is read before it.
    screen->Hide();
    EXPECT_FALSE(root->IsExist<RemoveOnHideScreen>());
    EXPECT_TRUE(root->ListViewHistory().empty());
    EXPECT_TRUE(screen->gameObject()->IsMarkedForDestroy());
    world.Step();
    EXPECT_FALSE(ref);
}

TEST_F(RootUITest, HideAllHidesEveryShowingScreen) {
    ScreenA* a = root->Open<ScreenA>();
    ScreenB* b = root->Open<ScreenB>();
    // The order shows in the history [A, B]: A is hidden first, while B is still the top, so its
    // entry stays. Were B hidden first, A would become the top and pop as well, leaving the
    // history empty.
    root->HideAll();
    EXPECT_FALSE(a->IsShowing());
    EXPECT_FALSE(b->IsShowing());
    EXPECT_EQ(a->hideCount, 1);
    // B was the top when hidden and popped itself; A was below it.
    EXPECT_EQ(HistoryTypes(*root), (Strings{"ScreenA"}));
}

TEST_F(RootUITest, HideIgnoreWithKeptScreensHidesTheOtherTs) {
    ScreenA* a = root->Open<ScreenA>();
    ScreenB* b = root->Open<ScreenB>();
    auto* lazy = root->Open<LazyScreen>();
    // With a list, the type names the screens that may be hidden and the list those to spare.
    // Without one, as in HideIgnore<ScreenB>(), the type names the screen to keep.
    root->HideIgnore<CountingScreen>(std::vector<CountingScreen*>{b});
    EXPECT_FALSE(a->IsShowing());    // a CountingScreen, not kept
    EXPECT_TRUE(b->IsShowing());     // kept
    EXPECT_TRUE(lazy->IsShowing());  // not a CountingScreen
}

TEST_F(RootUITest, SetupCanvasChoosesTheReferenceResolutionByOrientation) {
    // Starts in portrait, the default of the flag. SetupCanvas reads the flag when it is called,
    // so the test calls it again after turning it off: the two sides are swapped and the match
    // value goes from 0 to 1.
    root->SetupCanvas();
    EXPECT_EQ(scene.canvas->referencePixelsPerUnit(), 100.0f);
    EXPECT_EQ(scene.scaler->referenceResolution(), engine::Vector2(1080.0f, 1920.0f));
    EXPECT_EQ(scene.scaler->matchWidthOrHeight(), 0.0f);
    EXPECT_EQ(scene.scaler->screenMatchMode(), engine::CanvasScaler::ScreenMatchMode::MatchWidthOrHeight);
    root->isPortrait = false;
    root->SetupCanvas();
    EXPECT_EQ(scene.scaler->referenceResolution(), engine::Vector2(1920.0f, 1080.0f));
    EXPECT_EQ(scene.scaler->matchWidthOrHeight(), 1.0f);
}

// The pages are in ascending order of depth, and the result is the place where a new page keeps
// that order. Equal depths go behind the existing ones: for 0, 5, 5, 10 a depth of 5 gives index
// 3. A depth of 10 or more gives 4, the size of the list, so the result can be one past the last
// element.
TEST(RootUIFindInsertIndexTest, FindsTheFirstDeeperEntry) {
    // This test has no fixture, so it brings up its own world before creating any object.
    engine::testing::World world;
    std::vector<engine::GameObject*> objects;
    std::vector<Kivo::View*> pages;
    for (int depth : {0, 5, 5, 10}) {
        engine::GameObject* object = engine::GameObject::Create("Page");
        Kivo::View* view = object->AddComponent<Kivo::View>();
        view->depth = depth;
        pages.push_back(view);
    }
    struct Case {
        int depth;
        int expected;
    };
    for (const Case& c : {Case{-1, 0}, Case{0, 1}, Case{3, 1}, Case{5, 3}, Case{7, 3}, Case{10, 4}, Case{11, 4}})
        EXPECT_EQ(Kivo::RootUI::FindInsertIndex(pages, c.depth), c.expected) << "depth " << c.depth;
    // An empty list gives index 0 whatever the depth.
    EXPECT_EQ(Kivo::RootUI::FindInsertIndex({}, 3), 0);
}

} // namespace
} // namespace PresentationTest
