/*
 * Answers ray and overlap queries and keeps the 32-layer collision matrix. A query goes by a
 * filter made from its arguments, syncs the colliders to their transforms, collects hits from the
 * world's candidates and sorts them, so the first hit is the answer when one is wanted. Queries
 * for a single hit borrow one shared buffer and leave it empty, while RaycastAll fills a vector of
 * its own. The matrix, trigger switch and buffer live in one settings object that a runtime reset
 * replaces whole.
 */
#include "engine/physics2d/Physics2D.h"

#include <array>
#include <cmath>
#include <optional>

#include "engine/base/RuntimeReset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/detail/CastSupport.h"
#include "engine/physics2d/detail/ColliderShape.h"
#include "engine/physics2d/detail/PhysicsWorld.h"

namespace engine {

namespace {

struct Settings {
    std::array<int, 32> collisionMasks;
    bool masksRead = false;  // the project's ignored pairs applied
    bool queriesHitTriggers = true;
    std::vector<RaycastHit2D> hits;  // reused by the single-hit queries

    Settings() { collisionMasks.fill(Physics2D::AllLayers); }
};

Settings& S() {
    static Settings settings;
    return settings;
}

// The layer matrix, starting from the project settings' ignored pairs the
// first time it is used after a reset.
std::array<int, 32>& Masks() {
    Settings& settings = S();
    if (!settings.masksRead) {
        settings.masksRead = true;
        for (const auto& [a, b] : ProjectLayers::Current().ignoredCollisions) {
            // Both rows lose a bit, which keeps the matrix symmetric: for the pair (8, 9), layer 8
            // loses bit 9 and layer 9 loses bit 8. The work is unsigned because bit 31 is the sign
            // bit of an int.
            settings.collisionMasks[a] = static_cast<int>(static_cast<unsigned>(settings.collisionMasks[a]) & ~(1u << b));
            settings.collisionMasks[b] = static_cast<int>(static_cast<unsigned>(settings.collisionMasks[b]) & ~(1u << a));
        }
    }
    return settings.collisionMasks;
}

// Replacing the settings also drops masksRead, so the next use of the matrix reads the project's
// pairs again.
const RuntimeResetRegistrar kReset{[] { S() = Settings{}; }};

bool ValidLayer(int layer) { return layer >= 0 && layer < 32; }

bool Finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

b2AABB PointBox(Vector2 point) {
    b2AABB box;
    box.lowerBound = ToB2(point);
    box.upperBound = ToB2(point);
    return box;
}

// Colliders containing the point, as hits at distance 0.
void PointHits(Vector2 point, Vector2 normal, const ContactFilter2D& filter, std::vector<RaycastHit2D>& hits) {
    PhysicsWorld::Query(PointBox(point), [&](PhysicsWorld::Entry& entry) {
        if (filter.Excludes(*entry.collider) || !entry.shape.TestPoint(point)) return;
        hits.push_back(RaycastHit2D{Ref<Collider2D>(entry.collider), point, normal, 0.0f, 0.0f});
    });
}

// Collects the hits of one ray unsorted, leaving the order to the caller. A ray from (0, 0) along
// (0, 3) for 4 has the unit (0, 1) and ends at (0, 4); a hit at fraction 0.5 lies at (0, 2),
// distance 2.
void RayHits(Vector2 origin, Vector2 direction, float distance, const ContactFilter2D& filter,
             std::vector<RaycastHit2D>& hits) {
    hits.clear();
    if (!Finite(origin) || !Finite(direction)) return;
    PhysicsWorld::SyncColliders();
    const float length = CastSupport::LengthFor(distance);
    const std::optional<Vector2> unit = CastSupport::UnitOf(direction);
    b2RayCastInput input;
    input.p1 = ToB2(origin);
    input.p2 = unit ? ToB2(origin + *unit * length) : input.p1;
    input.maxFraction = 1.0f;
    // Rounding can swallow a short ray: near x = 100000000 floats are 8 apart, so a length of 1
    // ends where it began. A missing unit also lands here, which is why the code below can
    // dereference it.
    if ((input.p2 - input.p1).LengthSquared() == 0.0f) {
        // No direction, no length, or too short to leave the origin: a point test.
        PointHits(origin, Vector2::zero, filter, hits);
        return;
    }
    // A ray that starts inside a collider hits it where it starts.
    PointHits(origin, -*unit, filter, hits);
    PhysicsWorld::RayCast(input, [&](const b2RayCastInput& in, PhysicsWorld::Entry& entry) {
        // PointHits has already reported the colliders around the origin, so they are skipped here
        // to appear only once.
        if (filter.Excludes(*entry.collider) || entry.shape.TestPoint(origin)) return;
        b2RayCastOutput output;
        if (!entry.shape.shape().RayCast(&output, in, entry.shape.xf, 0)) return;
        const Vector2 point = FromB2(in.p1 + output.fraction * (in.p2 - in.p1));
        hits.push_back(RaycastHit2D{Ref<Collider2D>(entry.collider), point, FromB2(output.normal),
                                    output.fraction * length, output.fraction});
    });
}

// Sorts the hits and gives the first one's collider, leaving the buffer empty.
Collider2D* TakeFirst(std::vector<RaycastHit2D>& hits) {
    CastSupport::SortHits(hits);
    // The pointer is read before the clear destroys the hit that holds it.
    Collider2D* first = hits.empty() ? nullptr : hits.front().collider.Get();
    hits.clear();
    return first;
}

// Needs a synced world, which its callers see to. With every hit at distance 0, the sort falls
// through to the lowest z and then the lowest instance id.
Collider2D* FirstOverlapping(const ColliderShape& probe, const ContactFilter2D& filter) {
    std::vector<RaycastHit2D>& hits = S().hits;
    hits.clear();
    PhysicsWorld::Query(probe.aabb, [&](PhysicsWorld::Entry& entry) {
        if (filter.Excludes(*entry.collider) || !probe.Overlaps(entry.shape)) return;
        hits.push_back(RaycastHit2D{Ref<Collider2D>(entry.collider), Vector2::zero, Vector2::zero, 0.0f, 0.0f});
    });
    return TakeFirst(hits);
}

} // namespace

bool Physics2D::queriesHitTriggers() { return S().queriesHitTriggers; }
void Physics2D::SetQueriesHitTriggers(bool value) { S().queriesHitTriggers = value; }

// Reads the trigger switch at the time of the call, so a later change does not reach a filter
// already made.
ContactFilter2D Physics2D::QueryFilter(int layerMask, float minDepth, float maxDepth) {
    ContactFilter2D filter;
    filter.useTriggers = queriesHitTriggers();
    filter.SetLayerMask(layerMask);
    filter.SetDepth(minDepth, maxDepth);
    return filter;
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask, float minDepth,
                                float maxDepth) {
    std::vector<RaycastHit2D>& hits = S().hits;
    RayHits(origin, direction, distance, QueryFilter(layerMask, minDepth, maxDepth), hits);
    CastSupport::SortHits(hits);
    RaycastHit2D nearest = hits.empty() ? RaycastHit2D{} : hits.front();
    hits.clear();
    return nearest;
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vector2 origin, Vector2 direction, float distance, int layerMask,
                                                float minDepth, float maxDepth) {
    std::vector<RaycastHit2D> hits;
    RayHits(origin, direction, distance, QueryFilter(layerMask, minDepth, maxDepth), hits);
    CastSupport::SortHits(hits);
    return hits;
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, int layerMask, float minDepth, float maxDepth) {
    if (!Finite(point)) return nullptr;
    PhysicsWorld::SyncColliders();
    std::vector<RaycastHit2D>& hits = S().hits;
    hits.clear();
    PointHits(point, Vector2::zero, QueryFilter(layerMask, minDepth, maxDepth), hits);
    return TakeFirst(hits);
}

Collider2D* Physics2D::OverlapCircle(Vector2 point, float radius, int layerMask, float minDepth, float maxDepth) {
    ColliderShape probe;
    if (!ColliderShape::MakeCircle(point, radius, probe)) return nullptr;
    PhysicsWorld::SyncColliders();
    return FirstOverlapping(probe, QueryFilter(layerMask, minDepth, maxDepth));
}

Collider2D* Physics2D::OverlapBox(Vector2 point, Vector2 size, float angle, int layerMask, float minDepth,
                                  float maxDepth) {
    ColliderShape probe;
    if (!ColliderShape::MakeBox(point, size, angle, probe)) return nullptr;
    PhysicsWorld::SyncColliders();
    return FirstOverlapping(probe, QueryFilter(layerMask, minDepth, maxDepth));
}

// A layer outside 0 to 31 meets nothing.
int Physics2D::GetLayerCollisionMask(int layer) { return ValidLayer(layer) ? Masks()[layer] : 0; }

// Replaces one row of the matrix, then sets or clears this layer's bit in every row. With layer 3
// and a mask of 1 << 5, row 5 gains bit 3 and the other rows lose it.
void Physics2D::SetLayerCollisionMask(int layer, int layerMask) {
    if (!ValidLayer(layer)) return;
    auto& masks = Masks();
    masks[layer] = layerMask;
    // The matrix is symmetric: what this layer no longer meets no longer meets it.
    for (int other = 0; other < 32; ++other) {
        const unsigned bit = 1u << layer;
        if (static_cast<unsigned>(layerMask) & (1u << other))
            masks[other] = static_cast<int>(static_cast<unsigned>(masks[other]) | bit);
        else
            masks[other] = static_cast<int>(static_cast<unsigned>(masks[other]) & ~bit);
    }
}

// Changes the bit in both rows, so either order of arguments gives the same result; a layer paired
// with itself is simply written twice.
void Physics2D::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    if (!ValidLayer(layer1) || !ValidLayer(layer2)) return;
    auto& masks = Masks();
    auto set = [&](int layer, int other) {
        const unsigned bit = 1u << other;
        const auto mask = static_cast<unsigned>(masks[layer]);
        masks[layer] = static_cast<int>(ignore ? mask & ~bit : mask | bit);
    };
    set(layer1, layer2);
    set(layer2, layer1);
}

// One row is enough because the writers here keep the matrix symmetric. An invalid layer counts as
// ignored, in line with its mask of 0.
bool Physics2D::GetIgnoreLayerCollision(int layer1, int layer2) {
    if (!ValidLayer(layer1) || !ValidLayer(layer2)) return true;
    return (static_cast<unsigned>(Masks()[layer1]) & (1u << layer2)) == 0;
}

} // namespace engine
