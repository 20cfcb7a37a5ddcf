#pragma once

#include "sdk/core/PersistentSingleton.h"

namespace Ovix {

// App-tracking authorisation: always authorised and accepted here.
class AppTrackingManager : public PersistentSingleton<AppTrackingManager> {
    ENGINE_OBJECT(AppTrackingManager, PersistentSingleton<AppTrackingManager>, "Ovix", 0)

public:
    void RequestAuthorization() {}
    static bool IsRequestAuthorized() { return true; }
    static bool IsAttAccepted() { return true; }
};

} // namespace Ovix
