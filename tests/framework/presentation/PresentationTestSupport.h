#pragma once

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Args.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/testing/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "framework/presentation/AlertView.h"
#include "framework/presentation/ListViewSO.h"
#include "framework/presentation/RootUI.h"
#include "framework/presentation/View.h"

// Screens, alerts and a root UI for the screen system's tests. The templates
// are prefabs registered by TestScreens.cpp under "Tests/Presentation/...";
// the screen list asset of the integration tests is
// tests/framework/presentation/assets/Tests/Presentation/ListView.json.
namespace PresentationTest {

inline constexpr const char* kScreenAPath = "Tests/Presentation/ScreenA";
inline constexpr const char* kScreenBPath = "Tests/Presentation/ScreenB";
inline constexpr const char* kScreenA2Path = "Tests/Presentation/ScreenA2";
inline constexpr const char* kLazyScreenPath = "Tests/Presentation/LazyScreen";
inline constexpr const char* kSlideScreenPath = "Tests/Presentation/SlideScreen";
inline constexpr const char* kRemoveOnHidePath = "Tests/Presentation/RemoveOnHideScreen";
inline constexpr const char* kAlertPath = "Tests/Presentation/TestAlert";
inline constexpr const char* kListViewPath = "Tests/Presentation/ListView";

// A screen that counts its calls and keeps the data of its last opening.
class CountingScreen : public Kivo::View {
    ENGINE_OBJECT(CountingScreen, Kivo::View, "Tests", 0)

public:
    CountingScreen() = default;
    CountingScreen(const CountingScreen& other) = default;

    void Initialize(Kivo::RootUI* root) override {
        Kivo::View::Initialize(root);
        ++initializeCount;
    }
    void Open(const engine::Args& data = {}) override {
        Kivo::View::Open(data);
        ++openCount;
        lastData = data;
    }
    void Hide() override {
        Kivo::View::Hide();
        ++hideCount;
    }

