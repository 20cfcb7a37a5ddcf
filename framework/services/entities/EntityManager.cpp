/*
 * Tracks entities through references in one list, finding or creating them by name or id. Lookups
 * go through Live, which filters out dead entries without erasing them; Unregister is what
 * shortens the list.
 */
#include "framework/services/entities/EntityManager.h"

#include <algorithm>

namespace Kivo {

std::vector<Entity*> EntityManager::Live() const {
    std::vector<Entity*> live;
    for (const engine::Ref<Entity>& ref : _listEntitiesActive)
        if (Entity* entity = ref.Get(); entity && !entity->IsMarkedForDestroy()) live.push_back(entity);
    return live;
}

// A live entity of that name is reused. A new one starts with ID 0.
Entity* EntityManager::Create(std::string_view name) {
    for (Entity* entity : Live())
        if (entity->gameObject()->name() == name) return entity;
    engine::GameObject* object = engine::GameObject::Create(std::string(name));
    auto* entity = object->AddComponent<Entity>();
    _listEntitiesActive.emplace_back(entity);
    return entity;
}

Entity* EntityManager::Create(IEntity* entity, std::int32_t id) {
    // A taken id wins: its holder is returned and the entity passed in is ignored.
    if (Entity* existing = Get(id)) return existing;
    auto* candidate = dynamic_cast<Entity*>(entity);
    if (!candidate || candidate->IsMarkedForDestroy() || candidate->IsDestroyed()) return nullptr;
    candidate->ID = id;
    _listEntitiesActive.emplace_back(candidate);
    return candidate;
}

Entity* EntityManager::Get(std::int32_t id) const {
    for (Entity* entity : Live())
        if (entity->ID == id) return entity;
    return nullptr;
}

bool EntityManager::Unregister(Entity* entity) {
    auto found = std::find_if(_listEntitiesActive.begin(), _listEntitiesActive.end(),
                              [entity](const engine::Ref<Entity>& ref) { return ref.Get() == entity; });
    // The null test is needed because a null argument would match a reference whose target is
    // gone.
    if (!entity || found == _listEntitiesActive.end()) return false;
    _listEntitiesActive.erase(found);
    return true;
}

void EntityManager::Destroy(std::int32_t id) { Destroy(Get(id)); }

void EntityManager::Destroy(Entity* entity) {
    // Only a tracked entity is destroyed, together with its whole scene object, so an unknown id
    // does nothing.
    if (Unregister(entity)) engine::Object::Destroy(entity->gameObject());
}

// Ends tracking but leaves the scene object alive.
void EntityManager::Remove(Entity* entity) { Unregister(entity); }

} // namespace Kivo
