/*
 * Ties a module's registration with Main to its lifetime, from waking to destruction.
 */
#include "framework/kernel/GameFrameworkComponent.h"

#include "framework/kernel/Main.h"

namespace Kivo {

void GameFrameworkComponent::Awake() { Main::Register(this); }

void GameFrameworkComponent::OnDestroy() { Main::UnRegister(this); }

} // namespace Kivo
