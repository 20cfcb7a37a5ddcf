#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "framework/kernel/GameFrameworkComponent.h"
#include "framework/services/entities/Entity.h"

namespace Kivo {

// The entity module (slot Main::Entity()): a registry of entities, in
// registration order. Searches walk it in order and stop at the first
// match; several entities may share an ID (every entity made by name has 0),
// and the earliest registered one answers. The registry does not watch the
// scene: an entity destroyed by other means stays listed until it is
// removed, but no search ever answers with it.
class EntityManager : public GameFrameworkComponent {
    ENGINE_OBJECT(EntityManager, GameFrameworkComponent, "Kivo", 0)

public:
    using Registry = std::vector<engine::Ref<Entity>>;

    EntityManager() = default;
    // The registry is run-time state: a copy starts empty.
    EntityManager(const EntityManager& other) : GameFrameworkComponent(other) {}

    void OnInit() override {}

    // The registered entity whose object has that name, or a new active
    // object of that name at the scene root carrying a new Entity.
    Entity* Create(std::string_view name);
    // The registered entity with that ID; otherwise `entity` (when it is a
    // live Entity) takes the ID and is registered. None otherwise.
    Entity* Create(IEntity* entity, std::int32_t id);
    // The same as Create(name); T takes no part.
    template <class T>
    Entity* Create(std::string_view name) {
        return Create(name);
    }

    bool Has(std::int32_t id) const { return Get(id) != nullptr; }
    Entity* Get(std::int32_t id) const;
    Entity* GetByID(std::int32_t id) const { return Get(id); }
    // The first registered entity whose object carries a T (or a subclass).
    template <class T>
    Entity* Get() const {
        for (Entity* entity : Live())
            if (entity->gameObject()->GetComponent<T>()) return entity;
        return nullptr;
    }
    // The T of the first registered entity whose object carries one; the
    // name narrows nothing.
    template <class T>
    T* Get(std::string_view name) const {
        (void)name;
        for (Entity* entity : Live())
            if (T* component = entity->gameObject()->GetComponent<T>()) return component;
        return nullptr;
    }
    const Registry& GetAll() const { return _listEntitiesActive; }

    // Destroys the entity's object and unregisters it.
    void Destroy(std::int32_t id);
    void Destroy(Entity* entity);
    // Unregisters the entity; its object stays.
    void Remove(Entity* entity);

private:
    // The registered entities that still exist, in registry order.
    std::vector<Entity*> Live() const;
    bool Unregister(Entity* entity);

    Registry _listEntitiesActive;
};

} // namespace Kivo
