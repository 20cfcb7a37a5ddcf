#include "game/rhythm/NoteContain.h"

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

// Within this distance of the end point the run is won.
constexpr float kWinDistance = 0.1f;

MusicDanceUI* Hud() {
    Kivo::UIManager* ui = Kivo::Main::UI();
    return ui ? ui->Get<MusicDanceUI>(true) : nullptr;
}

} // namespace

void NoteContain::InitNote(engine::Vector3 vector3, SpawnNote* spawner) {
    spawnNote = spawner;
    isWin = false;
    isMoved = true;
    targetPos = vector3;
    speed = spawner ? spawner->noteSpeed : 0.0f;
}

float NoteContain::Progress() const {
    if (targetPos.y == 0.0f) return 1.0f;
    return transform()->localPosition().y / targetPos.y;
}

void NoteContain::Movement() {
    if (!isMoved || GameManager::Instance()->GameState != GameState::Play) return;
    engine::Transform* t = transform();
    t->SetLocalPosition(engine::Vector3::MoveTowards(t->localPosition(), targetPos, speed * engine::Time::deltaTime()));
    if (MusicDanceUI* hud = Hud()) hud->UpdateProgress(Progress());
    if (!isWin && engine::Vector3::Distance(t->localPosition(), targetPos) <= kWinDistance) Win();
}

void NoteContain::Win() {
    isWin = true;
    GameManager* hub = GameManager::Instance();
    hub->GameState = GameState::Over;
    Kivo::UIManager* ui = Kivo::Main::UI();
    if (MusicDanceUI* hud = Hud()) hud->Hide();
    IGamePLay* game = hub->CurrentGame();
    if (!game) return;
    const RewardGameResult reward = game->RewardGame(true);
    if (ui) ui->Open<WinUI>(engine::Args::Of(reward.coins, reward.isPlayInHome));
    hub->DestroyCurrentGame();
}

} // namespace Game
