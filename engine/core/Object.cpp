#include "engine/core/Object.h"

#include <algorithm>
#include <vector>

#include "engine/base/Console.h"
#include "engine/core/DestroyHooks.h"
#include "engine/core/GameObject.h"
#include "engine/core/detail/ObjectLifetime.h"
#include "engine/core/Ref.h"
#include "engine/core/detail/RoutineScheduler.h"
#include "engine/base/RuntimeReset.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

int g_nextInstanceId = 0;

struct DelayedDestroy {
    Ref<Object> object;
    int64_t deadline;
    int frame;
};

struct LifetimeState {
    std::vector<Ref<Object>> pending;
    std::vector<Ref<Object>> scratch;
    std::vector<DelayedDestroy> delayed;
    std::vector<std::unique_ptr<Object>> graveyard;
    std::vector<std::unique_ptr<Object>> kept;
};

LifetimeState& L() {
    static LifetimeState state;
    return state;
}

const RuntimeResetRegistrar kReset{[] { ObjectLifetime::Reset(); }};

std::string ContextText(const Object* object) { return object ? object->ToString() : std::string(); }

const bool kFormatterInstalled = [] {
    Console::SetContextFormatter(&ContextText);
    return true;
}();

} // namespace

const TypeInfo& Object::StaticType() {
    static const TypeInfo& info = [] () -> const TypeInfo& {
        TypeInfo& t = TypeRegistry::Register(typeid(Object), "Object", "engine");
        return t;
    }();
    return info;
}

const TypeInfo& Object::GetType() const { return StaticType(); }

Object::Object() : _instanceId(++g_nextInstanceId) { _handle = ObjectTable::Allocate(this); }

Object::Object(std::string name) : Object() { _name = std::move(name); }

Object::Object(const Object& other) : _name(other._name), _instanceId(++g_nextInstanceId) {
    ObjectHandle reserved = other._handle;
    if (detail::t_activeCloneRemap && detail::t_activeCloneRemap->Remap(reserved) && !(reserved == other._handle)) {
        _handle = reserved;
        ObjectTable::Bind(_handle, this);
    } else {
        _handle = ObjectTable::Allocate(this);
    }
}

Object::~Object() {
    if (ObjectTable::Resolve(_handle) == this) ObjectTable::Release(_handle);
}

std::string Object::ToString() const { return name() + " (" + GetType().shortName + ")"; }

void Object::ReleaseHandle() {
    if (ObjectTable::Resolve(_handle) == this) ObjectTable::Release(_handle);
}

void Object::MarkDestroyed() {
    _destroyed = true;
    Component::NoteStateChange();
}

void Object::DestroyNow() {
    if (_destroyed) return;
    const ObjectHandle self = _handle;
    DestroyHooks::Run({&self, 1});
    if (_destroyed) return;
    MarkDestroyed();
    ReleaseHandle();
    if (auto owned = ObjectLifetime::Release(this)) ObjectLifetime::Bury(std::move(owned));
}

void Object::Destroy(Object* object, float delay) {
    if (!object || object->_destroyed) return;
    if (auto* t = dynamic_cast<Transform*>(object)) {
        Console::LogError("Can't destroy Transform component of '" + t->name() +
                              "'. If you want to destroy the game object, please call 'Destroy' on the game "
                              "object instead. Destroying the transform component is not allowed.",
                          object);
        return;
    }
    ObjectLifetime::MarkForDestroy(object, delay);
}

void Object::DestroyImmediate(Object* object) {
    if (!object || object->_destroyed) return;
    if (auto* t = dynamic_cast<Transform*>(object)) {
        Console::LogError("Destroying the transform component of '" + t->name() + "' is not allowed.", object);
        return;
    }
    object->_markedForDestroy = true;
    object->DestroyNow();
}

