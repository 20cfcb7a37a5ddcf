#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "framework/kernel/GameFrameworkComponent.h"
#include "framework/services/pooling/ObjectPool.h"
#include "framework/services/pooling/SpawnedInstances.h"

namespace Kivo {

// Reusable copies of templates, grouped by a group name with one pool per
// template inside a group. A template is a scene object or a component of one
// (a prefab's prototype from engine::Resources, or a live object built at run
// time); an instance is a copy of the template's whole scene object, and for a
// component template the copy's matching component.
//
// Spawn hands out an instance, active, under the given parent and posed;
// Despawn deactivates it and returns it to its pool. A copy destroyed behind
// the module's back is dropped from its pool (with an error line) the next
// time a spawn meets it, and another copy is taken or made in its place.
class PoolManager : public GameFrameworkComponent {
    ENGINE_OBJECT(PoolManager, GameFrameworkComponent, "Kivo", 0)

public:
    using Pool = ObjectPool<engine::Ref<engine::Object>>;

    PoolManager() = default;
    // Pools are run-time state: a copy starts with none.
    PoolManager(const PoolManager& other) : GameFrameworkComponent(other) {}
    ~PoolManager() override;

    void OnInit() override {}

    // ---- spawning: T is a scene object or a component class ----

    // At the world origin with identity rotation, under `parent` (none: the
    // scene root). A new pool starts with one copy.
    template <class T>
    T* Spawn(std::string_view groupName, T* prefab, engine::Transform* parent = nullptr) {
        return SpawnAs(groupName, prefab, parent, 1, WorldPose{});
    }
    // At the world position and rotation of `transform` (none: the origin).
    template <class T>
    T* Spawn(std::string_view groupName, T* prefab, engine::Transform* parent, engine::Transform* transform) {
        if (!transform) return Spawn(groupName, prefab, parent);
        T* instance = Spawn<T>(groupName, prefab, parent, 1);
        if (!instance) return nullptr;
        // Read once the instance is out: its activation may have moved `transform`.
        if (engine::Transform* t = TransformOf(instance))
            t->SetPositionAndRotation(transform->position(), transform->rotation());
        return instance;
    }
    template <class T>
    T* Spawn(std::string_view groupName, T* prefab, engine::Transform* parent, engine::Vector3 position) {
        return SpawnAs(groupName, prefab, parent, 1, WorldPose{position, engine::Quaternion()});
    }
    template <class T>
    T* Spawn(std::string_view groupName, T* prefab, engine::Transform* parent, engine::Vector3 position,
             engine::Quaternion rotation) {
        return SpawnAs(groupName, prefab, parent, 1, WorldPose{position, rotation});
    }
    // A new pool starts with `size` copies (ignored when the pool exists); the
    // instance keeps its world pose through the re-parenting.
    template <class T>
    T* Spawn(std::string_view groupName, T* prefab, engine::Transform* parent, int size) {
        return SpawnAs<T>(groupName, prefab, parent, size, std::nullopt);
    }

    // Creates the (group, template) pool with `size` copies now.
    void Preload(std::string_view groupName, engine::Object* prefab, engine::Transform* parent, int size);

    // The pool's next item, taken but neither activated, re-parented nor
    // recorded (so Despawn does not return it); none when the pool is absent.
    template <class T>
    T* Query(std::string_view groupName, T* prefab) {
        return dynamic_cast<T*>(QueryObject(groupName, prefab));
    }

    // ---- returning ----

    // Deactivates the instance and returns it to its pool. An instance no
    // pool handed out stays deactivated, with a warning. An instance that is
    // already destroyed only loses its record.
    void Despawn(engine::Object* instance);
    template <class T>
    void Despawn(const engine::Ref<T>& instance) {
        DespawnRef(engine::Ref<engine::Object>(instance));
    }
    // The same after `delay` seconds of scaled time (real time when
    // unscaleTime); an instance destroyed meanwhile is left alone.
    void Despawn(engine::Object* instance, float delay, bool unscaleTime = false);
    template <class T>
    void Despawn(const engine::Ref<T>& instance, float delay, bool unscaleTime = false) {
        DespawnLater(engine::Ref<engine::Object>(instance), delay, unscaleTime);
    }

    // Returns every taken instance of the group's pools, pool by pool, each
    // pool's instances in the order they were spawned.
    void DespawnAllInGroup(std::string_view groupName);
    // Returns every taken instance of every pool, in the order they were spawned.
    void DespawnAllActive();

    // ---- destroying ----

    // Destroys every copy of the group's pools, taken or free, and forgets the group.
    void DestroyAllInGroup(std::string_view groupName);
    void DestroyAllGroups();
    // Destroys every copy of every pool and empties the pools; groups and
    // pools stay registered.
    void CleanAllDestroyedInPools();

    bool HasGroup(std::string_view groupName) const;

    // ---- inspection ----

    // The pool of a (group, template) pair; null when absent.
    const Pool* FindPool(std::string_view groupName, const engine::Object* prefab) const;
    // Instances handed out by Spawn and not yet returned.
    size_t CountActiveInstances() const { return k_InstanceLookup.size(); }
    bool IsSpawned(const engine::Object* instance) const;

private:
    // One template's pool with what its error lines name.
    struct TemplatePool {
        TemplatePool(std::string group, engine::Object* prefab, Pool::FactoryFunc factory, int size);

