/*
 * Drives Kivo::View screens inside the container of a RootFixture scene and checks opening,
 * hiding, immediate closing, deletion and placement by depth. AddScreen produces a screen that is
 * initialised and placed but not showing, and each test then calls the view and reads the outcome
 * from its flags, the world's log or the container. ContainerOrder turns the child order into
 * names, which is how placement is judged. RecordEvents feeds the shared events list, so it has to
 * be called before the action whose events are expected.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "framework/presentation/RootUI.h"
#include "framework/presentation/View.h"
#include "tests/framework/presentation/PresentationTestSupport.h"

namespace PresentationTest {
namespace {

using Strings = std::vector<std::string>;

class ViewTest : public RootFixture {
protected:
    // A screen of the given depth put under the container and initialised,
    // as the root does with a spawned copy.
    Kivo::View* AddScreen(const std::string& name, int depth) {
        engine::GameObject* object = engine::GameObject::CreateUI(name, scene.container);
        // The object is inactive before the view is added, so a new screen begins hidden and the
        // first Open has something to change.
        object->SetActive(false);
        Kivo::View* view = object->AddComponent<Kivo::View>();
        // The depth must be set before Initialize, which does the placing: the depth tests read
        // the order without opening the new screen.
        view->depth = depth;
        view->Initialize(root);
        return view;
    }
    // Lists each child from index 0 upward, so objects that are no screen appear too.
    Strings ContainerOrder() const {
        Strings names;
        for (int i = 0; i < scene.container->childCount(); ++i)
            names.push_back(scene.container->GetChild(i)->gameObject()->name());
        return names;
    }
    // Attached after AddScreen, the AfterInit listener hears nothing because Initialize has
    // already run. Tests clear the list between steps to judge one step alone.
    void RecordEvents(Kivo::View* view) {
        view->EventAfterInit.AddListener([this] { events.push_back("AfterInit"); });
        view->EventBeforeOpened.AddListener([this] { events.push_back("BeforeOpened"); });
        view->EventAfterOpened.AddListener([this] { events.push_back("AfterOpened"); });
        view->EventBeforeClosed.AddListener([this] { events.push_back("BeforeClosed"); });
        view->EventAfterClosed.AddListener([this] { events.push_back("AfterClosed"); });
    }
    Strings events;
};

TEST_F(ViewTest, OpeningAnUninitialisedScreenChangesNothing) {
    engine::GameObject* object = engine::GameObject::CreateUI("Loose", scene.container);
    object->SetActive(false);
    auto* view = object->AddComponent<Kivo::View>();
    view->Open();
    EXPECT_TRUE(world.logs().Contains(
        "[Kivo] Error View Manager is null. Ensure that the View has been initialized before calling Open."));
    EXPECT_FALSE(view->IsShowing());
    EXPECT_FALSE(object->activeSelf());
}

TEST_F(ViewTest, InitializeRunsOnceAndReportsAMissingRoot) {
    engine::GameObject* object = engine::GameObject::CreateUI("Orphan");
    object->SetActive(false);
    auto* view = object->AddComponent<Kivo::View>();
    RecordEvents(view);
    // A null root still uses up the one initialisation: the error is logged, the flag is set and
    // AfterInit is raised, so the later call with a real root has no effect.
    view->Initialize(nullptr);
    EXPECT_TRUE(world.logs().Contains("[Kivo] Error RootUI is still null after initialization."));
    EXPECT_TRUE(view->isInitOnScene);
    view->Initialize(root);  // already initialised: ignored
    EXPECT_EQ(view->rootUI(), nullptr);
    EXPECT_EQ(events, (Strings{"AfterInit"}));
}

TEST_F(ViewTest, EventsAreRaisedAroundOpeningAndClosing) {
    Kivo::View* view = AddScreen("Plain", 0);
    RecordEvents(view);
    view->Open();
    EXPECT_EQ(events, (Strings{"BeforeOpened", "AfterOpened"}));
    view->Open();  // already showing: a warning, no event
    EXPECT_TRUE(world.logs().Contains("View is already showing"));
    EXPECT_EQ(events.size(), 2u);
    events.clear();
    view->Hide();
    EXPECT_EQ(events, (Strings{"BeforeClosed", "AfterClosed"}));
    EXPECT_FALSE(view->gameObject()->activeSelf());
    events.clear();
    view->Hide();  // not showing: silent
    EXPECT_TRUE(events.empty());
}

TEST_F(ViewTest, CloseImmediatelyRaisesNoEventAndKeepsARemoveOnHideScreen) {
    Kivo::View* view = AddScreen("Quick", 0);
    view->isRemoveOnHide = true;
    root->Open(view);  // not a template and not cached: refused
    EXPECT_TRUE(root->ListViewHistory().empty());
    // The root refused the view, so it is opened directly. Recording starts only afterwards, which
    // leaves out the opening events.
    view->Open();
    RecordEvents(view);
    view->CloseImmediately();
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(view->IsShowing());
    EXPECT_FALSE(view->gameObject()->activeSelf());
    EXPECT_FALSE(view->gameObject()->IsMarkedForDestroy());
}

// The index counts from 0 among the children once the new screen has joined the three existing
// ones, so it runs from 0 to 3.
struct DepthCase {
    int depth;
    int expectedIndex;
};

class ViewDepthTest : public ViewTest, public ::testing::WithParamInterface<DepthCase> {};

TEST_P(ViewDepthTest, ANewScreenIsPlacedByDepthAmongTheScreens) {
    AddScreen("d0", 0);
    AddScreen("d5", 5);
    AddScreen("d10", 10);
    ASSERT_EQ(ContainerOrder(), (Strings{"d0", "d5", "d10"}));
    AddScreen("new", GetParam().depth);
    EXPECT_EQ(ContainerOrder()[static_cast<size_t>(GetParam().expectedIndex)], "new");
}

// An equal depth goes behind the screen already there: 5 lands at index 2 after d5, and 0 at index
// 1 after d0. Depth -1 goes before all three, 11 behind them, and 7 between d5 and d10.
INSTANTIATE_TEST_SUITE_P(Depths, ViewDepthTest,
                         ::testing::Values(DepthCase{5, 2}, DepthCase{-1, 0}, DepthCase{11, 3}, DepthCase{0, 1},
                                           DepthCase{7, 2}));

TEST_F(ViewTest, PlacementCountsOnlyScreensAmongTheContainersChildren) {
    // A backdrop that is no screen sits first in the container.
    engine::GameObject::CreateUI("Backdrop", scene.container);
    AddScreen("d0", 0);
    AddScreen("d5", 5);
    AddScreen("d10", 10);
    AddScreen("new", 5);
    EXPECT_EQ(ContainerOrder(), (Strings{"Backdrop", "d0", "d5", "new", "d10"}));
    AddScreen("first", -1);
    EXPECT_EQ(ContainerOrder(), (Strings{"Backdrop", "first", "d0", "d5", "new", "d10"}));
}

TEST_F(ViewTest, AChangedDepthIsAppliedOnTheNextOpening) {
    Kivo::View* moving = AddScreen("moving", 0);
    AddScreen("d5", 5);
    AddScreen("d10", 10);
    ASSERT_EQ(ContainerOrder(), (Strings{"moving", "d5", "d10"}));
    // Writing the field moves nothing by itself; Open applies it. Depth 7 passes d5 and stops
    // before d10.
    moving->depth = 7;
    moving->Open();
    EXPECT_EQ(ContainerOrder(), (Strings{"d5", "moving", "d10"}));
    // Hiding first is necessary, since Open on a showing screen only warns.
    moving->Hide();
    moving->depth = -3;
    moving->Open();
    EXPECT_EQ(ContainerOrder(), (Strings{"moving", "d5", "d10"}));
}

TEST_F(ViewTest, SetDepthWithATypeStoresIt) {
    Kivo::View* view = AddScreen("typed", 0);
    AddScreen("d5", 5);
    // Unlike a write to the field, SetDepth reorders without an opening: 9 is above 5, so the
    // screen moves behind d5.
    view->SetDepth(Kivo::EViewType::Overlay, 9);
    EXPECT_EQ(view->viewType, Kivo::EViewType::Overlay);
    EXPECT_EQ(ContainerOrder(), (Strings{"d5", "typed"}));
}

TEST_F(ViewTest, DeleteGoesThroughTheRoot) {
    Preload({kScreenAPath});
    ScreenA* a = root->Open<ScreenA>();
    // The reference is taken while the screen lives and turns false once it is destroyed, when the
    // raw pointer may no longer be used.
    const engine::Ref<ScreenA> ref(a);
    a->Delete();
    EXPECT_TRUE(root->ListViewHistory().empty());
    EXPECT_FALSE(root->IsExist<ScreenA>());
    // History and existence change at once, but the object itself is checked only after a step.
    world.Step();
    EXPECT_FALSE(ref);
}

} // namespace
} // namespace PresentationTest
