/*
 * Ties loop registration to the enabled state. The loop is looked up again on each call because it
 * may be absent, and only enabling warns about that.
 */
#include "framework/kernel/AutoRegisterComponent.h"

#include "engine/text/Format.h"
#include "framework/kernel/ClassNames.h"
#include "framework/kernel/Logg.h"
#include "framework/kernel/LoopManager.h"
#include "framework/kernel/Main.h"

namespace Kivo {

void AutoRegisterComponent::OnEnable() {
    if (LoopManager* loop = Main::Loop())
        loop->Register(this);
    else
        Logg::LogWarning(engine::Format(LoopTexts::kAutoRegisterNoLoopFormat, ClassNames::FullOf(*this)));
}

void AutoRegisterComponent::OnDisable() {
    if (LoopManager* loop = Main::Loop()) loop->Unregister(this);
}

} // namespace Kivo
