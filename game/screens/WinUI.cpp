/*
 * Offers a rewarded ad that multiplies the payout of a won song. A tap locks the button and
 * requests the ad; the answer either unlocks it for another try or removes it, spreads Home and
 * Next to their new places and pays out. ResetButtons undoes these changes, using the button
 * position read in Initialize.
 */
#include "game/screens/WinUI.h"

#include <string>

#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/core/GameUtils.h"
#include "sdk/ads/AdsManager.h"

namespace Game {

namespace {

constexpr const char* kPlacement = "win";
constexpr float kRewardedButtonX = 125.0f;
constexpr float kRewardedMoveSeconds = 0.5f;

void MoveX(const engine::Ref<engine::Button>& button, float x, float duration) {
    engine::Button* live = button.Get();
    if (!live) return;
    engine::Transform* target = live->transform();
    // Killed for the immediate placement too, since a tween still running would overwrite the
    // position set below.
    engine::Tweens::Kill(engine::Ref<engine::Object>(target));
    if (duration <= 0.0f) {
        engine::Vector3 position = target->localPosition();
        position.x = x;
        target->SetLocalPosition(position);
        return;
    }
    engine::tween::LocalMoveX(target, x, duration)
        .SetEase(engine::Ease::OutBack)
        .SetTarget(engine::Ref<engine::Object>(target));
}

} // namespace

void WinUI::Initialize(Kivo::RootUI* rootUI) {
    ResultScreen::Initialize(rootUI);
    if (engine::Button* triple = btnRewardAds.Get()) triple->onClick().AddListener([this] { ClickBtnRewardAds(); });
    // Read before any move, as ResetButtons later needs the authored place and not a shifted one.
    if (engine::Button* next = btnNext.Get()) posInitButton = next->transform()->localPosition().x;
}

void WinUI::ResetButtons() {
    if (engine::Button* triple = btnRewardAds.Get()) {
        triple->gameObject()->SetActive(true);
        triple->SetInteractable(true);
    }
    UpdateSideButton(posInitButton, 0.0f);
}

void WinUI::ClickBtnRewardAds() {
    // Locked until the answer arrives, so a second tap cannot request a second ad.
    if (engine::Button* triple = btnRewardAds.Get()) triple->SetInteractable(false);
    // The ad may answer after this screen is gone; the Ref then gives null and the answer is
    // dropped.
    const engine::Ref<WinUI> self(this);
    Ovix::AdsManager::ShowRewarded(
        kPlacement,
        [self](Ovix::AdShowStatus status, bool isEarned) {
            if (WinUI* live = self.Get()) live->OnRewardAdsDone(status, isEarned);
        },
        true);
}

void WinUI::OnRewardAdsDone(Ovix::AdShowStatus status, bool isEarned) {
    engine::Button* triple = btnRewardAds.Get();
    if (triple) triple->SetInteractable(true);
    // An ad that was shown but not watched to the reward fails here as well, and the button stays
    // usable.
    if (status != Ovix::AdShowStatus::ShowOk || !isEarned) {
        GameUtils::ShowNotiRewardAdFailed(status);
        return;
    }
    if (triple) triple->gameObject()->SetActive(false);
    UpdateSideButton(kRewardedButtonX, kRewardedMoveSeconds);
    // A reward of 50 is shown as 150. GetReward is handed the factor, not this product.
    if (engine::Text* reward = txtReward.Get()) reward->SetText(std::to_string(rewardValue * rewardMulti));
    GetReward(rewardMulti);
}

void WinUI::UpdateSideButton(float target, float duration) {
    MoveX(btnHome, -target, duration);
    MoveX(btnNext, target, duration);
}

} // namespace Game
