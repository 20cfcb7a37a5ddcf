/*
 * Reports failure at once, keeps an earlier true and runs the waiting callbacks.
 */
#include "sdk/services/FacebookManager.h"

namespace Ovix {

void FacebookManager::Initialize(std::function<void()> onInitialized) {
    OnInitialized.Add(std::move(onInitialized));
    if (IsInitialized != true) IsInitialized = false;
    OnInitialized.InvokeAndClear();
}

} // namespace Ovix
