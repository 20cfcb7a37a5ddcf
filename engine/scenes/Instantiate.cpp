#include "engine/scenes/Instantiate.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Console.h"
#include "engine/core/GameObject.h"
#include "engine/core/detail/Lifecycle.h"
#include "engine/core/detail/ObjectTable.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

// Original handle -> the handle reserved for its copy. Every object and
// component copied, and every Ref copied along, asks it once, so the lookup
// is an open-addressed table on the slot index (at most half full). A handle
// of the original that is not in the map (something outside the copied
// subtree) is left alone.
class HandleMap final : public detail::CloneRemap {
public:
    void Clear() { _entries.clear(); }
    void Add(ObjectHandle original) { _entries.push_back({original, ObjectTable::Reserve()}); }
    // Builds the lookup table once every original is added.
    void Seal() {
        _bits = 4;
        while ((size_t{1} << _bits) < _entries.size() * 2) ++_bits;
        _mask = (1u << _bits) - 1;
        _table.assign(size_t{1} << _bits, kEmpty);
        for (size_t i = 0; i < _entries.size(); ++i) {
            uint32_t at = Home(_entries[i].original.index);
            while (_table[at] != kEmpty) at = (at + 1) & _mask;
            _table[at] = static_cast<uint32_t>(i);
        }
    }
    bool Remap(ObjectHandle& handle) const override {
        const Entry* e = FindEntry(handle);
        if (!e) return false;
        handle = e->copy;
        return true;
    }
    ObjectHandle CopyOf(ObjectHandle original) const {
        const Entry* e = FindEntry(original);
        return e ? e->copy : ObjectHandle{};
    }
    // Slots reserved for objects that were not copied after all (components
    // without a copy function): released, so Refs to them in the copy read as
    // missing instead of pointing back into the original. `copied` objects
    // took theirs; when that is all of them there is nothing to look for.
    void ReleaseUnbound(size_t copied) const {
        if (copied == _entries.size()) return;
        for (const Entry& e : _entries)
            if (!ObjectTable::Resolve(e.copy)) ObjectTable::Release(e.copy);
    }

private:
    static constexpr uint32_t kEmpty = ~0u;
    struct Entry {
        ObjectHandle original;
        ObjectHandle copy;
    };
    // Fibonacci hashing: the top bits of the product spread neighbouring slots apart.
    uint32_t Home(uint32_t index) const { return (index * 0x9E3779B1u) >> (32 - _bits); }
    const Entry* FindEntry(ObjectHandle handle) const {
        for (uint32_t at = Home(handle.index);; at = (at + 1) & _mask) {
            const uint32_t i = _table[at];
            if (i == kEmpty) return nullptr;
            if (_entries[i].original == handle) return &_entries[i];
        }
    }
    std::vector<Entry> _entries;
    std::vector<uint32_t> _table;
    uint32_t _bits = 4;
    uint32_t _mask = 0;
};

// Installs the remap for the duration of the copy constructors.
class RemapScope {
public:
    explicit RemapScope(const detail::CloneRemap* remap) : _previous(detail::t_activeCloneRemap) {
        detail::t_activeCloneRemap = remap;
    }
    ~RemapScope() { detail::t_activeCloneRemap = _previous; }
    RemapScope(const RemapScope&) = delete;
    RemapScope& operator=(const RemapScope&) = delete;

private:
    const detail::CloneRemap* _previous;
};

// What one copy works in: kept between copies so a steady stream of them
// does not reach the heap. A copy's wake may copy again, so each level of
// nesting has its own.
struct CloneScratch {
    std::vector<const GameObject*> sources;
    std::vector<int> parents;
    HandleMap map;
    std::vector<std::unique_ptr<GameObject>> copies;
    std::vector<GameObject*> raw;

    void Clear() {
        sources.clear();
        parents.clear();
        map.Clear();
        copies.clear();
        raw.clear();
    }
};

class ScratchLease {
public:
    ScratchLease() {
        if (t_depth == t_scratch.size()) t_scratch.push_back(std::make_unique<CloneScratch>());
        _scratch = t_scratch[t_depth++].get();
        _scratch->Clear();
    }
    ~ScratchLease() {
        _scratch->Clear();
        --t_depth;
    }
    ScratchLease(const ScratchLease&) = delete;
    ScratchLease& operator=(const ScratchLease&) = delete;
    CloneScratch& operator*() { return *_scratch; }

private:
    static inline thread_local std::vector<std::unique_ptr<CloneScratch>> t_scratch;
    static inline thread_local size_t t_depth = 0;
    CloneScratch* _scratch;
};

void CollectLive(const GameObject* root, std::vector<const GameObject*>& out, std::vector<int>& parents, int parent) {
    const int self = static_cast<int>(out.size());
    out.push_back(root);
    parents.push_back(parent);
    const Transform* t = root->transform();
    for (int i = 0; i < t->childCount(); ++i) {
        const GameObject* child = t->GetChild(i)->gameObject();
        if (!child->IsDestroyed()) CollectLive(child, out, parents, self);
    }
}

} // namespace

