/*
 * Runs DIContainer's steps when a context wakes, and keeps one listener list for all contexts that
 * a runtime reset empties.
 */
#include "framework/kernel/DIContextInject.h"

#include "engine/base/RuntimeReset.h"
#include "framework/kernel/DIContainer.h"

namespace Kivo {

namespace {
const engine::RuntimeResetRegistrar kReset{[] { DIContextInject::OnDependenciesInjected().Clear(); }};
} // namespace

SharedEvent<>& DIContextInject::OnDependenciesInjected() {
    static SharedEvent<> event;
    return event;
}

void DIContextInject::Awake() {
    // Copy first: instantiating a template may grow the scene under us.
    const std::vector<engine::Ref<engine::GameObject>> templates = autoInjectSceneObjects;
    for (const auto& entry : templates)
        if (const engine::GameObject* prefab = entry.Get()) DIContainer::BindFromTemplate(prefab);
    // Copies instantiated above get their providers bound only by the scan below, so an override
    // cannot yet count on those bindings.
    InstallBindings();
    DIContainer::InstallBindAndInjects();
    OnDependenciesInjected().Invoke();
}

} // namespace Kivo
