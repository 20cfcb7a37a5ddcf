/*
 * Runs a makeover on a private copy of the chosen base's data. InitBase builds the copy and shows
 * it; OnNextStep and OnMakeDone then write one category into it and start the transition routine.
 * The routine plays the cat rig or spins the main rig, waits, and ends in FinishTransition, which
 * runs the caller's callback and draws the new outfit. OnMakeDone also saves the character and
 * schedules EndGame. The routine handle and the rotation tween are shared state, so StopTransition
 * must clear both before another transition starts.
 */
#include "game/makeover/MakeOver.h"

#include <utility>

#include "engine/assets/Resources.h"
#include "engine/base/Console.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/text/Format.h"
#include "framework/kernel/Main.h"
#include "framework/kernel/TimeUtils.h"
#include "framework/presentation/UIManager.h"
#include "framework/presentation/sound/SoundManager.h"
#include "game/core/DataManager.h"
#include "game/core/GameData.h"
#include "game/core/GameManager.h"
#include "game/core/GameUtility.h"
#include "game/core/RigUtility.h"
#include "game/core/SoundID.h"
#include "game/core/TrackingData.h"
#include "game/makeover/CompleteUI.h"
#include "game/makeover/MakeOverUI.h"
#include "game/makeover/RigShow.h"
#include "game/makeover/SO_PartData.h"
#include "sdk/services/AnalyticsManager.h"

