/*
 * Loads the game scene by its build index when the component starts.
 */
#include "game/scenes/SplashHandOver.h"

#include "engine/scenes/SceneManager.h"
#include "game/scenes/GameScene.h"

namespace Game {

void SplashHandOver::Start() { engine::SceneManager::LoadScene(kGameSceneIndex); }

} // namespace Game