    int initializeCount = 0;
    int openCount = 0;
    int hideCount = 0;
    engine::Args lastData;
};

class ScreenA : public CountingScreen {
    ENGINE_OBJECT(ScreenA, CountingScreen, "Tests", 0)

public:
    ScreenA() = default;
    ScreenA(const ScreenA& other) = default;
};

class ScreenB : public CountingScreen {
    ENGINE_OBJECT(ScreenB, CountingScreen, "Tests", 0)

public:
    ScreenB() = default;
    ScreenB(const ScreenB& other) = default;
};

// A second template that is a ScreenA too.
class ScreenA2 : public ScreenA {
    ENGINE_OBJECT(ScreenA2, ScreenA, "Tests", 0)

public:
    ScreenA2() = default;
    ScreenA2(const ScreenA2& other) = default;
};

// Listed with isPreloadSpawn off.
class LazyScreen : public Kivo::View {
    ENGINE_OBJECT(LazyScreen, Kivo::View, "Tests", 0)

public:
    LazyScreen() = default;
    LazyScreen(const LazyScreen& other) = default;
};

// A 1080 x 1920 screen with a child "Container" that slides in from the left
// and out to the right.
class SlideScreen : public Kivo::View {
    ENGINE_OBJECT(SlideScreen, Kivo::View, "Tests", 0)

public:
    SlideScreen() = default;
    SlideScreen(const SlideScreen& other) = default;
};

class RemoveOnHideScreen : public Kivo::View {
    ENGINE_OBJECT(RemoveOnHideScreen, Kivo::View, "Tests", 0)

public:
    RemoveOnHideScreen() = default;
    RemoveOnHideScreen(const RemoveOnHideScreen& other) = default;
};

// A screen type no template is made of.
class MissingScreen : public Kivo::View {
    ENGINE_OBJECT(MissingScreen, Kivo::View, "Tests", 0)

public:
    MissingScreen() = default;
    MissingScreen(const MissingScreen& other) = default;
};

// An alert whose title is a legacy text and whose message is a rich-text label.
class TestAlert : public Kivo::AlertView {
    ENGINE_OBJECT(TestAlert, Kivo::AlertView, "Tests", 0)

public:
    TestAlert() = default;
    TestAlert(const TestAlert& other) = default;
};

inline constexpr const char* kTemplateTitle = "Template title";
inline constexpr const char* kTemplateMessage = "Template message";

// Where the test assets live: the test tree's own assets folder, found from
// the source folder the test run names, else from this file's own place.
inline std::string TestAssetsPath() {
    if (const char* source = std::getenv("KIVO_SOURCE_DIR"))
        return std::string(source) + "/tests/framework/presentation/assets";
    return (std::filesystem::path(__FILE__).parent_path() / "assets").string();
}

// A root UI on a 1080 x 1920 overlay canvas with a scaler, a raycaster, a UI
// camera and an empty view container.
struct RootScene {
    Kivo::RootUI* root = nullptr;
    engine::Canvas* canvas = nullptr;
    engine::CanvasScaler* scaler = nullptr;
    engine::Camera* camera = nullptr;
    engine::Transform* container = nullptr;
};

inline RootScene BuildRootScene() {
    engine::Screen::SetResolution(1080, 1920);
    RootScene scene;
    engine::GameObject* rootObject = engine::GameObject::CreateUI("RootUI");
    // Wired while inactive, as a scene file would be, so it wakes complete.
    rootObject->SetActive(false);
    scene.canvas = rootObject->AddComponent<engine::Canvas>();
    scene.scaler = rootObject->AddComponent<engine::CanvasScaler>();
    rootObject->AddComponent<engine::GraphicRaycaster>();
    engine::GameObject* cameraObject = engine::GameObject::Create("UICamera", rootObject->transform());
    scene.camera = cameraObject->AddComponent<engine::Camera>();
    engine::GameObject* containerObject = engine::GameObject::CreateUI("ViewContainer", rootObject->transform());
    auto* containerRect = static_cast<engine::RectTransform*>(containerObject->transform());
    containerRect->SetAnchors(engine::Vector2(0.0f, 0.0f), engine::Vector2(1.0f, 1.0f));
    containerRect->SetSizeDelta(engine::Vector2(0.0f, 0.0f));
    scene.container = containerObject->transform();
    scene.root = rootObject->AddComponent<Kivo::RootUI>();
    scene.root->dontDestroyOnLoad = false;
    scene.root->SetCanvas(scene.canvas);
    scene.root->SetCanvasScaler(scene.scaler);
    scene.root->SetUICamera(scene.camera);
    scene.root->SetViewContainer(scene.container);
    rootObject->SetActive(true);
    return scene;
}

// A screen list made in code.
inline std::unique_ptr<Kivo::ListViewSO> MakeList(const std::vector<std::string>& paths) {
    auto list = std::make_unique<Kivo::ListViewSO>();
    std::vector<Kivo::DataViewUI> views;
    for (const std::string& path : paths) {
        Kivo::DataViewUI entry;
        entry.view = path;
        views.push_back(entry);
    }
    list->SetViews(std::move(views));
    return list;
}

// The short class names of the history, bottom first.
inline std::vector<std::string> HistoryTypes(Kivo::RootUI& root) {
    std::vector<std::string> types;
    for (const engine::Ref<Kivo::View>& ref : root.ListViewHistory())
        types.push_back(ref ? ref->GetType().shortName : std::string("<destroyed>"));
    return types;
}

// A world with the test assets folder and a root UI.
class RootFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Application::SetAssetsPath(TestAssetsPath());
        scene = BuildRootScene();
        root = scene.root;
    }

    // Takes the given templates (through a list made in code).
    void Preload(const std::vector<std::string>& paths) {
        list = MakeList(paths);
        root->Preload(list.get());
    }

    engine::testing::World world{1.0f / 80.0f};
    RootScene scene;
    Kivo::RootUI* root = nullptr;
    std::unique_ptr<Kivo::ListViewSO> list;
};

} // namespace PresentationTest
