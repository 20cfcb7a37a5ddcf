#include "sdk/ads/networks/IronSourceNetworkManager.h"

namespace Ovix {

// The answer is given inside the call, on the calling thread; the callback
// stays listed in OnInitialized, which is never invoked.
void IronSourceNetworkManager::Initialize(std::function<void()> onInitialized) {
    AbstractNetworkManager::Initialize(onInitialized);
    MarkInitialized(false);
    if (onInitialized) onInitialized();
}

} // namespace Ovix
