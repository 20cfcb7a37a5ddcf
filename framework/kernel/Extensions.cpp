/*
 * Finds or creates a direct child by name, so repeated calls under one parent yield the same
 * object.
 */
#include "framework/kernel/Extensions.h"

#include <string>

#include "engine/base/Console.h"
#include "engine/core/GameObject.h"
#include "framework/kernel/KivoTexts.h"

namespace Kivo {

engine::GameObject* Extensions::CreateGO(const engine::GameObject* source, engine::Transform* parent) {
    if (!parent) {
        engine::Console::LogError(Texts::kParentIsNull);
        return nullptr;
    }
    // A null source is accepted and means the empty name, which then also matches an unnamed
    // child.
    const std::string name = source ? source->name() : std::string();
    for (int i = 0; i < parent->childCount(); ++i) {
        engine::GameObject* child = parent->GetChild(i)->gameObject();
        if (child->name() != name) continue;
        // The first match in child order is returned despite the error, so a non-null result does
        // not prove a new object.
        engine::Console::LogError(std::string(Texts::kGameObjectWithName) + name +
                                  std::string(Texts::kAlreadyExistsInParent) + parent->name());
        return child;
    }
    engine::GameObject* created = engine::GameObject::Create(name);
    created->transform()->SetParent(parent, true);
    return created;
}

} // namespace Kivo
