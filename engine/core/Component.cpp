/*
 * Answers name, tag and transform from the game object a component sits on, with a fallback for
 * one that has none, and carries out its destruction. Callbacks and hooks run first, while the
 * component still exists; only then is it marked, its handle released and its ownership passed to
 * ObjectLifetime::Bury.
 */
#include "engine/core/Component.h"

#include "engine/core/DestroyHooks.h"
#include "engine/core/GameObject.h"
#include "engine/core/detail/Lifecycle.h"
#include "engine/core/detail/ObjectLifetime.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {
// tag() returns a reference, so the unattached case needs a string that outlives the call.
const std::string kEmpty;
}

Transform* Component::transform() const { return _gameObject ? _gameObject->transform() : nullptr; }

const std::string& Component::name() const { return _gameObject ? _gameObject->name() : Object::name(); }

void Component::SetName(std::string name) {
    if (_gameObject)
        _gameObject->SetName(std::move(name));
    else
        Object::SetName(std::move(name));
}

const std::string& Component::tag() const { return _gameObject ? _gameObject->tag() : kEmpty; }

bool Component::CompareTag(std::string_view tag) const { return _gameObject && _gameObject->CompareTag(tag); }

void Component::DestroyNow() {
    if (IsDestroyed()) return;
    Lifecycle::RunDisable(this);
    Lifecycle::RunDestroy(this);
    // OnDestroy or a hook may destroy this component again; the nested call then finishes the job,
    // and going on would release it twice.
    if (IsDestroyed()) return;
    const ObjectHandle self = handle();
    DestroyHooks::Run({&self, 1});
    if (IsDestroyed()) return;
    MarkDestroyed();
    ReleaseHandle();
    if (_gameObject) {
        if (auto owned = _gameObject->DetachComponent(this)) ObjectLifetime::Bury(std::move(owned));
    } else if (auto owned = ObjectLifetime::Release(this)) {
        ObjectLifetime::Bury(std::move(owned));
    }
}

namespace detail {
Component* AttachNewComponent(GameObject& owner, std::unique_ptr<Component> component) {
    return owner.AttachComponent(std::move(component));
}
} // namespace detail

} // namespace engine
