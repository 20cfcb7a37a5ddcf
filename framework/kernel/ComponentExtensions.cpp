/*
 * Does the non-templated work behind the scene-object helpers and supplies the component lists
 * that the header's templated lookups filter by type. Single-answer lookups go through FillCache,
 * which refills one static vector and hands out a reference to it, so that list holds only until
 * the next such lookup. Sequence lookups go through Snapshot, which returns a separate vector that
 * stays valid while other lookups run. The child, activation and ancestry helpers work directly on
 * the objects they are given and do not touch the shared list.
 */
#include "framework/kernel/ComponentExtensions.h"

#include <string>

#include "engine/core/Component.h"
#include "engine/scenes/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/base/RuntimeReset.h"
#include "framework/kernel/KivoTexts.h"

namespace Kivo {

namespace {

// Refilled by each single-answer lookup and read at once; it keeps the last
// object's components until the next lookup. A lookup never runs while
// another one's result is being computed.
std::vector<engine::Ref<engine::Component>>& Cache() {
    static std::vector<engine::Ref<engine::Component>> cache;
    return cache;
}

// The list is static, so without this callback the handles from the last lookup would outlive a
// runtime reset.
const engine::RuntimeResetRegistrar kReset{[] { Cache().clear(); }};

} // namespace

const std::vector<engine::Ref<engine::Component>>& ComponentExtensions::componentCache() { return Cache(); }

const std::vector<engine::Ref<engine::Component>>& ComponentExtensions::FillCache(engine::GameObject* gameObject) {
    std::vector<engine::Ref<engine::Component>>& cache = Cache();
    // Cleared before the null test, so a lookup on a null object sees an empty list and not the
    // previous object's components. clear() keeps the capacity, which is what spares later lookups
    // an allocation.
    cache.clear();
    if (!gameObject) return cache;
    for (const auto& c : gameObject->components())
        if (!c->IsDestroyed()) cache.emplace_back(c.get());
    return cache;
}

std::vector<engine::Ref<engine::Component>> ComponentExtensions::Snapshot(engine::GameObject* gameObject,
                                                                          bool withChildren) {
    std::vector<engine::Ref<engine::Component>> snapshot;
    if (!gameObject) return snapshot;
    if (withChildren) {
        for (engine::Component* c : gameObject->GetComponentsInChildren<engine::Component>(false)) snapshot.emplace_back(c);
        return snapshot;
    }
    for (const auto& c : gameObject->components())
        if (!c->IsDestroyed()) snapshot.emplace_back(c.get());
    return snapshot;
}

engine::GameObject* ComponentExtensions::AddChild(engine::GameObject* parent, engine::GameObject* child,
                                                  bool worldPositionStays) {
    // The return value is the parent, not the child, so a null parent gives back null even though
    // the child has been moved.
    if (child) child->transform()->SetParent(parent ? parent->transform() : nullptr, worldPositionStays);
    return parent;
}

engine::GameObject* ComponentExtensions::AddChild(engine::GameObject* parent, std::string_view name,
                                                  const std::vector<const engine::TypeInfo*>& types) {
    engine::GameObject* child = engine::GameObject::Create(std::string(name));
    // Components go on before the child is parented, so code that runs while one is being added
    // does not yet see the parent.
    for (const engine::TypeInfo* type : types)
        if (type) child->AddComponent(*type);
    if (parent) child->transform()->SetParent(parent->transform(), true);
    return child;
}

engine::GameObject* ComponentExtensions::AddChild(engine::GameObject* parent, std::string_view name,
                                                  std::initializer_list<const engine::TypeInfo*> types) {
    // The explicit vector selects the vector overload; passing the list on as it is would call
    // this same overload again without end.
    return AddChild(parent, name, std::vector<const engine::TypeInfo*>(types));
}

engine::GameObject* ComponentExtensions::AddChild(engine::GameObject* parent,
                                                  std::initializer_list<const engine::TypeInfo*> types) {
    return AddChild(parent, Texts::kDefaultChildName, types);
}

engine::GameObject* ComponentExtensions::LoadChild(engine::GameObject* parent, std::string_view resourcePath) {
    return LoadChild(parent ? parent->transform() : nullptr, resourcePath);
}

engine::GameObject* ComponentExtensions::LoadChild(engine::Transform* parent, std::string_view resourcePath) {
    const engine::GameObject* prototype = engine::Resources::Load<engine::GameObject>(resourcePath);
    if (!prototype) return nullptr;
    // The loaded prototype is only read; parenting is applied to the copy.
    engine::GameObject* copy = engine::Instantiate(prototype);
    if (copy && parent) copy->transform()->SetParent(parent, true);
    return copy;
}

void ComponentExtensions::DestroyAllChildrenImmediately(engine::GameObject* gameObject) {
    if (gameObject) DestroyAllChildrenImmediately(gameObject->transform());
}

void ComponentExtensions::DestroyAllChildrenImmediately(engine::Transform* transform) {
    if (!transform) return;
    // Child 0 is taken each time because the remaining children move down as one goes, so three
    // children give counts of 3, 2, 1 and 0. After the destroy call the old pointer is only
    // compared, not dereferenced.
    while (transform->childCount() > 0) {
        engine::GameObject* child = transform->GetChild(0)->gameObject();
        engine::Object::DestroyImmediate(child);
        // A child that cannot go (already a dead shell) must not spin the loop.
        if (transform->childCount() > 0 && transform->GetChild(0)->gameObject() == child) break;
    }
}

void ComponentExtensions::Deactivate(engine::Component* component) {
    // This switches the whole object, so its other components are affected along with the one
    // passed in.
    if (component && component->gameObject()) component->gameObject()->SetActive(false);
}

void ComponentExtensions::Activate(engine::Component* component) {
    if (component && component->gameObject()) component->gameObject()->SetActive(true);
}

bool ComponentExtensions::IsParentedBy(const engine::GameObject* obj, const engine::GameObject* parent) {
    if (!obj || !parent) return false;
    // Climbs one parent at a time. With A above B above C, asking whether C is parented by A tests
    // B, then A, and gives true; asking it of A about C finds no parent and gives false.
    for (engine::Transform* t = obj->transform()->parent(); t; t = t->parent())
        if (t->gameObject() == parent) return true;
    return false;
}

} // namespace Kivo
