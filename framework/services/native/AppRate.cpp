#include "framework/services/native/AppRate.h"

#include "engine/base/RuntimeReset.h"
#include "framework/kernel/GameConfigsManager.h"
#include "framework/kernel/Main.h"

namespace Kivo {

namespace {

// Set by the run's first request; never stored.
bool _reviewRequested = false;

const engine::RuntimeResetRegistrar kReset{[] { _reviewRequested = false; }};

} // namespace

void AppRate::Rate() {
    if (_reviewRequested) return;
    _reviewRequested = true;
    OpenURL();
}

void AppRate::OpenURL() {
    if (GameConfigsManager* configs = Main::Configs()) configs->GetLinkURL();
}

} // namespace Kivo