Object* Cloner::Clone(const Object* original, const Placement& placement) {
    if (!original) {
        Console::LogError("The object to instantiate is null.");
        return nullptr;
    }
    if (original->IsDestroyed()) {
        Console::LogError("Can't instantiate '" + original->name() + "': it has been destroyed.");
        return nullptr;
    }
    const GameObject* sourceRoot = dynamic_cast<const GameObject*>(original);
    if (!sourceRoot)
        if (const auto* component = dynamic_cast<const Component*>(original)) sourceRoot = component->gameObject();
    if (!sourceRoot) {
        Console::LogError("Can't instantiate '" + original->ToString() + "': only game objects and components can be copied.",
                          original);
        return nullptr;
    }
    if (placement.parent && (placement.parent->IsDestroyed() || !placement.parent->gameObject())) {
        Console::LogError("Can't instantiate '" + original->name() + "' under a parent that has been destroyed.", original);
        return nullptr;
    }

    // The original tree, parents before children, and a handle reserved for
    // every object and component of the copy.
    ScratchLease lease;
    CloneScratch& scratch = *lease;
    std::vector<const GameObject*>& sources = scratch.sources;
    std::vector<int>& parents = scratch.parents;
    CollectLive(sourceRoot, sources, parents, -1);
    HandleMap& map = scratch.map;
    for (const GameObject* go : sources) {
        map.Add(go->handle());
        for (const auto& c : go->components())
            if (!c->IsDestroyed()) map.Add(c->handle());
    }
    map.Seal();

    // Copy every object and component with the remap installed: each copy
    // takes its reserved handle and every Ref copied along is redirected.
    std::vector<std::unique_ptr<GameObject>>& copies = scratch.copies;
    copies.reserve(sources.size());
    size_t copied = 0;  // objects and components that took their reserved handle
    {
        RemapScope scope(&map);
        for (const GameObject* source : sources) {
            std::unique_ptr<GameObject> copy(new GameObject(*source));
            copy->_components.reserve(source->components().size());
            const Transform* sourceTransform = source->transform();
            const TypeInfo& transformType = sourceTransform->GetType();
            std::unique_ptr<Component> transform = transformType.copy ? transformType.copy(*sourceTransform)
                                                                      : std::make_unique<Transform>(*sourceTransform);
            copy->_transform = static_cast<Transform*>(copy->AttachComponent(std::move(transform), false));
            copied += 2;
            copy->_transform->OwnedChildren().reserve(static_cast<size_t>(sourceTransform->childCount()));
            for (const auto& c : source->components()) {
                if (c.get() == sourceTransform || c->IsDestroyed()) continue;
                const TypeInfo& type = c->GetType();
                if (!type.copy) {
                    Console::LogError("Instantiate: the " + type.shortName + " on '" + source->name() +
                                          "' can't be copied (its class has no copy constructor); the copy goes without it.",
                                      c.get());
                    continue;
                }
                try {
                    copy->AttachComponent(type.copy(*c), false);
                    ++copied;
                } catch (const std::exception& error) {
                    Console::LogException(error, c.get());
                }
            }
            copies.push_back(std::move(copy));
        }
    }
    map.ReleaseUnbound(copied);

    // Link the hierarchy (outside the remap: layout hooks run here), in the
    // original sibling order.
    std::vector<GameObject*>& raw = scratch.raw;
    for (const auto& copy : copies) raw.push_back(copy.get());
    for (size_t i = 1; i < copies.size(); ++i) raw[parents[i]]->transform()->AdoptChild(std::move(copies[i]));

    GameObject* root = raw[0];
    root->SetName(sourceRoot->name() + "(Clone)");
    const Vector3 worldPosition = placement.hasPose ? placement.position : sourceRoot->transform()->position();
    const Quaternion worldRotation = placement.hasPose ? placement.rotation : sourceRoot->transform()->rotation();
    if (placement.parent)
        placement.parent->AdoptChild(std::move(copies[0]));
    else
        SceneRegistry::AddRoot(SceneRegistry::CreationScene(), std::move(copies[0]));
    // A root copy of a root original already has its world pose.
    const bool moved = placement.parent || sourceRoot->transform()->parent();
    if (placement.hasPose || (placement.worldPose && moved))
        root->transform()->SetPositionAndRotation(worldPosition, worldRotation);

    // Wake the copy as one tree (nothing wakes in a dormant scene or under an
    // inactive parent; it wakes when it becomes active). Activating the whole
    // tree at once is a batch of its own: sorted by execution order and
    // creation, each OnEnable right after its Awake; inside an open batch (a
    // scene being built) the copy joins that batch.
    const ObjectHandle result = map.CopyOf(original->handle());
    if (root->activeInHierarchy()) Lifecycle::ActivateTree(root);
    return ObjectTable::Resolve(result);
}

} // namespace engine
