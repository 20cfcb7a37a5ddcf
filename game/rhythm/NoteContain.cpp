/*
 * Moves the parent of the notes towards the end point a little each frame, reports the share
 * travelled to the HUD and turns arrival into the win. InitNote has to run first, as it sets the
 * target and the speed and allows movement.
 */
#include "game/rhythm/NoteContain.h"

#include "engine/core/Args.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "framework/kernel/Main.h"
#include "framework/presentation/UIManager.h"
#include "game/core/GameManager.h"
#include "game/rhythm/MusicDanceUI.h"
#include "game/rhythm/SpawnNote.h"
#include "game/screens/WinUI.h"

namespace Game {

namespace {

constexpr float kWinDistance = 0.1f;

} // namespace

void NoteContain::InitNote(engine::Vector3 vector3, Game::SpawnNote* spawner) {
    spawnNote = spawner;
    isWin = false;
    isMoved = true;
    targetPos = vector3;
    // Without a spawner the speed is 0 and the notes stay where they are.
    speed = spawner ? spawner->noteSpeed : 0.0f;
}

// Measures from local y 0: with the target at y -40, a position of -10 gives 0.25.
float NoteContain::Progress() const {
    if (targetPos.y == 0.0f) return 1.0f;
    return transform()->localPosition().y / targetPos.y;
}

void NoteContain::Movement() {
    // Any state but Play freezes the travel, so a pause, a loss or a win stops the notes here.
    if (!isMoved || GameManager::Instance()->GameState != GameState::Play) return;
    engine::Transform* self = transform();
    const engine::Vector3 moved =
        engine::Vector3::MoveTowards(self->localPosition(), targetPos, speed * engine::Time::deltaTime());
    self->SetLocalPosition(moved);

    if (MusicDanceUI* hud = MusicDanceUI::Find()) hud->UpdateProgress(Progress());
    // MoveTowards does not overshoot, and isWin keeps the win from being paid twice.
    if (!isWin && engine::Vector3::Distance(moved, targetPos) <= kWinDistance) Win();
}

void NoteContain::Win() {
    isWin = true;
    GameManager* hub = GameManager::Instance();
    hub->GameState = GameState::Over;
    if (MusicDanceUI* hud = MusicDanceUI::Find()) hud->Hide();
    IGamePLay* mode = hub->CurrentGame();
    // The reward is asked for while the mode still exists; the mode is destroyed last.
    const RewardGameResult reward = mode ? mode->RewardGame(true) : RewardGameResult{};
    if (Kivo::UIManager* ui = Kivo::Main::UI()) ui->Open<WinUI>(engine::Args::Of(reward.coins, reward.isPlayInHome));
    hub->DestroyCurrentGame();
}

} // namespace Game
