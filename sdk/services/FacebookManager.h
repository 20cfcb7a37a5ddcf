#pragma once

#include <functional>
#include <optional>

#include "sdk/core/CallbackList.h"
#include "sdk/core/PersistentSingleton.h"

namespace Ovix {

// The social-network wrapper. It calls no outside service and reports
// failure at once.
class FacebookManager : public PersistentSingleton<FacebookManager> {
    ENGINE_OBJECT(FacebookManager, PersistentSingleton<FacebookManager>, "Ovix", 0)

public:
    std::optional<bool> IsInitialized;
    CallbackList OnInitialized;

    void Initialize(std::function<void()> onInitialized);
    static void SetIDFA(bool) {}
};

} // namespace Ovix