namespace Game {

namespace {

// The transition animations of a spin: the puppy's for dog heads, else the fox's.
constexpr int kDogTransitionBase = 1;
// Passed to PlayRandomAnim in place of a base id, so the worn head and not the chosen base picks
// the transition animation.
constexpr int kOtherTransitionBase = 2;
constexpr float kMenuMusicVolume = 0.8f;
constexpr float kCatSpinPitch = 1.5f;
const engine::Vector3 kHalfTurn{0.0f, 180.0f, 0.0f};

void PlayOnce(SoundID id, float pitch) {
    if (Kivo::SoundManager* sound = Kivo::Main::Sound())
        sound->Play(SoundName(id), nullptr, 0.0f, false, 0.0f, 128, pitch);
}

void SetShown(engine::Component* component, bool shown) {
    if (component) component->gameObject()->SetActive(shown);
}

} // namespace

void MakeOver::InitGame() {
    const SoundID music = engine::Random::Value() > 0.5f ? SoundID::music_menu_2 : SoundID::music_menu_1;
    if (Kivo::SoundManager* sound = Kivo::Main::Sound()) {
        const Kivo::VolumeFade ramp(0.0f, kMenuMusicVolume, 0.0f);
        sound->Play(SoundName(music), &ramp, 0.0f, true);
    }
}

void MakeOver::StartGame() {
    TrackingData::ResetTracking();
    GameManager::Instance()->GameState = GameState::Play;
}

void MakeOver::PauseGame() { GameManager::Instance()->GameState = GameState::Pause; }

void MakeOver::ContinuteGame() { GameManager::Instance()->GameState = GameState::Play; }

void MakeOver::EndGame() {
    Ovix::AnalyticsManager::LogEvent(
        TrackingData::GamePlay::level_makeover_end,
        {{std::string(TrackingData::Params::LevelId),
          TrackingData::FormatLevel(GameData::CountPlay(GameMode::MakeOver))},
         {std::string(TrackingData::Params::Base), engine::Format("{0}", GameData::BaseSelected())},
         {std::string(TrackingData::Params::Duration), engine::Format("{0}", TrackingData::TimePlay())}});
    // The slot count rose with the save at the press of Done.
    GameData::InCreaseMixDone();
    GameManager::Instance()->GameState = GameState::Over;
    if (Kivo::UIManager* ui = Kivo::Main::UI()) ui->Open<CompleteUI>();
}

void MakeOver::Destroy() { engine::Object::Destroy(gameObject()); }

void MakeOver::InitBase(int baseId) {
    DataManager* data = DataManager::Instance();
    const SO_PartData* catalogue = data ? data->PartData.Get() : nullptr;
    const PartData* base = catalogue ? catalogue->GetBaseData(baseId) : nullptr;
    if (!base) {
        engine::Console::LogError(engine::Format("[MakeOver] No base character with id {0}.", baseId), this);
        // Dropping the old copy makes AddPart, HeadName and FinishTransition treat the run as
        // having no character, where they would otherwise go on with the previous one.
        _partData.reset();
        return;
    }
    PartData copy;
    copy.BaseID = base->BaseID;
    copy.Name = base->Name;
    copy.BaseName = base->BaseName;
    // The data is loaded by the path of the rig in the scene; without a rig the copy keeps its
    // default skelChar.
    if (engine::WorldSkeleton* rig = skel.Get())
        copy.skelChar = engine::Resources::Load<engine::SkeletonData>(rig->skeletonDataPath());
    copy.PartBase = base->PartBase;
    _partData = std::move(copy);
    RigUtility::SetSkin(skel.Get(), base->GetAllSkins());
    RigShow::PlayRandomAnim(skel.Get(), baseId, RigShow::kIdle);
}

void MakeOver::AddPart(const Part& part) {
    if (!_partData || part.IsEmpty()) return;
    for (Part& worn : _partData->PartBase) {
        if (worn.partType == part.partType) {
            // Only the data changes here. The character keeps its old look until FinishTransition
            // sets the skins, so the new part appears when the spin ends.
            worn = part;
            return;
        }
    }
    _partData->PartBase.push_back(part);
}

std::string MakeOver::CatSkinName(const std::string& headName) {
    // For "head_cat_3" the last "_" is at index 8, so the result is "uia/3"; "cat" has none and
    // gives "uia/cat". A name ending in "_" leaves just "uia/".
    const size_t cut = headName.rfind('_');
    return "uia/" + (cut == std::string::npos ? headName : headName.substr(cut + 1));
}

std::string MakeOver::HeadName() const {
    if (!_partData) return {};
    for (const Part& worn : _partData->PartBase) {
        if (worn.partType != PartType::Head) continue;
        const std::vector<PartInfor>& items = worn.Items();
        return items.empty() ? std::string() : items.front().PartName;
    }
    return {};
}

void MakeOver::OnNextStep(const Part& part, Action cb) {
    // Applied before HeadName() is read below, so a head chosen in this very step already decides
    // which transition is played.
    AddPart(part);
    StopTransition();
    _cor_Transition =
        StartCoroutine(IE_OnTransition(!part.IsEmpty(), std::move(cb), false, kStepSeconds, kStepLoops, HeadName()));
}

void MakeOver::OnMakeDone(const Part& part, Action cb) {
    AddPart(part);
    // Collected after AddPart, so the saved skins include the last choice. Without a working copy
    // the list is empty.
    const std::vector<std::string> names = _partData ? _partData->GetAllSkins() : std::vector<std::string>{};
    GameData::SetCurrentSkin(names);
    // Saved and counted together, so a character finished just before the
    // program ends is still listed and never overwritten by the next one.
    GameData::SaveSkin(names);
    GameData::AddSkinCount();
    StopTransition();
    _cor_Transition =
        StartCoroutine(IE_OnTransition(!part.IsEmpty(), std::move(cb), true, kStepSeconds, kStepLoops, ""));
    if (Kivo::UIManager* ui = Kivo::Main::UI()) {
        if (MakeOverUI* screen = ui->Get<MakeOverUI>(true)) screen->Hide();
    }
    // A final spin waits 0.075 * 20 = 1.5 seconds, the same as kEndGameDelay, so the completion
    // screen is timed to the end of the spin. Changing the step constants without the delay would
    // pull the two apart.
    Kivo::TimeUtils::DoDelay(this, kEndGameDelay, [this] { EndGame(); });
}

void MakeOver::StopTransition() {
    if (_cor_Transition) {
        // Stopping the routine while it waits skips FinishTransition, so neither the callback nor
        // the reset of rotation and rigs takes place.
        StopCoroutine(*_cor_Transition);
        _cor_Transition.reset();
    }
    // A stopped spin would otherwise keep turning the character.
    if (_tw_Rotate.IsActive()) _tw_Rotate.Kill();
}

void MakeOver::PlayEffect(const engine::Ref<engine::ParticleSystem>& effect) const {
    if (engine::ParticleSystem* live = effect.Get()) live->Play();
}

// Swaps the main rig for the cat rig and loops its animation; no tween is started.
// FinishTransition swaps the rigs back unless the run is ending, when both stay hidden.
void MakeOver::ShowCatRig(const std::string& baseName) {
    PlayOnce(SoundID::ui_makeover_spin, kCatSpinPitch);
    SetShown(skel.Get(), false);
    SetShown(skelCat.Get(), true);
    RigUtility::SetSkin(skelCat.Get(), {CatSkinName(baseName)});
    RigUtility::PlayAnim(skelCat.Get(), "uia", true);
}

void MakeOver::Spin(const std::string& baseName, float duration, int loopTimes) {
    PlayOnce(SoundID::ui_next, 1.0f);
    SetShown(skel.Get(), true);
    // A cat transition that was stopped midway leaves the cat rig showing and the main rig hidden,
    // so both are set here.
    SetShown(skelCat.Get(), false);
    const bool dog = baseName.find("dog") != std::string::npos;
    RigShow::PlayRandomAnim(skel.Get(), dog ? kDogTransitionBase : kOtherTransitionBase, RigShow::kTransition);
    // The handle is kept because StopTransition and FinishTransition have to kill the tween.
    if (engine::WorldSkeleton* rig = skel.Get())
        _tw_Rotate = GameUtility::Tw_Rotate(rig->transform(), kHalfTurn, duration, engine::Ease::Linear, loopTimes, 0.0f);
}

void MakeOver::FinishTransition(const Action& cb, bool isEndGame) {
    PlayEffect(VfxFinish);
    if (cb) cb();
    // Killed before the rotation is reset; a tween still running would turn the character away
    // from its front again.
    if (_tw_Rotate.IsActive()) _tw_Rotate.Kill();
    engine::WorldSkeleton* rig = skel.Get();
    if (rig) rig->transform()->SetLocalRotation(engine::Quaternion::identity);
    SetShown(rig, !isEndGame);
    SetShown(skelCat.Get(), false);
    // Reads the working copy again instead of taking skins from the caller, so it draws whatever
    // the outfit holds after the callback.
    if (_partData) {
        RigUtility::SetSkin(rig, _partData->GetAllSkins());
        RigShow::PlayRandomAnim(rig, _partData->BaseID, RigShow::kWin);
    }
}

// The callback and the name are taken by value because the routine is suspended during the wait;
// references to the caller's temporaries would be dangling when it resumes.
engine::Routine MakeOver::IE_OnTransition(bool isRotate, Action cb, bool isEndGame, float duration, int loopTimes,
                                          std::string baseName) {
    if (isEndGame) PlayEffect(VfxEndGame);
    // False for an empty part: there is no spin and no wait, and the routine goes straight to the
    // finish and its callback.
    if (isRotate) {
        PlayEffect(VfxTranform);
        // The cat test comes first, so a head name containing both "cat" and "dog" would use the
        // cat rig.
        if (baseName.find("cat") != std::string::npos)
            ShowCatRig(baseName);
        else
            Spin(baseName, duration, loopTimes);
        const float wait = duration * static_cast<float>(loopTimes);
        co_yield engine::WaitForSeconds(wait);
    }
    FinishTransition(cb, isEndGame);
}

} // namespace Game
