#include "framework/services/pooling/PoolManager.h"

#include <algorithm>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/scenes/Instantiate.h"
#include "engine/text/Format.h"
#include "framework/kernel/Logg.h"
#include "framework/kernel/TimeUtils.h"
#include "framework/services/ServicesTexts.h"

namespace Kivo {

namespace {

std::string MissingObjectLine(std::string_view groupName, std::string_view prefabName) {
    std::string line(Texts::kPoolObjectMissingPrefix);
    line += groupName;
    line += Texts::kPoolObjectMissingPrefab;
    line += prefabName;
    return line;
}

bool IsGone(const engine::Ref<engine::Object>& instance) { return PoolItemTraits::IsMissing(instance); }

// Group names are short: compared in place, without a call out to memcmp.
bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) return false;
    return true;
}

} // namespace

PoolManager::TemplatePool::TemplatePool(std::string group, engine::Object* templateObject, Pool::FactoryFunc factory,
                                        int size)
    : groupName(std::move(group)),
      prefabName(templateObject ? templateObject->name() : std::string()),
      prefab(templateObject),
      pool(std::move(factory), size) {}

PoolManager::~PoolManager() = default;

// ---- lookups ----

PoolManager::TemplatePool* PoolManager::FindTemplatePool(std::string_view groupName,
                                                          const engine::Object* prefab) const {
    if (!prefab) return nullptr;
    // A game spawns from the same pool many times in a row: the last answer
    // stands while its pool is still registered.
    TemplatePool* last = _lastFound.get();
    if (last && !last->retired && last->prefab.handle() == prefab->handle() && SameName(last->groupName, groupName))
        return last;
    auto group = k_GroupTemplateLookup.find(groupName);
    if (group == k_GroupTemplateLookup.end()) return nullptr;
    auto found = group->second.byTemplate.find(prefab->handle());
    if (found == group->second.byTemplate.end()) return nullptr;
    _lastFound = found->second;
    return found->second.get();
}

bool PoolManager::IsGroupAndTemplateExist(std::string_view groupName, const engine::Object* prefab) const {
    return FindTemplatePool(groupName, prefab) != nullptr;
}

const PoolManager::Pool* PoolManager::FindPool(std::string_view groupName, const engine::Object* prefab) const {
    const TemplatePool* found = FindTemplatePool(groupName, prefab);
    return found ? &found->pool : nullptr;
}

bool PoolManager::HasGroup(std::string_view groupName) const {
    return k_GroupTemplateLookup.find(groupName) != k_GroupTemplateLookup.end();
}

bool PoolManager::IsSpawned(const engine::Object* instance) const {
    return instance && k_InstanceLookup.Find(instance->handle()) != nullptr;
}

engine::Transform* PoolManager::TransformOf(engine::Object* object) {
    engine::GameObject* go = engine::GameObjectOf(object);
    return go ? go->transform() : nullptr;
}

// ---- making pools and copies ----

engine::Ref<engine::Object> PoolManager::InstantiateTemplate(engine::Object* prefab, engine::Transform* parent) {
    if (!prefab) return {};
    // A child of the pool's parent with the template's local pose; a copy
    // keeps the template's active state.
    engine::Cloner::Placement placement;
    placement.parent = parent;
    placement.worldPose = false;
    if (engine::GameObjectOf(prefab)) return engine::Ref<engine::Object>(engine::Cloner::Clone(prefab, placement));
    return {};
}

std::shared_ptr<PoolManager::TemplatePool> PoolManager::WarmPool(std::string_view groupName, engine::Object* prefab,
                                                                 engine::Transform* parent, int size) {
    if (IsGroupAndTemplateExist(groupName, prefab)) {
        std::string line(Texts::kPoolAlreadyCreatedPrefix);
        line += prefab->name();
        line += Texts::kPoolAlreadyCreatedMiddle;
        line += groupName;
        line += Texts::kPoolAlreadyCreatedSuffix;
        Logg::LogError(line);
        return nullptr;
    }
    if (size <= 0) {
        Logg::LogError(Texts::kPoolSizeMustBePositive);
        return nullptr;
    }

    // The factory keeps this parent for every later copy of the pool.
    engine::Ref<engine::Object> prefabRef(prefab);
    engine::Ref<engine::Transform> parentRef(parent);
    Pool::FactoryFunc factory = [prefabRef, parentRef]() {
        return InstantiateTemplate(prefabRef.Get(), parentRef.Get());
    };
    auto made = std::make_shared<TemplatePool>(std::string(groupName), prefab, std::move(factory), size);
    // The handler belongs to the pool, which dies with this module.
    TemplatePool* raw = made.get();
    made->pool.SetMissingItemHandler([this, raw](const engine::Ref<engine::Object>& item, bool wasUsed) {
        OnPooledCopyMissing(*raw, item, wasUsed);
    });

    auto group = k_GroupTemplateLookup.find(groupName);
    if (group == k_GroupTemplateLookup.end())
        group = k_GroupTemplateLookup.emplace(std::string(groupName), GroupPools()).first;
    group->second.pools.push_back(made);
    group->second.byTemplate.emplace(prefab->handle(), made);
    return made;
}

