#include "sdk/ads/networks/AdmobNetworkManager.h"

namespace Ovix {

// The answer goes through the executor like a live network's.
void AdmobNetworkManager::Initialize(std::function<void()> onInitialized) {
    AbstractNetworkManager::Initialize(std::move(onInitialized));
    if (!IsInitialized().value_or(false)) OnInitializeCompleted(false);
}

// A show ends at once, as closed (a rewarded one with its reward).
void AdmobNetworkManager::ShowNetworkInterstitial(AbstractInterstitial& ad) { OnInterstitialClosed(ad); }

void AdmobNetworkManager::ShowNetworkRewarded(AbstractRewarded& ad) {
    ad.IsCanClaimReward.store(true);
    OnRewardedClosed(ad);
}

} // namespace Ovix