void Object::DontDestroyOnLoad(Object* object) {
    if (!object) return;
    GameObject* go = dynamic_cast<GameObject*>(object);
    if (!go)
        if (auto* c = dynamic_cast<Component*>(object)) go = c->gameObject();
    if (!go) return;
    if (go->transform()->parent()) {
        Console::LogWarning("DontDestroyOnLoad only works for root GameObjects or components on root GameObjects.",
                            go);
        return;
    }
    SceneRegistry::MoveRoot(go, SceneRegistry::PersistentScene());
}

// ---- ObjectLifetime ----

void ObjectLifetime::MarkForDestroy(Object* object, float delay) {
    LifetimeState& s = L();
    if (delay > 0.0f) {
        s.delayed.push_back({Ref<Object>(object), Time::ScaledTicks() + Time::SecondsToTicks(delay), Time::frameCount()});
        return;
    }
    if (object->_markedForDestroy) return;
    object->_markedForDestroy = true;
    s.pending.emplace_back(object);
}

void ObjectLifetime::RunDueDelayedDestroys() {
    LifetimeState& s = L();
    if (s.delayed.empty()) return;
    const size_t count = s.delayed.size();
    for (size_t i = 0; i < count; ++i) {
        DelayedDestroy& d = s.delayed[i];
        Object* o = d.object.Get();
        if (!o) continue;
        if (Time::ScaledTicks() >= d.deadline && Time::frameCount() > d.frame) {
            d.object = nullptr;
            MarkForDestroy(o, 0.0f);
        }
    }
    std::erase_if(s.delayed, [](const DelayedDestroy& d) { return !d.object; });
}

bool ObjectLifetime::HasPending() { return !L().pending.empty(); }

void ObjectLifetime::RunPendingDestroys() {
    LifetimeState& s = L();
    // Destroy callbacks may destroy more: loop until nothing is pending.
    SceneRegistry::DeferRootRemovals();
    while (!s.pending.empty()) {
        s.scratch.clear();
        s.scratch.swap(s.pending);
        for (auto& ref : s.scratch)
            if (Object* o = ref.Get()) o->DestroyNow();
    }
    SceneRegistry::EndDeferredRootRemovals();
    s.scratch.clear();
    RoutineScheduler::PurgeDead();
    FreeBuried();
}

void ObjectLifetime::Bury(std::unique_ptr<Object> object) {
    if (object) L().graveyard.push_back(std::move(object));
}

void ObjectLifetime::FreeBuried() {
    LifetimeState& s = L();
    // Freeing can bury more (a dead object's destructor never does today, but
    // keep the loop honest).
    while (!s.graveyard.empty()) {
        std::vector<std::unique_ptr<Object>> dead;
        dead.swap(s.graveyard);
        dead.clear();
    }
}

Object* ObjectLifetime::Keep(std::unique_ptr<Object> object) {
    Object* raw = object.get();
    if (object) L().kept.push_back(std::move(object));
    return raw;
}

std::unique_ptr<Object> ObjectLifetime::Release(Object* object) {
    auto& kept = L().kept;
    auto it = std::find_if(kept.begin(), kept.end(), [&](const auto& o) { return o.get() == object; });
    if (it == kept.end()) return nullptr;
    std::unique_ptr<Object> owned = std::move(*it);
    kept.erase(it);
    return owned;
}

void ObjectLifetime::Kill(Object& object) {
    object.MarkDestroyed();
    object.ReleaseHandle();
}

void ObjectLifetime::TakeOverIdentity(Object& from, Object& to) {
    to.ReleaseHandle();
    to._handle = from._handle;
    to._instanceId = from._instanceId;
    ObjectTable::Rebind(to._handle, &to);
    from._handle = {};
}

void ObjectLifetime::Reset() {
    LifetimeState& s = L();
    s.pending.clear();
    s.scratch.clear();
    s.delayed.clear();
    std::vector<std::unique_ptr<Object>> kept;
    kept.swap(s.kept);
    for (auto& o : kept) {
        o->MarkDestroyed();
        o->ReleaseHandle();
    }
    kept.clear();
    FreeBuried();
}

} // namespace engine