void PoolManager::OnPooledCopyMissing(const TemplatePool& pool, const engine::Ref<engine::Object>& item, bool wasUsed) {
    if (item.IsNull()) return;  // a copy that could not be made was reported when it was made
    const InstanceRecord* found = k_InstanceLookup.Find(item.handle());
    if (found && found->pool == &pool) k_InstanceLookup.Erase(item.handle());
    // A free copy is the one a spawn would have handed out dead.
    if (!wasUsed) Logg::LogError(MissingObjectLine(pool.groupName, pool.prefabName));
}

void PoolManager::Preload(std::string_view groupName, engine::Object* prefab, engine::Transform* parent, int size) {
    if (!prefab) {
        Logg::LogError(std::string(Texts::kPoolTemplateMissingPrefix) + std::string(groupName));
        return;
    }
    WarmPool(groupName, prefab, parent, size);
}

// ---- spawning ----

engine::Object* PoolManager::SpawnObject(std::string_view groupName, engine::Object* prefab, engine::Transform* parent,
                                         int size, bool (*isT)(engine::Object*, engine::GameObject*),
                                         const std::optional<WorldPose>& pose) {
    if (!prefab) {
        Logg::LogError(std::string(Texts::kPoolTemplateMissingPrefix) + std::string(groupName));
        return nullptr;
    }
    SpawnScope scope(*this);
    TemplatePool* pool = FindTemplatePool(groupName, prefab);
    if (!pool) {
        if (size <= 0) {
            Logg::LogError(Texts::kPoolSizeMustBePositive);
            return nullptr;
        }
        pool = WarmPool(groupName, prefab, parent, size).get();  // the group keeps it
        if (!pool) return nullptr;
    }

    // Dead copies are dropped by the probe (with the error line) and another
    // copy is taken or made, so only a copy that cannot be made gives none.
    const Pool::Taken taken = pool->pool.Take();
    const engine::Ref<engine::Object>& item = taken.item;
    engine::Object* instance = item.Get();
    engine::GameObject* go = engine::GameObjectOf(instance);
    if (!instance || PoolItemTraits::IsDying(instance) || !isT(instance, go)) {
        Logg::LogError(MissingObjectLine(groupName, pool->prefabName));
        return nullptr;
    }

    if (go) {
        go->SetActive(true);
        // Callbacks of the activation may have destroyed the copy ...
        instance = item.Get();
        if (!instance) return nullptr;
        if (go->transform()->parent() != parent) {
            go->transform()->SetParent(parent, true);
            instance = item.Get();  // ... and so may those of the move
        }
    }
    // ... or forgotten its pool, which then destroyed the copy as well.
    if (!pool->retired && instance) {
        const auto [entry, inserted] =
            k_InstanceLookup.TryAdd(item.handle(), InstanceRecord{item, pool, ++_nextSequence, taken.slot});
        if (!inserted) Logg::LogWarning(engine::Format(Texts::kPoolAlreadyContainsFormat, instance->ToString()));
    }
    if (instance && go && pose) go->transform()->SetPositionAndRotation(pose->position, pose->rotation);
    return instance;
}

engine::Object* PoolManager::QueryObject(std::string_view groupName, engine::Object* prefab) {
    TemplatePool* pool = FindTemplatePool(groupName, prefab);
    if (!pool) return nullptr;
    return pool->pool.GetItem().Get();
}

// ---- returning ----

void PoolManager::DeactivateInstance(engine::Object* instance) {
    if (engine::GameObject* go = engine::GameObjectOf(instance)) go->SetActive(false);
}

void PoolManager::ForgetDead(const InstanceRecord& record) {
    const InstanceRecord copy = record;  // the record itself goes first
    k_InstanceLookup.Erase(copy.instance.handle());
    copy.pool->pool.RemoveItem(copy.instance);
}

void PoolManager::Despawn(engine::Object* instance) {
    if (!instance) return;
    DespawnRef(engine::Ref<engine::Object>(instance));
}

void PoolManager::DespawnRef(const engine::Ref<engine::Object>& instance) {
    if (instance.IsNull()) return;
    engine::Object* live = instance.Get();
    if (PoolItemTraits::IsDying(live)) {
        // Nothing left to deactivate: only the record (and the dead slot) go.
        if (const InstanceRecord* found = k_InstanceLookup.Find(instance.handle())) ForgetDead(*found);
        return;
    }

    // Deactivation comes first: a callback of it may despawn the instance
    // itself, and this call then finds no record.
    DeactivateInstance(live);
    ReleaseFound(k_InstanceLookup.Find(instance.handle()), instance);
}