        std::string groupName;
        std::string prefabName;
        engine::Ref<engine::Object> prefab;
        Pool pool;
        // Set once the group forgot this pool; work in progress checks it.
        bool retired = false;
    };

    struct GroupPools {
        // In creation order, so group operations walk the pools predictably.
        std::vector<std::shared_ptr<TemplatePool>> pools;
        std::unordered_map<engine::ObjectHandle, std::shared_ptr<TemplatePool>> byTemplate;
    };

    struct InstanceRecord {
        engine::Ref<engine::Object> instance;
        TemplatePool* pool = nullptr;
        // Spawn order: walks return instances in it, and a record replaced
        // meanwhile (returned, then spawned again) is told from the one a walk
        // noted.
        std::uint64_t sequence = 0;
        // Where the pool had the instance when it was taken: the return tries
        // that slot first.
        int slot = -1;
    };

    struct NoteKey {
        engine::ObjectHandle handle;
        std::uint64_t sequence = 0;
    };

    struct GroupHash {
        using is_transparent = void;
        size_t operator()(std::string_view text) const noexcept { return std::hash<std::string_view>{}(text); }
    };

    // Whether an instance (with its scene object, found already) is a T.
    template <class T>
    static bool IsA(engine::Object* object, engine::GameObject* sceneObject) {
        if constexpr (std::is_same_v<T, engine::GameObject>)
            return object && object == sceneObject;  // a final class: only itself is its scene object
        else
            return dynamic_cast<T*>(object) != nullptr;
    }

    // Where a spawn puts its instance, in world space.
    struct WorldPose {
        engine::Vector3 position;
        engine::Quaternion rotation;
    };

    template <class T>
    T* SpawnAs(std::string_view groupName, T* prefab, engine::Transform* parent, int size,
               const std::optional<WorldPose>& pose) {
        static_assert(std::is_base_of_v<engine::Object, T>, "pools hold engine objects");
        return static_cast<T*>(SpawnObject(groupName, prefab, parent, size, &IsA<T>, pose));
    }

    // Takes an instance, activates it, moves it under `parent` and records it,
    // then poses it when given a pose.
    engine::Object* SpawnObject(std::string_view groupName, engine::Object* prefab, engine::Transform* parent,
                                int size, bool (*isT)(engine::Object*, engine::GameObject*),
                                const std::optional<WorldPose>& pose);
    engine::Object* QueryObject(std::string_view groupName, engine::Object* prefab);
    void DespawnRef(const engine::Ref<engine::Object>& instance);
    void DespawnLater(const engine::Ref<engine::Object>& instance, float delay, bool unscaleTime);

    // The (group, template) pool; null when absent. The group owns it: a
    // caller that runs callbacks keeps it through a SpawnScope.
    TemplatePool* FindTemplatePool(std::string_view groupName, const engine::Object* prefab) const;
    bool IsGroupAndTemplateExist(std::string_view groupName, const engine::Object* prefab) const;
    std::shared_ptr<TemplatePool> WarmPool(std::string_view groupName, engine::Object* prefab,
                                           engine::Transform* parent, int size);
    static engine::Ref<engine::Object> InstantiateTemplate(engine::Object* prefab, engine::Transform* parent);
    static void DeactivateInstance(engine::Object* instance);
    static engine::Transform* TransformOf(engine::Object* object);

    // A slot dropped by a probe because its copy died.
    void OnPooledCopyMissing(const TemplatePool& pool, const engine::Ref<engine::Object>& item, bool wasUsed);
    // Returns one noted instance of a walk: skipped when its record went
    // meanwhile; warns when its own deactivation returned it already.
    void ReturnNoted(const NoteKey& note);
    // The end of both release paths, after the instance was deactivated:
    // `found` is its record, or null when its own deactivation returned it
    // already (a warning). A copy that died meanwhile only loses its record.
    void ReleaseFound(InstanceRecord* found, const engine::Ref<engine::Object>& instance);
    // Drops the record and the pool slot of an instance that is already gone.
    void ForgetDead(const InstanceRecord& record);
    void DropRecordsOf(const std::vector<std::shared_ptr<TemplatePool>>& pools);
    // Destroys a pool's copies and marks it forgotten; a spawn in progress
    // keeps it alive until it is done.
    void Retire(const std::shared_ptr<TemplatePool>& pool);

    // While a spawn runs (its activation runs callbacks that may forget
    // groups), the pools it forgets stay alive.
    class SpawnScope {
    public:
        explicit SpawnScope(PoolManager& manager) : _manager(manager) { ++_manager._spawnDepth; }
        ~SpawnScope() {
            if (--_manager._spawnDepth == 0) _manager._retiredInSpawn.clear();
        }
        SpawnScope(const SpawnScope&) = delete;
        SpawnScope& operator=(const SpawnScope&) = delete;

    private:
        PoolManager& _manager;
    };
    std::vector<NoteKey> NoteInstances(const TemplatePool* pool) const;

    std::unordered_map<std::string, GroupPools, GroupHash, std::equal_to<>> k_GroupTemplateLookup;
    SpawnedInstances<InstanceRecord> k_InstanceLookup;
    std::uint64_t _nextSequence = 0;
    // The pool the last look-up found (a cache: retired pools never match).
    mutable std::shared_ptr<TemplatePool> _lastFound;
    int _spawnDepth = 0;
    std::vector<std::shared_ptr<TemplatePool>> _retiredInSpawn;
};

} // namespace Kivo
