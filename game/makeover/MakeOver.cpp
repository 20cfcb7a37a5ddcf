#include "game/makeover/MakeOver.h"

#include "engine/core/GameObject.h"
#include "game/core/GameManager.h"
#include "game/core/TrackingData.h"

namespace Game {

void MakeOver::StartGame() {
    TrackingData::ResetTracking();
    GameManager::Instance()->GameState = GameState::Play;
}

void MakeOver::PauseGame() { GameManager::Instance()->GameState = GameState::Pause; }

void MakeOver::ContinuteGame() { GameManager::Instance()->GameState = GameState::Play; }

void MakeOver::Destroy() { engine::Object::Destroy(gameObject()); }

} // namespace Game
