// Scene 0, "Splash": the SDK's persistent objects first, then the splash
// canvas, which loads the game scene behind itself.

#include <string>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/scenes/BuildList.h"
#include "engine/scenes/Instantiate.h"
#include "game/scenes/GameScene.h"
#include "game/splash/SplashManager.h"
#include "sdk/templates/SdkObjects.h"

namespace Game {

namespace {

void BuildSplashScene() {
    Ovix::BuildSdkObjects();
    if (engine::GameObject* splash = engine::Resources::Load<engine::GameObject>(std::string(kSplashCanvasPath)))
        engine::Instantiate(splash)->SetName("SplashCanvas");
}

} // namespace

ENGINE_SCENE(kSplashSceneIndex, kSplashSceneName, BuildSplashScene);

} // namespace Game
