#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "framework/kernel/SharedEvent.h"

namespace Kivo {

// Runs the dependency cycle once when it wakes: instantiates the configured
// templates, lets the subclass add bindings, scans the loaded scenes (bind
// every provider, inject every component with injected members) and then
// tells the listeners. A subclass declares its own ENGINE_OBJECT with
// execution order -101 so it wakes before ordinary components.
class DIContextInject : public engine::Behaviour {
    ENGINE_OBJECT(DIContextInject, engine::Behaviour, "Kivo", -101)

public:
    DIContextInject() = default;
    DIContextInject(const DIContextInject&) = default;

    // Templates whose copies join the scene before the scan.
    std::vector<engine::Ref<engine::GameObject>> autoInjectSceneObjects;

    // Shared by every instance; subscriptions may change on any thread.
    static SharedEvent<>& OnDependenciesInjected();

protected:
    void Awake() override;
    virtual void InstallBindings() = 0;
};

} // namespace Kivo
