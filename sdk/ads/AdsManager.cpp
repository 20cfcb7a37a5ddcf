#include "sdk/ads/AdsManager.h"

#include "engine/base/RuntimeReset.h"
#include "sdk/core/OvixLogger.h"

namespace Ovix {

namespace {

struct Statics {
    AtomicTriState isInitialized;
    CallbackList onInitialized;
};

Statics& GetStatics() {
    static Statics statics;
    return statics;
}

const engine::RuntimeResetRegistrar kReset{[] {
    GetStatics().isInitialized.Reset();
    GetStatics().onInitialized.Clear();
}};

} // namespace

std::optional<bool> AdsManager::IsInitialized() { return GetStatics().isInitialized.Get(); }
CallbackList& AdsManager::OnInitialized() { return GetStatics().onInitialized; }

void AdsManager::Initialize(std::function<void()> onInitialized) {
    OnInitialized().Add(std::move(onInitialized));
    if (GetStatics().isInitialized.IsTrue()) {
        OnInitialized().InvokeAndClear();
        return;
    }
    OvixLogger::Log("AdsManager: Initializing");
    GetStatics().isInitialized.Set(false);
    OnInitialized().InvokeAndClear();
}

} // namespace Ovix
