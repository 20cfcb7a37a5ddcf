#include "sdk/ads/AdsManager.h"

#include "sdk/core/OvixLogger.h"
#include "sdk/core/Readiness.h"

namespace Ovix {

namespace {

Readiness& State() { return ResettableStatic<Readiness, AdsManager>(); }

} // namespace

std::optional<bool> AdsManager::IsInitialized() { return State().isInitialized.Get(); }
CallbackList& AdsManager::OnInitialized() { return State().onInitialized; }

void AdsManager::Initialize(std::function<void()> onInitialized) {
    OnInitialized().Add(std::move(onInitialized));
    if (State().isInitialized.IsTrue()) {
        OnInitialized().InvokeAndClear();
        return;
    }
    OvixLogger::Log("AdsManager: Initializing");
    State().isInitialized.Set(false);
    OnInitialized().InvokeAndClear();
}

void AdsManager::ShowBannerBg(AdUnitSize, AdUnitPosition) {}
void AdsManager::HideBannerBg() {}

} // namespace Ovix
