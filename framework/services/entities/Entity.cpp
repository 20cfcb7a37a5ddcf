/*
 * Keeps an entity's component list in step with its scene object. Adding, getting and removing all
 * go through FindExact, which compares type identity, so a component of a derived class does not
 * answer for its base.
 */
#include "framework/services/entities/Entity.h"

#include <string>

#include "engine/core/GameObject.h"
#include "framework/kernel/Logg.h"
#include "framework/services/ServicesTexts.h"

namespace Kivo {

std::vector<engine::Ref<EComponent>>::iterator Entity::FindExact(const engine::TypeInfo& type) {
    for (auto it = components.begin(); it != components.end(); ++it)
        if (EComponent* component = it->Get(); component && &component->GetType() == &type) return it;
    return components.end();
}

EComponent* Entity::AddComponentOfType(const engine::TypeInfo& type) {
    if (FindExact(type) != components.end()) {
        Logg::LogError(std::string(Texts::kComponentPrefix) + type.fullName +
                       std::string(Texts::kComponentAlreadyExistsSuffix));
        return nullptr;
    }
    // The cast gives null for a class that is not an EComponent; nothing is listed then and the
    // caller gets null.
    auto* component = dynamic_cast<EComponent*>(gameObject()->AddComponent(type));
    if (component) components.emplace_back(component);
    return component;
}

EComponent* Entity::GetComponentOfType(const engine::TypeInfo& type) {
    auto found = FindExact(type);
    return found == components.end() ? nullptr : found->Get();
}

void Entity::RemoveComponentOfType(const engine::TypeInfo& type) {
    auto found = FindExact(type);
    if (found == components.end()) return;
    EComponent* component = found->Get();
    // A component already marked for destruction is left alone, and its list entry stays.
    if (!component || component->IsMarkedForDestroy()) return;
    // The pointer was taken out beforehand because erasing invalidates the iterator.
    components.erase(found);
    engine::Object::Destroy(component);
}

void Entity::Show() {
    gameObject()->SetActive(true);
    IsActive = true;
}

void Entity::Hide() {
    gameObject()->SetActive(false);
    IsActive = false;
}

void Entity::SetParent(engine::Transform* parent) { transform()->SetParent(parent, true); }

void Entity::SetParentNull() { transform()->SetParent(nullptr, true); }

} // namespace Kivo
