#pragma once

#include <string_view>

#include "sdk/ads/AdTypes.h"

namespace Game {

// The reward-failure toast and the medium-rectangle unit names of the game.
class GameUtils {
public:
    static constexpr std::string_view AdMrecTopName = "mrec_top";
    static constexpr std::string_view AdMrecBottomName = "mrec_bottom";

    // How long the reward-failure toast stays, in seconds of game time.
    static constexpr float kRewardFailedToastSeconds = 2.5f;

    // Opens a toast telling why a rewarded ad paid nothing.
    static void ShowNotiRewardAdFailed(Ovix::AdShowStatus status);
    // The toast's message for a status.
    static std::string_view RewardAdFailedMessage(Ovix::AdShowStatus status);
};

} // namespace Game
