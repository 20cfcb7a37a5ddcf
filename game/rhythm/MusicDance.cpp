/*
 * Runs a dance song from the first tap on and handles its misses and revives. InitBase readies the
 * spawner, the hearts and the dancer's skin, but the run waits for a press, which Update turns
 * into OnStartGame. While the state is Play, a held button drags the dancer. CheckLose takes a
 * heart per miss and may end the run; ReviveGame refills the hearts, starts the spawner's rewind
 * and leaves Update waiting for another tap.
 */
#include "game/rhythm/MusicDance.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "framework/kernel/Main.h"
#include "framework/presentation/UIManager.h"
#include "framework/services/pooling/PoolManager.h"
#include "game/core/Const.h"
#include "game/core/GameData.h"
#include "game/core/GameManager.h"
#include "game/core/GameUtility.h"
#include "game/core/RigUtility.h"
#include "game/rhythm/MusicDanceUI.h"
#include "game/rhythm/SongInfor.h"
#include "game/screens/CoinUI.h"

namespace Game {

namespace {

constexpr int kPrimaryButton = 0;

} // namespace

void MusicDance::InitGame() {
    if (Kivo::UIManager* ui = Kivo::Main::UI()) {
        if (CoinUI* coins = ui->Get<CoinUI>(true)) coins->Hide();
    }
    if (UnitCollision* catcher = unitCollision.Get()) catcher->musicDance = this;
    Combo = 0;
    Perfect = 0;
}

void MusicDance::InitBase(PartData* partData, const SongInfor* song, bool playInHome) {
    songInfor = song;
    isStartGame = false;
    if (SpawnNote* spawner = spawnNote.Get()) spawner->InitData(song);
    // InitChar reads this flag to choose between the selected skins and the current skin, so it
    // has to be set first.
    isPlayInHome = playInHome;
    currentHeart = Const::KeyData::HeartDance;
    InitChar(partData);
    // A follow-up song after a makeover neither counts a play nor logs.
    if (isPlayInHome) LogMiniStart(GameMode::MusicDance, "MusicDance");
}

void MusicDance::InitChar(PartData* partData) {
    _partData = partData;
    RigUtility::SetSkin(skel.Get(), isPlayInHome ? GameData::GetSelectedSkins() : GameData::GetCurrentSkin());
}

void MusicDance::OnStartGame() {
    isStartGame = true;
    if (SpawnNote* spawner = spawnNote.Get()) spawner->OnStarSpawn();
    StartGame();
}

void MusicDance::Update() {
    GameManager* hub = GameManager::Instance();
    if (engine::Input::GetMouseButtonDown(kPrimaryButton)) {
        if (!isStartGame) OnStartGame();
        // The resume tap counts once the rewind has put the notes back.
        SpawnNote* spawner = spawnNote.Get();
        if (isReviveGame && spawner && !spawner->IsRewinding()) {
            // Cleared so that later presses do not call StartRevive again. A tap during the rewind
            // leaves it set, and the player has to tap once more. With the state back at Play,
            // this same press can already drag the dancer below.
            isReviveGame = false;
            hub->GameState = GameState::Play;
            spawner->StartRevive();
        }
    }
    if (engine::Input::GetMouseButton(kPrimaryButton) && hub->GameState == GameState::Play) {
        if (engine::Camera* camera = engine::Camera::main())
            SlideChar(camera->ScreenToWorldPoint(engine::Input::mousePosition()));
    }
}

void MusicDance::SlideChar(engine::Vector3 targetPos) {
    // A pointer at x = 2.3 gives 1.5 and one at -4 gives -1.5.
    const float x = std::clamp(targetPos.x, -kSlideLimit, kSlideLimit);
    if (SlideUnit* slide = slideUnit.Get()) slide->OnSlideUnit(engine::Vector3::right * x);
}

void MusicDance::PlayVFX(engine::Vector3 pos) {
    Kivo::PoolManager* pool = Kivo::Main::Pool();
    if (!pool || !vfxNote) return;
    // Spawned under the key by which DespawnVFX later destroys the whole group.
    if (VFX* effect = pool->Spawn(Const::KeyPool::VFXMusicDance, vfxNote.Get(), transform()))
        effect->transform()->SetPosition(pos);
}

// The lane stays unnamed because a miss costs the same in each of them.
void MusicDance::CheckLose(int) {
    --currentHeart;
    GameUtility::HeavyFeedback();
    ResetCombo();
    if (MusicDanceUI* hud = MusicDanceUI::Find()) {
        hud->UpdateHeart(currentHeart);
        hud->ActiveMiss();
    }
    // Zero hearts still plays on: starting from 3, the third miss leaves 0 and the fourth gives
    // -1, which ends the run.
    if (currentHeart < 0) EndGame();
}

void MusicDance::ReviveGame() {
    isReviveGame = true;
    if (SpawnNote* spawner = spawnNote.Get()) spawner->Revive();
    currentHeart = Const::KeyData::HeartDance;
    ResetCombo();
    if (MusicDanceUI* hud = MusicDanceUI::Find()) {
        hud->UpdateHeart(currentHeart);
        hud->DeactiveTxtCombo();
    }
}

RewardGameResult MusicDance::RewardGame(bool isWin) { return PayRun(GameMode::MusicDance, isWin); }

// Clears the pooled notes as well as the effects, so it must not be called while the song still
// needs its notes.
void MusicDance::DespawnVFX() {
    if (Kivo::PoolManager* pool = Kivo::Main::Pool()) {
        pool->DestroyAllInGroup(Const::KeyPool::VFXMusicDance);
        pool->DestroyAllInGroup(Const::KeyPool::NoteMusicDance);
    }
}

void MusicDance::Destroy() {
    // The groups go first, while the transform that PlayVFX hands to the pool still exists.
    DespawnVFX();
    engine::Object::Destroy(gameObject());
}

} // namespace Game
