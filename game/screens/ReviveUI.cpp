/*
 * Runs the revive offer as a countdown that ends in OnRevive or OnLose. Open resets the state and
 * starts the routine; asking for the ad stops it, and a failed ad starts it again from the time
 * left. OnLose takes the reward from the current game, hands it to LoseUI and then destroys the
 * game, while OnRevive lets the game continue and hides the offer. The settled and pending flags
 * keep late answers and repeated presses from acting twice.
 */
#include "game/screens/ReviveUI.h"

#include <cmath>
#include <string>

#include "engine/core/Time.h"
#include "engine/math/Color.h"
#include "engine/text/Format.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "framework/kernel/Main.h"
#include "framework/presentation/UIManager.h"
#include "game/core/GameManager.h"
#include "game/core/GameUtils.h"
#include "game/screens/LoseUI.h"
#include "sdk/ads/AdsManager.h"
#include "sdk/core/DataSdkManager.h"

namespace Game {

namespace {

constexpr const char* kPlacement = "revive";
constexpr const char* kBannerPlacement = "music_dance";
// Share of the countdown below which the decline button appears: 5 * 0.67 is 3.35, so among whole
// seconds it first shows at 3.
constexpr float kNoThanksShare = 0.67f;
constexpr float kRedFrom = 3.0f;
constexpr float kPulseScale = 1.25f;
constexpr float kPulseSeconds = 0.15f;
const engine::Color kGreen{0.0f, 1.0f, 0.0f, 1.0f};
const engine::Color kRed{1.0f, 0.0f, 0.0f, 1.0f};

// The seconds as the offer shows them; the ceiling of a small negative rest is -0, which reads 0.
std::string SecondsText(float value) { return engine::Format("{0}", value == 0.0f ? 0.0f : value); }

} // namespace

void ReviveUI::Initialize(Kivo::RootUI* rootUI) {
    Kivo::View::Initialize(rootUI);
    if (engine::Button* revive = btnReviveAds.Get()) revive->onClick().AddListener([this] { ClickBtnReviveAds(); });
    if (engine::Button* decline = btnNoThanks.Get()) decline->onClick().AddListener([this] { ClickNoThanks(); });
    *_textScale = txtCD ? txtCD->transform()->localScale() : engine::Vector3(1.0f, 1.0f, 1.0f);
}

void ReviveUI::Open(const engine::Args& data) {
    Ovix::AdsManager::HideAllBanner();
    Ovix::AdsManager::HideMRec(GameUtils::AdMrecBottomName);
    Ovix::AdsManager::ShowMRec(kPlacement, GameUtils::AdMrecTopName);
    Kivo::View::Open(data);
    *_isSettled = false;
    *_isAdPending = false;
    // An earlier opening may have left the button disabled by a press, so it is restored here.
    if (engine::Button* revive = btnReviveAds.Get()) {
        revive->gameObject()->SetActive(true);
        revive->SetInteractable(true);
    }
    // Set before OnCountDown, which continues from currentCD and does not reset it.
    currentCD = static_cast<float>(countDown);
    if (engine::Image* fill = imgFill.Get()) fill->SetFillAmount(1.0f);
    UpdateText(currentCD);
    OnCountDown();
    if (engine::LayoutElement* spacer = _adsLayout.Get()) spacer->SetIgnoreLayout(Ovix::DataSdkManager::IsRemoveBanner());
}

void ReviveUI::Hide() {
    // Without this the routine could reach zero and settle the run after the offer was hidden.
    StopCor();
    Kivo::View::Hide();
}

void ReviveUI::OnCountDown() {
    // Stopping the old routine first keeps two of them from both taking time off currentCD.
    StopCor();
    *cor_CD = StartCoroutine(CountDownRoutine());
}

void ReviveUI::StopCor() {
    if (cor_CD->IsNull()) return;
    StopCoroutine(*cor_CD);
    *cor_CD = engine::RoutineHandle();
}

engine::Routine ReviveUI::CountDownRoutine() {
    while (currentCD > 0.0f) {
        co_yield engine::WaitForEndOfFrame();
        currentCD -= engine::Time::deltaTime();
        if (engine::Image* fill = imgFill.Get()) fill->SetFillAmount(currentCD / static_cast<float>(countDown));
        // Rounded up, so 3.2 seconds left reads 4 and 0 appears only once the time is used up.
        const float whole = std::ceil(currentCD);
        // Updated only when the shown number changes; otherwise each frame in the last seconds
        // would restart the pulse.
        if (engine::Text* text = txtCD.Get(); text && text->text() != SecondsText(whole)) UpdateText(whole);
    }
    *cor_CD = engine::RoutineHandle();
    // The handle has just been cleared, so the StopCor inside OnLose does not try to stop this
    // routine while it is still running.
    OnLose();
}

void ReviveUI::UpdateText(float value) {
    engine::Text* text = txtCD.Get();
    if (!text) return;
    text->SetText(SecondsText(value));
    text->SetColor(kGreen);
    // Also hides the button again at the start of a new opening, since 5 is not below 3.35.
    if (engine::Button* decline = btnNoThanks.Get())
        decline->gameObject()->SetActive(value < static_cast<float>(countDown) * kNoThanksShare);
    if (value <= kRedFrom) {
        text->SetColor(kRed);
        Pulse();
    }
}

void ReviveUI::Pulse() {
    // Needs a live txtCD; UpdateText, its caller, has already checked that.
    engine::Transform* target = txtCD->transform();
    // A pulse cut off midway would leave the text enlarged, so the old tween is killed and the
    // scale taken in Initialize is put back before the next one starts.
    engine::Tweens::Kill(engine::Ref<engine::Object>(target));
    target->SetLocalScale(*_textScale);
    // The two yoyo loops go up to 1.25 times the size and back, 0.15 seconds each way, 0.3 in all.
    engine::tween::Scale(target, *_textScale * kPulseScale, kPulseSeconds)
        .SetEase(engine::Ease::Linear)
        .SetLoops(2, engine::LoopType::Yoyo)
        .SetTarget(engine::Ref<engine::Object>(target));
}

void ReviveUI::ClickBtnReviveAds() {
    if (engine::Button* revive = btnReviveAds.Get()) revive->SetInteractable(false);
    // The offer waits while the ad is up: neither the time nor a settlement may run past it.
    StopCor();
    *_isAdPending = true;
    const engine::Ref<ReviveUI> self(this);
    Ovix::AdsManager::ShowRewarded(
        kPlacement,
        [self](Ovix::AdShowStatus status, bool isEarned) {
            if (ReviveUI* live = self.Get()) live->OnReviveAdsDone(status, isEarned);
        },
        true);
}

void ReviveUI::OnReviveAdsDone(Ovix::AdShowStatus status, bool isEarned) {
    if (engine::Button* revive = btnReviveAds.Get()) revive->SetInteractable(true);
    const bool wasPending = *_isAdPending;
    *_isAdPending = false;
    // An answer for an offer already settled or hidden has no run left to revive.
    if (!wasPending || IsSettled() || !IsShowing()) return;
    if (status != Ovix::AdShowStatus::ShowOk || !isEarned) {
        GameUtils::ShowNotiRewardAdFailed(status);
        // currentCD was not touched while the ad was up, so an offer stopped at 2.4 seconds goes
        // on from 2.4.
        OnCountDown();
        return;
    }
    Ovix::AdsManager::HideAllMrec();
    Ovix::AdsManager::ShowBanner(kBannerPlacement, "");
    OnRevive();
}

void ReviveUI::ClickNoThanks() { OnLose(); }

void ReviveUI::OnRevive() {
    StopCor();
    GameManager::Instance()->OnRevive();
    Hide();
}

void ReviveUI::OnLose() {
    // Settled once per opening: a countdown still running under a closing
    // transition, or a second press, must not pay or open the lose screen again.
    if (*_isSettled) return;
    *_isSettled = true;
    StopCor();
    GameManager* game = GameManager::Instance();
    // The result has to be read while the game still exists; DestroyCurrentGame comes last for
    // that reason. With no current game, rewardValue and isPlayInHome keep their earlier values.
    if (IGamePLay* mode = game->CurrentGame()) {
        const RewardGameResult result = mode->RewardGame(false);
        rewardValue = result.coins;
        isPlayInHome = result.isPlayInHome;
    }
    if (Kivo::UIManager* ui = Kivo::Main::UI())
        ui->Open<LoseUI>(engine::Args::Of(rewardValue, isPlayInHome), true);
    game->DestroyCurrentGame();
}

} // namespace Game
