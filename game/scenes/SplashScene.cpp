// Scene 0, "Splash": the SDK's persistent objects first, then the hand-over
// to the game scene.

#include "engine/core/GameObject.h"
#include "engine/scenes/BuildList.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/SplashHandOver.h"
#include "sdk/templates/SdkObjects.h"

namespace Game {

namespace {

void BuildSplashScene() {
    Ovix::BuildSdkObjects();
    engine::GameObject::Create("Splash")->AddComponent<SplashHandOver>();
}

} // namespace

ENGINE_SCENE(kSplashSceneIndex, kSplashSceneName, BuildSplashScene);

} // namespace Game
