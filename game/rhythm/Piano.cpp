/*
 * Runs the piano mode from the first tap to the payout of hits and misses. InitBase prepares song,
 * hearts and character, then Update waits for a tap that starts the spawner and the run. From
 * there hits arrive through PlayVFX and misses through CheckLose, and both update the combo kept
 * in MusicMode. After a revive the run again waits for a tap, with isReviveGame marking that wait.
 */
#include "game/rhythm/Piano.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "framework/kernel/Main.h"
#include "framework/presentation/UIManager.h"
#include "framework/services/pooling/PoolManager.h"
#include "game/core/Const.h"
#include "game/core/DataManager.h"
#include "game/core/GameData.h"
#include "game/core/GameManager.h"
#include "game/core/GameUtility.h"
#include "game/core/RigUtility.h"
#include "game/makeover/SO_AnimData.h"
#include "game/rhythm/MusicDanceUI.h"
#include "game/screens/CoinUI.h"

namespace Game {

namespace {

constexpr int kPrimaryButton = 0;
// The dance animations of base 0's win list.
constexpr int kDanceBase = 0;
constexpr int kWinAnimations = 2;

} // namespace

// Each key gets its index in keyBoards as its lane, so the order of that list matters.
void Piano::InitGame() {
    if (Kivo::UIManager* ui = Kivo::Main::UI()) {
        if (CoinUI* coins = ui->Get<CoinUI>(true)) coins->Hide();
    }
    for (size_t i = 0; i < keyBoards.size(); ++i) {
        if (KeyBoard* key = keyBoards[i].Get()) key->InitKeyBoard(static_cast<int>(i), this);
    }
    Combo = 0;
    Perfect = 0;
}

// Sets the song and origin itself instead of calling the base method. Both must be in place before
// the last two steps: InitChar chooses the skin by isPlayInHome, and LogMiniStart reads the song's
// name.
void Piano::InitBase(PartData*, const SongInfor* song, bool playInHome) {
    isStartGame = false;
    songInfor = song;
    if (SpawnNote* spawner = spawnNote.Get()) spawner->InitData(song);
    isPlayInHome = playInHome;
    currentHeart = Const::KeyData::HeartPiano;
    InitChar(nullptr);
    // A follow-up song after a makeover neither counts a play nor logs.
    if (isPlayInHome) LogMiniStart(GameMode::Piano, "Piano");
}

void Piano::InitChar(PartData*) {
    RigUtility::SetSkin(skel.Get(), isPlayInHome ? GameData::GetSelectedSkins() : GameData::GetCurrentSkin());
}

void Piano::OnStartGame() {
    isStartGame = true;
    if (SpawnNote* spawner = spawnNote.Get()) spawner->OnStarSpawn();
    StartGame();
}

// Handles only the frame in which the button goes down. The first press starts the run; later
// presses matter here only while a revive waits.
void Piano::Update() {
    if (!engine::Input::GetMouseButtonDown(kPrimaryButton)) return;
    GameManager* hub = GameManager::Instance();
    if (!isStartGame) {
        hub->GameState = GameState::Play;
        OnStartGame();
    }
    // The resume tap counts once the rewind has put the notes back.
    SpawnNote* spawner = spawnNote.Get();
    // A tap during the rewind is ignored and isReviveGame stays set, so the player has to tap
    // again afterwards.
    if (isReviveGame && spawner && !spawner->IsRewinding()) {
        isReviveGame = false;
        hub->GameState = GameState::Play;
        spawner->StartRevive();
    }
}

void Piano::UpdateAnim() {
    SO_AnimData* animations = DataManager::Instance()->AnimData.Get();
    if (animations) RigUtility::PlayAnim(skel.Get(), animations->GetRandomAnim(kDanceBase, kWinAnimations), true, 0, 1.0f);
}

// Returns null without a pool or a prefab, so callers that use the result must check it. The
// position is set after spawning under TouchPad, which makes it local to the pad.
VFX* Piano::SpawnEffect(std::string_view group, VFX* prefab, engine::Vector3 localPosition) {
    Kivo::PoolManager* pool = Kivo::Main::Pool();
    if (!pool || !prefab) return nullptr;
    VFX* effect = pool->Spawn(group, prefab, TouchPad.Get());
    if (effect) effect->transform()->SetLocalPosition(localPosition);
    return effect;
}

// Call once per hit, as each call raises the combo, even if no effect can be spawned.
void Piano::PlayVFX(engine::Vector3 pos1, engine::Vector3) {
    IncreaseCombo();
    SpawnEffect(Const::KeyPool::VFXPianoKeyBoard, vfxKeyBoard.Get(), pos1);
    // SpawnEffect first places the line effect locally; the world position set next replaces that.
    if (VFX* lineEffect = SpawnEffect(Const::KeyPool::VFXPianoLine, vfxLine.Get(), pos1))
        lineEffect->transform()->SetPosition(engine::Vector3(pos1.x, line, 0.0f));
}

// An unknown lane loses only its effect; the heart is still taken.
void Piano::CheckLose(int lane) {
    --currentHeart;
    GameUtility::HeavyFeedback();
    ResetCombo();
    if (lane >= 0 && static_cast<size_t>(lane) < lanepos.size())
        SpawnEffect(Const::KeyPool::VFXPianoMiss, vfxMissNote.Get(),
                    engine::Vector3(lanepos[static_cast<size_t>(lane)], kMissEffectY, 0.0f));
    if (MusicDanceUI* hud = MusicDanceUI::Find()) {
        hud->UpdateHeart(currentHeart);
        hud->ActiveMiss();
    }
    // The run ends below zero, not at zero: starting with 3 hearts, the third miss leaves 0 and
    // play goes on, and the fourth ends it.
    if (currentHeart < 0) EndGame();
}

// Refills the hearts and clears the combo but keeps the perfects earned. The state is not set to
// Play here; Update does that on the resume tap.
void Piano::ReviveGame() {
    isReviveGame = true;
    if (SpawnNote* spawner = spawnNote.Get()) spawner->Revive();
    currentHeart = Const::KeyData::HeartPiano;
    ResetCombo();
    if (MusicDanceUI* hud = MusicDanceUI::Find()) {
        hud->UpdateHeart(currentHeart);
        hud->DeactiveTxtCombo();
    }
}

// Clears the mode's own pool groups before its object goes, as notes and effects were spawned
// through the pool. A new pooled effect needs its group added here.
void Piano::Destroy() {
    if (Kivo::PoolManager* pool = Kivo::Main::Pool()) {
        pool->DestroyAllInGroup(Const::KeyPool::NotePiano);
        pool->DestroyAllInGroup(Const::KeyPool::VFXPianoKeyBoard);
        pool->DestroyAllInGroup(Const::KeyPool::VFXPianoLine);
        pool->DestroyAllInGroup(Const::KeyPool::VFXPianoMiss);
    }
    engine::Object::Destroy(gameObject());
}

} // namespace Game
