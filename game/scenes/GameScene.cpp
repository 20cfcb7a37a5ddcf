// Scene 1, "Game": the framework hub with the shipped module selection, the
// root UI with the game's screen list, the event system, the main camera and
// the game's two hubs.

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/scenes/BuildList.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/events/StandaloneInputModule.h"
#include "framework/kernel/MainBuilder.h"
#include "framework/presentation/RootUI.h"
#include "framework/presentation/particle/UIParticle.h"
#include "game/core/DataManager.h"
#include "game/core/GameManager.h"
#include "game/makeover/SO_AnimData.h"
#include "game/makeover/SO_PartData.h"
#include "game/rhythm/SO_SongData.h"
#include "game/scenes/GameScene.h"

namespace Game {

namespace {

constexpr engine::Vector2 kReferenceResolution{1080.0f, 1920.0f};
constexpr float kMainCameraSize = 5.0f;
constexpr float kMainCameraDistance = -10.0f;

// The screen system's root: an overlay canvas scaled from the reference
// resolution, a raycaster, the UI camera and the container the screens live in.
void BuildRootUI() {
    engine::GameObject* rootObject = engine::GameObject::CreateUI("RootUI");
    auto* canvas = rootObject->AddComponent<engine::Canvas>();
    auto* scaler = rootObject->AddComponent<engine::CanvasScaler>();
    scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution(kReferenceResolution);
    rootObject->AddComponent<engine::GraphicRaycaster>();

    engine::GameObject* cameraObject = engine::GameObject::Create("UICamera", rootObject->transform());
    auto* uiCamera = cameraObject->AddComponent<engine::Camera>();
    uiCamera->SetOrthographic(true);

    engine::GameObject* container = engine::GameObject::CreateUI("ViewContainer", rootObject->transform());
    auto* containerRect = static_cast<engine::RectTransform*>(container->transform());
    containerRect->SetAnchors(engine::Vector2(0.0f, 0.0f), engine::Vector2(1.0f, 1.0f));
    containerRect->SetSizeDelta(engine::Vector2(0.0f, 0.0f));

    auto* root = rootObject->AddComponent<Kivo::RootUI>();
    // The screens belong to this scene; a reload builds them anew.
    root->dontDestroyOnLoad = false;
    root->SetCanvas(canvas);
    root->SetCanvasScaler(scaler);
    root->SetUICamera(uiCamera);
    root->SetViewContainer(container->transform());
    // The flying coins and other screen-to-screen effects.
    root->SetParticle(engine::Ref<Kivo::UIParticle>(rootObject->AddComponent<Kivo::UIParticle>()));
}

void BuildEventSystem() {
    engine::GameObject* object = engine::GameObject::Create("EventSystem");
    object->AddComponent<engine::EventSystem>();
    object->AddComponent<engine::StandaloneInputModule>();
}

// Touches on the play field go through this camera.
void BuildMainCamera() {
    engine::GameObject* object = engine::GameObject::Create("Main Camera");
    object->SetTag(engine::Camera::kMainCameraTag);
    object->transform()->SetPosition(engine::Vector3(0.0f, 0.0f, kMainCameraDistance));
    auto* camera = object->AddComponent<engine::Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(kMainCameraSize);
}

void BuildHubs() {
    engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    auto* data = engine::GameObject::Create("DataManager")->AddComponent<DataManager>();
    data->PartData = engine::Resources::LoadRequired<SO_PartData>(kPartDataPath);
    data->AnimData = engine::Resources::LoadRequired<SO_AnimData>(kAnimDataPath);
    data->SongData = engine::Resources::LoadRequired<SO_SongData>(kSongDataPath);
}

} // namespace

void BuildGameScene() {
    // The root UI is in the scene before the hub initialises its modules: the
    // UI module finds it by a scene search.
    BuildRootUI();
    Kivo::MainBuilder::CreateHub();
    BuildEventSystem();
    BuildMainCamera();
    BuildHubs();
}

ENGINE_SCENE(kGameSceneIndex, kGameSceneName, BuildGameScene);

} // namespace Game
