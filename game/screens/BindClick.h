#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/controls/Button.h"

namespace Game {

// Calls `host->action()` on every click of `button`. The listener lives on the
// button, which belongs to the host's screen or card and dies with it.
template <class Host>
void BindClick(const engine::Ref<engine::Button>& button, Host* host, void (Host::*action)()) {
    if (engine::Button* live = button.Get()) live->onClick().AddListener([host, action] { (host->*action)(); });
}

} // namespace Game
