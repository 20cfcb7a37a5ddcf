/*
 * Keeps one entry per registered collider and a broad-phase tree whose nodes carry the entry's
 * slot number. Register and Unregister fill and free slots, SyncColliders rebuilds the entries
 * from their colliders, and queries go from tree node back to entry through that number. A slot
 * does not shift while its collider is registered, which keeps the numbers in the tree right. Step
 * applies queued moves before the sync, so that the trigger pass sees the new positions.
 */
#include "engine/physics2d/detail/PhysicsWorld.h"

#include <memory>
#include <string>

#include "engine/base/Console.h"
#include "engine/base/RuntimeReset.h"
#include "engine/core/FrameHooks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/physics2d/detail/TriggerPass.h"

namespace engine {

namespace {

struct WorldState {
    std::vector<PhysicsWorld::Entry> entries;
    std::vector<int> freeSlots;
    // Held by pointer because b2DynamicTree owns a raw node array: assigning one tree to another
    // in the reset would leave two owners of the same memory.
    std::unique_ptr<b2DynamicTree> tree = std::make_unique<b2DynamicTree>();
    std::vector<Ref<Rigidbody2D>> pendingMoves;
    std::vector<Ref<Rigidbody2D>> movesScratch;
};

WorldState& S() {
    static WorldState state;
    return state;
}

const RuntimeResetRegistrar kReset{[] { S() = WorldState{}; }};

const FrameHookRegistrar kFrameHook{FramePhase::FixedPhysics, [] { PhysicsWorld::Step(); }};

void* SlotTag(int slot) { return reinterpret_cast<void*>(static_cast<std::uintptr_t>(slot)); }

// Sets the proxy to null as well, so a second call leaves the tree alone and a later sync creates
// a new node.
void DropProxy(PhysicsWorld::Entry& entry) {
    if (entry.proxy != b2_nullNode) S().tree->DestroyProxy(entry.proxy);
    entry.proxy = b2_nullNode;
    entry.valid = false;
}

void SyncEntry(PhysicsWorld::Entry& entry, int slot) {
    Collider2D* collider = entry.collider;
    ColliderShape shape;
    if (!collider->BuildShape(shape)) {
        DropProxy(entry);
        if (!entry.warned) {
            entry.warned = true;
            Console::LogWarning(collider->ToString() +
                                    " has no area (a size or scale of 0, or a value that is not a number): it touches "
                                    "nothing and no query finds it",
                                collider);
        }
        return;
    }
    // Having an area again ends the stretch, so losing it later warns once more.
    entry.warned = false;
    // Taken before entry.shape is overwritten. MoveProxy stretches the tree box along it, so a
    // collider that keeps moving the same way needs fewer reinsertions.
    const b2Vec2 displacement = shape.xf.p - entry.shape.xf.p;
    const bool hadProxy = entry.proxy != b2_nullNode;
    entry.shape = shape;
    entry.valid = true;
    if (hadProxy)
        S().tree->MoveProxy(entry.proxy, shape.aabb, displacement);
    else
        entry.proxy = S().tree->CreateProxy(shape.aabb, SlotTag(slot));
    entry.body = collider->attachedRigidbody();
    if (entry.body) entry.body->WarnIfDynamic();
    entry.depth = collider->transform()->position().z;
    entry.layer = collider->gameObject()->layer();
}

} // namespace

b2DynamicTree& PhysicsWorld::tree() { return *S().tree; }
std::vector<PhysicsWorld::Entry>& PhysicsWorld::entries() { return S().entries; }

PhysicsWorld::Entry& PhysicsWorld::EntryOfProxy(int32 proxy) {
    const auto slot = static_cast<std::size_t>(reinterpret_cast<std::uintptr_t>(S().tree->GetUserData(proxy)));
    return S().entries[slot];
}

void PhysicsWorld::Register(Collider2D* collider) {
    if (collider->physicsSlot() >= 0) return;
    WorldState& s = S();
    int slot;
    if (!s.freeSlots.empty()) {
        slot = s.freeSlots.back();
        s.freeSlots.pop_back();
    } else {
        slot = static_cast<int>(s.entries.size());
        s.entries.emplace_back();
    }
    collider->BeginPhysicsLife();
    collider->SetPhysicsSlot(slot);
    // Taken after emplace_back, which may move the whole vector.
    Entry& entry = s.entries[slot];
    entry = Entry{};
    entry.collider = collider;
    entry.id = collider->GetInstanceID();
    entry.life = collider->physicsLife();
    SyncEntry(entry, slot);
}

void PhysicsWorld::Unregister(Collider2D* collider) {
    const int slot = collider->physicsSlot();
    if (slot < 0) return;
    WorldState& s = S();
    // The proxy goes first: the next line wipes its number, and the node would stay in the tree
    // pointing at a free slot.
    DropProxy(s.entries[slot]);
    s.entries[slot] = Entry{};
    s.freeSlots.push_back(slot);
    collider->SetPhysicsSlot(-1);
    TriggerPass::EndContactsOf(*collider);
}

const PhysicsWorld::Entry* PhysicsWorld::Find(const Collider2D* collider) {
    const int slot = collider ? collider->physicsSlot() : -1;
    if (slot < 0) return nullptr;
    const Entry& entry = S().entries[static_cast<std::size_t>(slot)];
    return entry.collider == collider ? &entry : nullptr;
}

void PhysicsWorld::SyncColliders() {
    std::vector<Entry>& all = S().entries;
    for (std::size_t slot = 0; slot < all.size(); ++slot)
        if (all[slot].collider) SyncEntry(all[slot], static_cast<int>(slot));
}

void PhysicsWorld::QueueMove(Rigidbody2D* body) {
    const Ref<Rigidbody2D> ref(body);
    // A body queued twice before a step still gets one ApplyPendingMoves.
    for (const Ref<Rigidbody2D>& queued : S().pendingMoves)
        if (queued == ref) return;
    S().pendingMoves.push_back(ref);
}

void PhysicsWorld::Step() {
    WorldState& s = S();
    s.movesScratch.clear();
    // After the swap, moves queued while these are applied wait in pendingMoves for the next step
    // and cannot disturb the loop.
    s.movesScratch.swap(s.pendingMoves);
    for (const Ref<Rigidbody2D>& ref : s.movesScratch)
        if (Rigidbody2D* body = ref.Get()) body->ApplyPendingMoves();
    SyncColliders();
    TriggerPass::Run();
}

} // namespace engine
