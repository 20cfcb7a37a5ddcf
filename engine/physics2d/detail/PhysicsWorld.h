#pragma once

#include <box2d/b2_dynamic_tree.h>

#include <cstdint>
#include <vector>

#include "engine/physics2d/detail/ColliderShape.h"

namespace engine {

class Collider2D;
class Rigidbody2D;

// The colliders that are in the world (enabled, on active objects), their
// shapes as of the last sync and the broad-phase tree over them. Queries and
// the trigger pass read it; nothing here calls user code.
class PhysicsWorld {
public:
    struct Entry {
        Collider2D* collider = nullptr;  // null: a free slot
        int id = 0;                       // the collider's instance id
        std::uint32_t life = 0;
        ColliderShape shape;
        bool valid = false;   // the shape has an area; only valid entries have a proxy
        bool warned = false;  // the "no area" warning was given for this stretch
        int proxy = b2_nullNode;
        Rigidbody2D* body = nullptr;  // as of the last sync
        float depth = 0.0f;           // world z
        int layer = 0;
    };

    static void Register(Collider2D* collider);
    // Also ends the collider's contacts (see TriggerPass).
    static void Unregister(Collider2D* collider);

    // Each fixed step: pending body moves, then the sync, then the trigger pass.
    static void Step();
    // Colliders follow their world transforms (queries call it too).
    static void SyncColliders();
    static void QueueMove(Rigidbody2D* body);

    static const Entry* Find(const Collider2D* collider);
    static std::vector<Entry>& entries();

    // Every valid entry whose tree box overlaps `box`.
    template <class F>
    static void Query(const b2AABB& box, F&& visit);
    // Every valid entry whose tree box the segment crosses, as visit(input, entry).
    template <class F>
    static void RayCast(const b2RayCastInput& input, F&& visit);

private:
    static b2DynamicTree& tree();
    static Entry& EntryOfProxy(int32 proxy);
};

template <class F>
void PhysicsWorld::Query(const b2AABB& box, F&& visit) {
    struct Visitor {
        F& visit;
        bool QueryCallback(int32 proxy) {
            Entry& entry = EntryOfProxy(proxy);
            if (entry.collider && entry.valid) visit(entry);
            return true;
        }
    };
    Visitor visitor{visit};
    tree().Query(&visitor, box);
}

template <class F>
void PhysicsWorld::RayCast(const b2RayCastInput& input, F&& visit) {
    struct Visitor {
        F& visit;
        // Keeps the whole segment: every hit is collected, the caller sorts.
        float RayCastCallback(const b2RayCastInput& in, int32 proxy) {
            Entry& entry = EntryOfProxy(proxy);
            if (entry.collider && entry.valid) visit(in, entry);
            return in.maxFraction;
        }
    };
    Visitor visitor{visit};
    tree().RayCast(&visitor, input);
}

} // namespace engine
