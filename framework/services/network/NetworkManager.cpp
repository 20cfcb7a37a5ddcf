/*
 * Gets a checker on the module's own scene object, then waits for its answer in a hosted routine.
 */
#include "framework/services/network/NetworkManager.h"

#include "engine/text/Format.h"
#include "framework/kernel/ComponentExtensions.h"
#include "framework/kernel/Logg.h"
#include "framework/services/network/NetworkTexts.h"

namespace Kivo {

void NetworkManager::Start() {
    // Must come before the routine, which uses the reference without a null test. Replaces a
    // checker set earlier.
    _internetChecker = ComponentExtensions::GetOrAdd<InternetChecker>(gameObject());
    StartCoroutine(CheckOnStart());
}

engine::Routine NetworkManager::CheckOnStart() {
    std::shared_ptr<NetworkCheck> check = _internetChecker.Get()->CheckNetwork();
    std::shared_ptr<engine::AsyncOperation> waited = check;
    co_yield waited;
    IsOnline = check->result;
    Logg::Log(engine::Format(Texts::kIsOnlineFormat, check->result));
}

} // namespace Kivo
