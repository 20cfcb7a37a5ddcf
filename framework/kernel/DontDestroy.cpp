#include "framework/kernel/DontDestroy.h"

#include "engine/core/GameObject.h"

namespace Kivo {

namespace {

// A copy whose object (or an ancestor of it) is already on its way out no
// longer counts: two copies waking in the same frame would otherwise both
// see each other and both go.
bool IsLeaving(const engine::Component* component) {
    if (component->IsMarkedForDestroy()) return true;
    for (engine::Transform* t = component->transform(); t; t = t->parent())
        if (t->gameObject()->IsMarkedForDestroy()) return true;
    return false;
}

} // namespace

void DontDestroy::Awake() {
    if (!_isDontDestroyOnLoad) return;
    int copies = 0;
    for (DontDestroy* other : engine::Object::FindObjectsOfType<DontDestroy>()) {
        if (!other->GetType().IsSubclassOf(GetType())) continue;
        if (other != this && IsLeaving(other)) continue;
        ++copies;
    }
    if (copies > 1) {
        engine::Object::Destroy(gameObject());
        return;
    }
    engine::Object::DontDestroyOnLoad(gameObject());
}

void DontDestroy::DontDesObjectOnLoad() { engine::Object::DontDestroyOnLoad(gameObject()); }

void DontDestroy::DontDesComponentOnLoad(engine::Component* mono) {
    if (mono) engine::Object::DontDestroyOnLoad(mono);
}

} // namespace Kivo
