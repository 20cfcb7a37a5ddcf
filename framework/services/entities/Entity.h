#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "framework/services/entities/EComponent.h"
#include "framework/services/entities/IEntity.h"

namespace Kivo {

// Gives its scene object a numeric identity, an active flag kept by Show and
// Hide, and the list of entity components added through Add (at most one of
// each exact class, in the order of adding). Components put on the object by
// other means are not in the list.
class Entity : public engine::Behaviour, public IEntity {
    ENGINE_OBJECT(Entity, engine::Behaviour, "Kivo", 0)

public:
    Entity() = default;

    std::int32_t ID = 0;
    // False when created, whatever the object's state; only Show and Hide change it.
    bool IsActive = false;
    std::vector<engine::Ref<EComponent>> components;

    std::int32_t GetID() const override { return ID; }

    void Show();
    void Hide();
    // Re-parents the entity keeping its world position, rotation and scale.
    void SetParent(engine::Transform* parent);
    void SetParentNull();

protected:
    EComponent* AddComponentOfType(const engine::TypeInfo& type) override;
    EComponent* GetComponentOfType(const engine::TypeInfo& type) override;
    void RemoveComponentOfType(const engine::TypeInfo& type) override;

private:
    // The first listed component of exactly that class, alive or not.
    std::vector<engine::Ref<EComponent>>::iterator FindExact(const engine::TypeInfo& type);
};

} // namespace Kivo
