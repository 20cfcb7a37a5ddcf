/*
 * Tells the player why a rewarded ad gave no reward: the ad's status picks a fixed message, which
 * is shown in a timed toast through the UI manager.
 */
#include "game/core/GameUtils.h"

#include "framework/kernel/Main.h"
#include "framework/presentation/UIManager.h"
#include "game/screens/NotificationUI.h"

namespace Game {

std::string_view GameUtils::RewardAdFailedMessage(Ovix::AdShowStatus status) {
    switch (status) {
    case Ovix::AdShowStatus::NoInternet: return "You're offline! Connect to the internet to load your reward";
    // The ad showed, but it was closed before the reward was earned.
    case Ovix::AdShowStatus::ShowOk: return "Please watch the entire video to receive your reward";
    // The remaining statuses share this text, so a status added later gets a message without a
    // change here.
    default: return "No ads at the moment. Please wait a few seconds and try again!";
    }
}

void GameUtils::ShowNotiRewardAdFailed(Ovix::AdShowStatus status) {
    Kivo::UIManager* ui = Kivo::Main::UI();
    if (!ui) return;
    Kivo::AlertSetup setup;
    setup.message = std::string(RewardAdFailedMessage(status));
    setup.timeHide = kRewardFailedToastSeconds;
    ui->OpenAlert<NotificationUI>(setup);
}

} // namespace Game
