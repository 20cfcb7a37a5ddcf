#include "sdk/ads/networks/MaxNetworkManager.h"

namespace Ovix {

struct MaxNetworkManager::CallbackGate {};

bool MaxOpenAd::IsReadyToShow() { return false; }
bool MaxInterstitial::IsReadyToShow() { return false; }
bool MaxRewarded::IsReadyToShow() { return false; }

void MaxBanner::SetAutoRefresh(bool) {}
void MaxBanner::DestroyAd() { IsInitialized = false; }
int MaxBanner::GetBannerPosition() const { return 7; }
int MaxBanner::GetAdViewPosition() const { return 7; }

void MaxNetworkManager::Initialize(std::function<void()> onInitialized) {
    AbstractNetworkManager::Initialize(std::move(onInitialized));
}
void MaxNetworkManager::OpenDebuggerMenu() {}
float MaxNetworkManager::GetAdaptiveBannerHeight(int) { return 0.0f; }
void MaxNetworkManager::InitializeAdUnit() { AbstractNetworkManager::InitializeAdUnit(); }
void MaxNetworkManager::OnDestroy() {}
void MaxNetworkManager::LoadNetworkOpenAd(AbstractOpenAd&) {}
void MaxNetworkManager::ShowNetworkOpenAd(AbstractOpenAd&) {}
void MaxNetworkManager::LoadNetworkBanner(AbstractBanner&) {}
void MaxNetworkManager::ShowNetworkBanner(AbstractBanner&) {}
void MaxNetworkManager::HideNetworkBanner(AbstractBanner&) {}
void MaxNetworkManager::LoadNetworkInterstitial(AbstractInterstitial&) {}
void MaxNetworkManager::ShowNetworkInterstitial(AbstractInterstitial&) {}
void MaxNetworkManager::LoadNetworkRewarded(AbstractRewarded&) {}
void MaxNetworkManager::ShowNetworkRewarded(AbstractRewarded&) {}
void MaxNetworkManager::SubscribeCallbacks() {}
void MaxNetworkManager::HandConsentToNetwork() {}

} // namespace Ovix
