/*
 * Answers each start at once with failure, unless the public flag already holds true.
 */
#include "sdk/services/AppsflyerManager.h"

namespace Ovix {

void AppsflyerManager::Initialize(std::function<void()> onInitialized, std::function<void()> onStartSuccess) {
    OnInitialized.Add(std::move(onInitialized));
    if (onStartSuccess) {
        // A new start callback replaces the waiting one, whereas OnInitialized collects them.
        OnStartSuccess.Clear();
        OnStartSuccess.Add(std::move(onStartSuccess));
    }
    if (IsInitialized == true) {
        OnInitialized.InvokeAndClear();
        OnStartSuccess.InvokeAndClear();
        return;
    }
    IsInitialized = false;
    IsStarted = false;
    OnInitialized.InvokeAndClear();
    OnStartSuccess.InvokeAndClear();
}

} // namespace Ovix