void PoolManager::ReleaseFound(InstanceRecord* found, const engine::Ref<engine::Object>& instance) {
    if (!found) {
        if (engine::Object* live = instance.Get())
            Logg::LogWarning(engine::Format(Texts::kPoolNotFoundFormat, live->ToString()));
        return;
    }
    if (IsGone(instance)) {
        ForgetDead(*found);
        return;
    }
    Pool& pool = found->pool->pool;
    const int slot = found->slot;
    k_InstanceLookup.Erase(instance.handle());
    pool.ReleaseItem(instance, slot);
}

void PoolManager::Despawn(engine::Object* instance, float delay, bool unscaleTime) {
    if (!instance) return;
    DespawnLater(engine::Ref<engine::Object>(instance), delay, unscaleTime);
}

void PoolManager::DespawnLater(const engine::Ref<engine::Object>& instance, float delay, bool unscaleTime) {
    if (instance.IsNull()) return;
    // The wait runs on this module and ends with it.
    TimeUtils::DoDelay(
        this, delay,
        // A copy destroyed meanwhile is not deactivated; it only loses its record.
        [this, instance]() { DespawnRef(instance); },
        unscaleTime);
}

std::vector<PoolManager::NoteKey> PoolManager::NoteInstances(const TemplatePool* pool) const {
    std::vector<std::pair<std::uint64_t, engine::ObjectHandle>> found;
    k_InstanceLookup.ForEach([&](engine::ObjectHandle handle, const InstanceRecord& record) {
        if (!pool || record.pool == pool) found.emplace_back(record.sequence, handle);
    });
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<NoteKey> notes;
    notes.reserve(found.size());
    for (const auto& [sequence, handle] : found) notes.push_back(NoteKey{handle, sequence});
    return notes;
}

void PoolManager::ReturnNoted(const NoteKey& note) {
    InstanceRecord* found = k_InstanceLookup.Find(note.handle);
    // Returned (and perhaps spawned again) since the walk noted it: not ours any more.
    if (!found || found->sequence != note.sequence) return;
    const engine::Ref<engine::Object> instance = found->instance;
    if (IsGone(instance)) {
        ForgetDead(*found);
        return;
    }

    DeactivateInstance(instance.Get());
    found = k_InstanceLookup.Find(note.handle);
    // A record of another spawn means its own deactivation returned it.
    if (found && found->sequence != note.sequence) found = nullptr;
    ReleaseFound(found, instance);
}

void PoolManager::DespawnAllInGroup(std::string_view groupName) {
    auto group = k_GroupTemplateLookup.find(groupName);
    if (group == k_GroupTemplateLookup.end()) return;
    // The walk holds its own list: callbacks may add or forget pools.
    const std::vector<std::shared_ptr<TemplatePool>> pools = group->second.pools;
    for (const auto& pool : pools) {
        if (pool->retired) continue;
        for (const NoteKey& note : NoteInstances(pool.get())) ReturnNoted(note);
    }
}

void PoolManager::DespawnAllActive() {
    for (const NoteKey& note : NoteInstances(nullptr)) ReturnNoted(note);
}

// ---- destroying ----

void PoolManager::DropRecordsOf(const std::vector<std::shared_ptr<TemplatePool>>& pools) {
    k_InstanceLookup.EraseIf([&pools](const InstanceRecord& record) {
        for (const auto& pool : pools)
            if (record.pool == pool.get()) return true;
        return false;
    });
}

void PoolManager::Retire(const std::shared_ptr<TemplatePool>& pool) {
    pool->retired = true;
    pool->pool.DestroyAndClean();
    pool->pool.Clear();
    if (_spawnDepth > 0) _retiredInSpawn.push_back(pool);
}

void PoolManager::DestroyAllInGroup(std::string_view groupName) {
    auto group = k_GroupTemplateLookup.find(groupName);
    if (group == k_GroupTemplateLookup.end()) return;
    const std::vector<std::shared_ptr<TemplatePool>> pools = group->second.pools;
    k_GroupTemplateLookup.erase(group);
    for (const auto& pool : pools) Retire(pool);
    DropRecordsOf(pools);
}

void PoolManager::DestroyAllGroups() {
    std::vector<std::shared_ptr<TemplatePool>> pools;
    for (auto& [name, group] : k_GroupTemplateLookup)
        pools.insert(pools.end(), group.pools.begin(), group.pools.end());
    k_GroupTemplateLookup.clear();
    for (const auto& pool : pools) Retire(pool);
    k_InstanceLookup.Clear();
}

void PoolManager::CleanAllDestroyedInPools() {
    std::vector<std::shared_ptr<TemplatePool>> pools;
    for (auto& [name, group] : k_GroupTemplateLookup)
        pools.insert(pools.end(), group.pools.begin(), group.pools.end());
    for (const auto& pool : pools) pool->pool.DestroyAndClean();
    DropRecordsOf(pools);
}

} // namespace Kivo
