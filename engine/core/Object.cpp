/*
 * Gives objects their identity and carries them through death in stages. Construction takes an
 * instance id and a table handle. Destroy queues a Ref, a delayed one moves to the pending list
 * once due, and RunPendingDestroys calls DestroyNow on those still alive. The base DestroyNow runs
 * the hooks, releases the handle and buries memory held through Keep, which FreeBuried deletes
 * after the whole pass. The lists and the id counter have no lock, so one thread must do all of
 * this.
 */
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

// Requests collect in pending while scratch is the batch being walked, so a callback that destroys
// more never grows the vector under iteration; graveyard and freeing split the same way. The
// unique_ptr lists own their objects, the Ref lists do not.
struct LifetimeState {
    std::vector<Ref<Object>> pending;
    std::vector<Ref<Object>> scratch;
    std::vector<DelayedDestroy> delayed;
    std::vector<std::unique_ptr<Object>> graveyard;
    std::vector<std::unique_ptr<Object>> freeing;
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

// The transform an object is, or null; asked of every object destroyed, so
// by the registered type rather than a dynamic_cast.
Transform* AsTransform(Object* object) {
    const TypeInfo& type = object->GetType();
    return type.isComponent && type.IsSubclassOf(Transform::StaticType()) ? static_cast<Transform*>(object) : nullptr;
}

// A destroy pass and the freeing after it walk thousands of objects made one
// after another. Asking for the memory of the ones a few steps ahead (the
// object first, then its list of components, then the components) lets the
// walk find each in cache instead of waiting for it.
template <class ObjectAt>
void PrefetchAhead(size_t i, size_t count, ObjectAt&& objectAt) {
    // The stages lie 4 steps apart because each reads what the one before it fetched. Object 20
    // has its own lines asked for at i = 8, its component array at i = 12 and the components at i
    // = 16.
    constexpr size_t kObjectAhead = 12;
    constexpr size_t kListAhead = 8;
    constexpr size_t kComponentsAhead = 4;
    auto lines = [](const void* p) {
        __builtin_prefetch(p);
        __builtin_prefetch(static_cast<const char*>(p) + 64);
    };
    auto gameObjectAt = [&](size_t at) -> const GameObject* {
        const Object* o = objectAt(at);
        return o && &o->GetType() == &GameObject::StaticType() ? static_cast<const GameObject*>(o) : nullptr;
    };
    if (i + kObjectAhead < count)
        if (const Object* o = objectAt(i + kObjectAhead)) {
            lines(o);
            __builtin_prefetch(reinterpret_cast<const char*>(o) + 128);
        }
    if (i + kListAhead < count)
        if (const GameObject* go = gameObjectAt(i + kListAhead)) __builtin_prefetch(go->components().data());
    if (i + kComponentsAhead < count)
        if (const GameObject* go = gameObjectAt(i + kComponentsAhead))
            for (const auto& c : go->components()) lines(c.get());
}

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
    // A handle that comes back unchanged is still the original's, and binding it would take over
    // the original's slot, so such a copy gets a fresh one. The destroy flags are not copied: a
    // copy of a marked object starts unmarked.
    if (detail::t_activeCloneRemap && detail::t_activeCloneRemap->Remap(reserved) && !(reserved == other._handle)) {
        _handle = reserved;
        ObjectTable::Bind(_handle, this);
    } else {
        _handle = ObjectTable::Allocate(this);
    }
}

Object::~Object() {
    // A destroyed object released its handle when it died; only a live one
    // (torn down by its owner) still holds its slot.
    if (!_destroyed) ReleaseHandle();
}

std::string Object::ToString() const { return name() + " (" + GetType().shortName + ")"; }

void Object::ReleaseHandle() {
    // Only the object the slot resolves to may release it, which makes a second call do nothing.
    if (ObjectTable::Resolve(_handle) == this) ObjectTable::Release(_handle);
}

void Object::MarkDestroyed() {
    _destroyed = true;
    Component::NoteStateChange();
}

void Object::DestroyNow() {
    if (_destroyed) return;
    const ObjectHandle self = _handle;
    // Hooks run while the handle still resolves, so they can look the object up. One of them may
    // destroy this same object, hence the second check of the flag.
    DestroyHooks::Run({&self, 1});
    if (_destroyed) return;
    MarkDestroyed();
    ReleaseHandle();
    // Release yields memory only for objects given to Keep; for others it is null and the memory
    // stays with their owner.
    if (auto owned = ObjectLifetime::Release(this)) ObjectLifetime::Bury(std::move(owned));
}

void Object::Destroy(Object* object, float delay) {
    if (!object || object->_destroyed) return;
    if (auto* t = AsTransform(object)) {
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
    if (auto* t = AsTransform(object)) {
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
        // The mark stays unset until the delay is over, so one object can have several entries and
        // the earliest due wins: Destroy(o, 2) then Destroy(o, 1) in the same frame ends it after
        // about one second of scaled time.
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
        // A delay too short to outlast the frame still waits: an entry made in frame 10 fires in
        // frame 11 at the earliest. Clearing the Ref lets the erase below drop fired entries along
        // with those whose object died.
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
        const size_t count = s.scratch.size();
        for (size_t i = 0; i < count; ++i) {
            PrefetchAhead(i, count, [&](size_t at) { return s.scratch[at].Get(); });
            // Resolved only now because an earlier destroy in this batch may have taken this
            // object with it.
            if (Object* o = s.scratch[i].Get()) o->DestroyNow();
        }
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
    // keep the loop honest). The two lists trade places, keeping their capacity.
    while (!s.graveyard.empty()) {
        s.freeing.swap(s.graveyard);
        const size_t count = s.freeing.size();
        for (size_t i = 0; i < count; ++i) {
            PrefetchAhead(i, count, [&](size_t at) { return s.freeing[at].get(); });
            s.freeing[i].reset();
        }
        s.freeing.clear();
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

// Ends the object's identity without running hooks or burying it; the memory stays with whoever
// holds it.
void ObjectLifetime::Kill(Object& object) {
    object.MarkDestroyed();
    object.ReleaseHandle();
}

// Existing Refs to `from` reach `to` afterwards. `to` gives up its own slot first, since
// overwriting the handle would leave that slot taken, and `from` ends with a null handle because
// the slot is no longer its to release.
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
    // Moved to a local so that a destructor calling Keep or Release does not alter the vector
    // being emptied. All are marked and lose their handles before the first is freed, so a Ref
    // between two of them already tests false in their destructors. No destroy hooks run.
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
