#include "framework/kernel/AutoRegisterComponent.h"

#include "framework/kernel/LoopManager.h"
#include "framework/kernel/Main.h"

namespace Kivo {

void AutoRegisterComponent::OnEnable() {
    if (LoopManager* loop = Main::Loop()) loop->Register(this);
}

void AutoRegisterComponent::OnDisable() {
    if (LoopManager* loop = Main::Loop()) loop->Unregister(this);
}

} // namespace Kivo
