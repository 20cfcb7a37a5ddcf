/*
 * Tests Kivo::UIManager as a front for the root UI, then the hub that creates it, then
 * EventSystemManager. The main fixture builds a scene, preloads three screen paths and calls
 * OnInit, which looks up the root; after that, calls on the manager are checked through the root's
 * history, the screens' counters and the canvas components. A separate test runs the manager with
 * no root and counts the error messages. The hub test takes the longer way, from a configured list
 * path to opened screens.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/math/Vector2.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/events/StandaloneInputModule.h"
#include "framework/kernel/ConfigInit.h"
#include "framework/kernel/Main.h"
#include "framework/kernel/MainBuilder.h"
#include "framework/kernel/MainModules.h"
#include "framework/kernel/ModuleType.h"
#include "framework/presentation/EventSystemManager.h"
#include "framework/presentation/UIManager.h"
#include "tests/framework/presentation/PresentationTestSupport.h"

namespace PresentationTest {
namespace {

using ScaleMode = engine::CanvasScaler::ScaleMode;
using MatchMode = engine::CanvasScaler::ScreenMatchMode;

constexpr const char* kRootMissing = "[Kivo] Error RootUI is null. Please check the initialization of the UIManager.";

// Leaves OnInit to the caller, so that a test decides what the scene holds when the root is looked
// up.
Kivo::UIManager* CreateModule() {
    return engine::GameObject::Create("UIManager")->AddComponent<Kivo::UIManager>();
}

class UIManagerTest : public RootFixture {
protected:
    void SetUp() override {
        // The base set-up goes first because the steps below need its scene: Preload works on the
        // root, and OnInit searches for it.
        RootFixture::SetUp();
        Preload({kScreenAPath, kScreenBPath, kAlertPath});
        ui = CreateModule();
        ui->OnInit();
    }
    Kivo::UIManager* ui = nullptr;
};

TEST_F(UIManagerTest, OnInitFindsTheRootUI) {
    EXPECT_EQ(ui->RootUI(), root);
    EXPECT_EQ(ui->GetCanvas(), scene.canvas);
    EXPECT_EQ(ui->GetUICamera(), scene.camera);
    EXPECT_EQ(ui->UIParticle(), nullptr);
    EXPECT_FALSE(world.logs().Contains("RootUI is null"));
}

TEST_F(UIManagerTest, ScreenOperationsForwardToTheRoot) {
    ScreenA* a = ui->Open<ScreenA>(engine::Args::Of(7));
    ASSERT_NE(a, nullptr);
    // The argument 7 passed to Open reaches the screen as item 0 of its data.
    EXPECT_EQ(a->lastData.Get<int>(0), 7);
    // Opening a screen that is already showing returns the same instance and leaves openCount at
    // 1. TryOpen below does open it again, which takes the count to 2.
    EXPECT_EQ(ui->Open<ScreenA>(), a);
    EXPECT_EQ(a->openCount, 1);
    EXPECT_EQ(ui->TryOpen<ScreenA>(), a);
    EXPECT_EQ(a->openCount, 2);
    EXPECT_EQ(ui->Get<ScreenA>(), a);
    // Two rather than three: the alert's path was preloaded as well, but its template has
    // isPreloadSpawn off, so only ScreenA and ScreenB are cached.
    EXPECT_EQ(ui->GetAll(true)->size(), 2u);
    ui->Open<ScreenB>();
    ui->Hide(a);  // not the top: nothing
    // Three opening calls for ScreenA left two entries, in line with its openCount of 2. ScreenB
    // stays on top because the Hide above changed nothing.
    EXPECT_EQ(HistoryTypes(*root), (std::vector<std::string>{"ScreenA", "ScreenA", "ScreenB"}));
    ui->HideAllIgnoreView<ScreenB>();
    EXPECT_FALSE(a->IsShowing());
    ui->OpenPrevious();
    // Going back removes the ScreenB entry from the history and leaves both ScreenA entries.
    EXPECT_EQ(HistoryTypes(*root), (std::vector<std::string>{"ScreenA", "ScreenA"}));
    ui->HideAll();
    EXPECT_FALSE(ui->Get<ScreenB>()->IsShowing());
    ui->Delete(ui->Get<ScreenB>());
    EXPECT_FALSE(root->IsExist<ScreenB>());
    EXPECT_NE(ui->OpenAlert<TestAlert>(Kivo::AlertSetup{}), nullptr);
}

TEST_F(UIManagerTest, GetOrOpenReopensAHiddenScreenWithoutAPush) {
    ScreenA* a = ui->GetOrOpen<ScreenA>();
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->IsShowing());
    // The preloaded screen was shown without a history entry, so OpenPrevious has no record of
    // this opening.
    EXPECT_TRUE(root->ListViewHistory().empty());
    EXPECT_EQ(ui->GetOrOpen<ScreenA>(), a);  // showing: unchanged
    EXPECT_EQ(a->openCount, 1);

    // No cached T: it behaves as Open<T>.
    ui->Delete(a);
    world.Step();
    ScreenA* fresh = ui->GetOrOpen<ScreenA>();
    ASSERT_NE(fresh, nullptr);
    // The failed look-up is logged first, then a new screen is opened. This time the history does
    // get an entry, unlike the reopening above.
    EXPECT_TRUE(world.logs().Contains("[View] Can't find view: ScreenA"));
    EXPECT_EQ(HistoryTypes(*root), (std::vector<std::string>{"ScreenA"}));
}

TEST_F(UIManagerTest, IsShowingAnswersForTheGivenScreen) {
    // Get hands back the preloaded instance without opening it, so `a` is a valid screen that is
    // not showing.
    ScreenA* a = ui->Get<ScreenA>();
    ScreenB* b = ui->Open<ScreenB>();
    EXPECT_FALSE(ui->IsShowing(a));
    EXPECT_TRUE(ui->IsShowing(b));
    EXPECT_FALSE(ui->IsShowing(nullptr));
}

// A screen size in pixels and the match value expected for it: 0 follows the width, 1 the height.
struct RatioCase {
    int width;
    int height;
    float match;
};

class UIManagerRatioTest : public UIManagerTest, public ::testing::WithParamInterface<RatioCase> {};

TEST_P(UIManagerRatioTest, MatchFollowsTheScreenRatio) {
    engine::Screen::SetResolution(GetParam().width, GetParam().height);
    // Starts from a value that none of the cases expects, so a call that wrote nothing would fail
    // instead of passing by luck.
    scene.scaler->SetMatchWidthOrHeight(0.5f);
    ui->SetupCanvasScaleForRatio();
    EXPECT_EQ(scene.scaler->matchWidthOrHeight(), GetParam().match);
}

// The rule being pinned: width / height above 0.65 gives 1, and 0.65 or less gives 0. 1300 / 2000
// sits on the limit and must stay at 0, so the comparison has to be strict; 1920 / 1080 is about
// 1.78 and counts as wide.
INSTANTIATE_TEST_SUITE_P(Screens, UIManagerRatioTest,
                         ::testing::Values(RatioCase{1080, 1920, 0.0f},  // phone, 0.5625
                                           RatioCase{1536, 2048, 1.0f},  // tablet, 0.75
                                           RatioCase{1300, 2000, 0.0f},  // exactly 0.65
                                           RatioCase{1920, 1080, 1.0f}));

TEST_F(UIManagerTest, SetCanvasScalerForms) {
    // 1536 / 2048 = 0.75 lies above the 0.65 limit, which is what makes the automatic form further
    // down choose 1.
    engine::Screen::SetResolution(1536, 2048);
    ui->SetCanvasScaler(ScaleMode::ConstantPixelSize, 2.0f, 50.0f);
    EXPECT_EQ(scene.scaler->uiScaleMode(), ScaleMode::ConstantPixelSize);
    EXPECT_EQ(scene.scaler->scaleFactor(), 2.0f);
    EXPECT_EQ(scene.scaler->referencePixelsPerUnit(), 50.0f);

    // With no reference resolution given, the scaler ends at 1920 x 1080, and with no pixels per
    // unit at 100. A float in fourth place is the match value itself; a bool there selects the
    // form with the automatic match instead.
    ui->SetCanvasScaler(ScaleMode::ScaleWithScreenSize, std::nullopt, MatchMode::Expand, 0.25f);
    EXPECT_EQ(scene.scaler->uiScaleMode(), ScaleMode::ScaleWithScreenSize);
    EXPECT_EQ(scene.scaler->referenceResolution(), engine::Vector2(1920.0f, 1080.0f));
    EXPECT_EQ(scene.scaler->screenMatchMode(), MatchMode::Expand);
    EXPECT_EQ(scene.scaler->matchWidthOrHeight(), 0.25f);
    EXPECT_EQ(scene.scaler->referencePixelsPerUnit(), 100.0f);

    // Automatic match: the ratio rule (a tablet matches the height).
    ui->SetCanvasScaler(ScaleMode::ScaleWithScreenSize, engine::Vector2(1080.0f, 1920.0f),
                        MatchMode::MatchWidthOrHeight, true);
    EXPECT_EQ(scene.scaler->referenceResolution(), engine::Vector2(1080.0f, 1920.0f));
    EXPECT_EQ(scene.scaler->matchWidthOrHeight(), 1.0f);

    // Without it the match stays as it is.
    scene.scaler->SetMatchWidthOrHeight(0.4f);
    // 0.4 is neither 0, 1 nor the earlier 0.25, so finding it afterwards proves that the match was
    // left alone. The last argument replaces the default of 100 pixels per unit.
    ui->SetCanvasScaler(ScaleMode::ScaleWithScreenSize, std::nullopt, MatchMode::Shrink, false, 80.0f);
    EXPECT_EQ(scene.scaler->matchWidthOrHeight(), 0.4f);
    EXPECT_EQ(scene.scaler->screenMatchMode(), MatchMode::Shrink);
    EXPECT_EQ(scene.scaler->referencePixelsPerUnit(), 80.0f);
}

TEST_F(UIManagerTest, SetCanvasAndTheRaycastSwitch) {
    ui->SetCanvas(3, "Overlay", engine::RenderMode::ScreenSpaceCamera, true, scene.camera);
    EXPECT_EQ(scene.canvas->renderMode(), engine::RenderMode::ScreenSpaceCamera);
    EXPECT_EQ(scene.canvas->sortingOrder(), 3);
    EXPECT_EQ(scene.canvas->sortingLayerName(), "Overlay");
    EXPECT_TRUE(scene.canvas->pixelPerfect());
    EXPECT_EQ(scene.canvas->worldCamera(), scene.camera);

    // The switch is observed on the raycaster's ignoreReversedGraphics flag: hiding clears it and
    // showing sets it.
    auto* raycaster = scene.canvas->GetComponent<engine::GraphicRaycaster>();
    ui->HideRayCast();
    EXPECT_FALSE(raycaster->ignoreReversedGraphics());
    ui->ShowRayCast();
    EXPECT_TRUE(raycaster->ignoreReversedGraphics());
}

// Uses no fixture, so the world holds no root UI when OnInit runs.
TEST(UIManagerWithoutRootTest, EveryOperationLogsAndDoesNothing) {
    engine::testing::World world;
    Kivo::UIManager* ui = CreateModule();
    ui->OnInit();
    EXPECT_EQ(world.logs().CountContaining("RootUI is null"), 0);  // finding none is silent

    EXPECT_EQ(ui->Open<ScreenA>(), nullptr);
    EXPECT_EQ(ui->Get<ScreenA>(), nullptr);
    EXPECT_EQ(ui->GetAll(true), nullptr);
    EXPECT_EQ(ui->OpenAlert<TestAlert>(Kivo::AlertSetup{}), nullptr);
    EXPECT_EQ(ui->GetCanvas(), nullptr);
    EXPECT_EQ(ui->GetUICamera(), nullptr);
    EXPECT_EQ(ui->UIParticle(), nullptr);
    ui->ShowRayCast();
    ui->SetupCanvasScaleForRatio();
    ui->OpenPrevious();
    // Ten calls were made above, from Open to OpenPrevious, and ten messages are expected. Adding
    // a call to this test means raising the number.
    EXPECT_EQ(world.logs().CountContaining(kRootMissing), 10);
}

// The whole road: the hub creates the configuration and UI modules, the UI
// module finds the root, which preloads the screen list named by ConfigInit.
TEST(UIManagerHubTest, TheHubsUIModulePreloadsTheConfiguredScreenList) {
    engine::testing::World world;
    // Has to precede CreateHub, because the configured screen list is loaded while the hub is
    // being built; the checks below run without a further step.
    engine::Application::SetAssetsPath(TestAssetsPath());
    RootScene scene = BuildRootScene();
    auto modules = std::make_unique<Kivo::MainModules>();
    modules->SetModules(Kivo::ModuleType::GameConfigsManager | Kivo::ModuleType::UIManager);
    auto config = std::make_unique<Kivo::ConfigInit>();
    config->data.listViewS0 = kListViewPath;
    // The hub gets raw pointers. Both objects stay owned by this test and live until it ends, past
    // the last use of Main::UI().
    Kivo::MainBuilder::CreateHub(modules.get(), config.get());

    Kivo::UIManager* ui = Kivo::Main::UI();
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(ui->RootUI(), scene.root);
    // The list has four entries, yet only ScreenA and ScreenB become cached instances; the
    // templates of LazyScreen and TestAlert turn preloading off.
    ASSERT_EQ(scene.root->ListViewInit().size(), 4u);
    EXPECT_TRUE(scene.root->IsExist<ScreenA>());
    EXPECT_TRUE(scene.root->IsExist<ScreenB>());
    EXPECT_FALSE(scene.root->IsExist<LazyScreen>());
    // The alert template is authored without preloading: no dormant copy is cached.
    EXPECT_FALSE(scene.root->IsExist<TestAlert>());

    ScreenA* a = Kivo::Main::UI()->Open<ScreenA>();
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->IsShowing());
    EXPECT_NE(Kivo::Main::UI()->OpenAlert<TestAlert>(Kivo::AlertSetup{}), nullptr);
    // An opened alert is not entered in the cache either, so look-ups by type still do not find
    // it.
    EXPECT_FALSE(scene.root->IsExist<TestAlert>());
}

TEST(EventSystemManagerTest, KeepsTheFirstEventSystemOnly) {
    engine::testing::World world;
    engine::GameObject* first = engine::GameObject::Create("First");
    first->AddComponent<engine::EventSystem>();
    engine::GameObject* second = engine::GameObject::Create("Second");
    second->AddComponent<engine::EventSystem>();
    // Turns false once the object is destroyed, whereas the raw pointer `second` would dangle and
    // could not be tested.
    const engine::Ref<engine::GameObject> secondRef(second);
    engine::GameObject::Create("Manager")->AddComponent<Kivo::EventSystemManager>();
    EXPECT_TRUE(world.logs().Contains(
        "[Kivo] Warning There are more than one EventSystem in the scene. Destroying all except the first one."));
    // The warning is logged as soon as the manager is added, but the extra object is checked after
    // a frame, when its destruction has gone through.
    world.Step();
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(engine::Object::FindObjectsOfType<engine::EventSystem>().size(), 1u);
}

TEST(EventSystemManagerTest, CreatesOneWhenThereIsNone) {
    engine::testing::World world;
    engine::GameObject::Create("Manager")->AddComponent<Kivo::EventSystemManager>();
    // No step is needed here: the event system exists as soon as the manager has been added.
    auto systems = engine::Object::FindObjectsOfType<engine::EventSystem>();
    ASSERT_EQ(systems.size(), 1u);
    EXPECT_EQ(systems[0]->gameObject()->name(), "EventSystem");
    EXPECT_NE(systems[0]->GetComponent<engine::StandaloneInputModule>(), nullptr);
    EXPECT_FALSE(world.logs().Contains("There are more than one EventSystem"));
}

} // namespace
} // namespace PresentationTest
