#include "game/rhythm/MusicDance.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "framework/kernel/Main.h"
#include "framework/presentation/UIManager.h"
#include "framework/presentation/sound/SoundManager.h"
#include "framework/services/pooling/PoolManager.h"
#include "game/core/Const.h"
#include "game/core/GameData.h"
#include "game/core/GameManager.h"
#include "game/core/GameUtility.h"
#include "game/core/RigUtility.h"
#include "game/core/TrackingData.h"
#include "game/rhythm/MusicDanceUI.h"
#include "game/rhythm/SlideUnit.h"
#include "game/rhythm/SongInfor.h"
#include "game/rhythm/SpawnNote.h"
#include "game/rhythm/UnitCollision.h"
#include "game/screens/CoinUI.h"
#include "game/screens/ReviveUI.h"
#include "game/screens/VFX.h"
#include "sdk/services/AnalyticsManager.h"

namespace Game {

namespace {

constexpr int kPrimaryButton = 0;
constexpr const char* kMiniStart = "mini_start";

// Coins per heart and per perfect: a follow-up song after a makeover pays double.
constexpr int kHomeFactor = 5;
constexpr int kFollowUpFactor = 10;
// Score of a won run: per heart, per perfect and for finishing; of a lost run.
constexpr int kScorePerHeart = 50;
constexpr int kScorePerPerfect = 20;
constexpr int kScoreWin = 100;
constexpr int kScoreLoss = 50;

MusicDanceUI* Hud() {
    Kivo::UIManager* ui = Kivo::Main::UI();
    return ui ? ui->Get<MusicDanceUI>(true) : nullptr;
}

GameManager& Hub() { return *GameManager::Instance(); }

} // namespace

void MusicDance::InitGame() {
    if (Kivo::UIManager* ui = Kivo::Main::UI())
        if (CoinUI* coins = ui->Get<CoinUI>(true)) coins->Hide();
    if (UnitCollision* catcher = unitCollision.Get()) catcher->musicDance = this;
    Combo = 0;
    Perfect = 0;
}

void MusicDance::InitBase(PartData* partData, const SongInfor* song, bool playInHome) {
    songInfor = song;
    isStartGame = false;
    if (SpawnNote* spawner = spawnNote.Get()) spawner->InitData(song);
    isPlayInHome = playInHome;
    currentHeart = Const::KeyData::HeartDance;
    InitChar(partData);
    if (!isPlayInHome) return;
    GameData::InCreaseCountPlay(GameMode::MusicDance);
    TrackingData::ResetTracking();
    Ovix::ParamDictionary params;
    params.emplace_back("name", std::string("MusicDance"));
    params.emplace_back("music_name", song ? song->MusicName() : std::string());
    params.emplace_back("level_id", GameData::CountPlay(GameMode::MusicDance));
    Ovix::AnalyticsManager::LogEvent(kMiniStart, params);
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
    if (engine::Input::GetMouseButtonDown(kPrimaryButton)) {
        if (!isStartGame) OnStartGame();
        // The resume tap counts once the rewind has settled: the song would
        // otherwise start from the middle of the rewind, out of step.
        SpawnNote* spawner = spawnNote.Get();
        if (isReviveGame && spawner && !spawner->IsRewinding()) {
            isReviveGame = false;
            Hub().GameState = GameState::Play;
            spawner->StartRevive();
        }
    }
    if (!engine::Input::GetMouseButton(kPrimaryButton) || Hub().GameState != GameState::Play) return;
    if (engine::Camera* camera = engine::Camera::main())
        SlideChar(camera->ScreenToWorldPoint(engine::Input::mousePosition()));
}

void MusicDance::SlideChar(engine::Vector3 targetPos) {
    const float x = std::clamp(targetPos.x, -kSlideLimit, kSlideLimit);
    if (SlideUnit* slide = slideUnit.Get()) slide->OnSlideUnit(engine::Vector3::right * x);
}

void MusicDance::PlayVFX(engine::Vector3 pos) {
    Kivo::PoolManager* pool = Kivo::Main::Pool();
    VFX* prefab = vfxNote.Get();
    if (!pool || !prefab) return;
    if (VFX* effect = pool->Spawn<VFX>(Const::KeyPool::VFXMusicDance, prefab, transform()))
        effect->transform()->SetPosition(pos);
}

void MusicDance::IncreaseCombo() {
    ++Combo;
    MusicDanceUI* hud = Hud();
    if (hud) hud->SetCombo(Combo);
    const int perPerfect = songInfor ? songInfor->NoteToPerfect : 0;
    if (perPerfect <= 0 || Combo % perPerfect != 0) return;
    ++Perfect;
    if (hud) hud->ActivePerfect();
}

void MusicDance::ResetCombo() {
    Combo = 0;
    if (MusicDanceUI* hud = Hud()) hud->DeactiveTxtCombo();
}

// Like catches, misses count only in play: the revive's rewind first dips
// the notes down, and one dipped into the death zone is no miss.
void MusicDance::CheckLose(int /*lane*/) {
    if (Hub().GameState != GameState::Play) return;
    --currentHeart;
    GameUtility::HeavyFeedback();
    ResetCombo();
    if (MusicDanceUI* hud = Hud()) {
        hud->UpdateHeart(currentHeart);
        hud->ActiveMiss();
    }
    if (currentHeart < 0) EndGame();
}

void MusicDance::EndGame() {
    Hub().GameState = GameState::Over;
    if (Kivo::SoundManager* sound = Kivo::Main::Sound()) sound->StopAll();
    if (Kivo::UIManager* ui = Kivo::Main::UI()) ui->Open<ReviveUI>();
}

void MusicDance::ReviveGame() {
    isReviveGame = true;
    if (SpawnNote* spawner = spawnNote.Get()) spawner->Revive();
    currentHeart = Const::KeyData::HeartDance;
    ResetCombo();
    if (MusicDanceUI* hud = Hud()) {
        hud->UpdateHeart(currentHeart);
        hud->DeactiveTxtCombo();
    }
}

RewardGameResult MusicDance::RewardGame(bool isWin) {
    const int factor = isPlayInHome ? kHomeFactor : kFollowUpFactor;
    const int baseReward = songInfor ? songInfor->BaseReward : 0;
    int coins = 0;
    if (isWin) {
        coins = factor * currentHeart + factor * Perfect + baseReward;
        GameData::AddScore(GameMode::MusicDance, currentHeart * kScorePerHeart + Perfect * kScorePerPerfect + kScoreWin);
    } else {
        coins = factor * Perfect + baseReward / 2;
        GameData::AddScore(GameMode::MusicDance, kScoreLoss);
    }
    return {coins, isPlayInHome};
}

void MusicDance::DespawnVFX() {
    if (Kivo::PoolManager* pool = Kivo::Main::Pool()) {
        pool->DestroyAllInGroup(Const::KeyPool::VFXMusicDance);
        pool->DestroyAllInGroup(Const::KeyPool::NoteMusicDance);
    }
}

void MusicDance::Destroy() {
    DespawnVFX();
    engine::Object::Destroy(gameObject());
}

} // namespace Game
