/*
 * Ties a collider's enabled life to its registration in the physics world and answers questions
 * about its shape. Point tests and bounds rebuild the shape from the current transform, while a
 * cast first syncs the world so that the other colliders' stored shapes are current too. The cast
 * gathers candidates by box, tests each exactly, sorts the hits and copies out what fits. Casts
 * share one scratch buffer, cleared before and after use.
 */
#include "engine/physics2d/Collider2D.h"

#include <box2d/b2_distance.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "engine/base/RuntimeReset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/physics2d/detail/CastSupport.h"
#include "engine/physics2d/detail/ColliderShape.h"
#include "engine/physics2d/detail/PhysicsWorld.h"
#include "engine/physics2d/detail/TriggerPass.h"

namespace engine {

namespace {

// Reused by casts so a steady step allocates nothing.
std::vector<RaycastHit2D>& CastScratch() {
    static std::vector<RaycastHit2D> hits;
    return hits;
}

const RuntimeResetRegistrar kReset{[] { CastScratch().clear(); }};

// Covers the box at the start and end of a straight move, and so everything between: (0, 0)-(1, 1)
// moved by (3, 0) gives (0, 0)-(4, 1). A diagonal move also covers corners the shape never
// crosses, so candidates still need an exact test.
b2AABB Swept(const b2AABB& box, b2Vec2 translation) {
    b2AABB moved = box;
    moved.lowerBound += translation;
    moved.upperBound += translation;
    b2AABB both;
    both.Combine(box, moved);
    return both;
}

} // namespace

// A copy keeps the settings; it enters the world when it is enabled.
Collider2D::Collider2D(const Collider2D& other)
    : Behaviour(other), _isTrigger(other._isTrigger), _offset(other._offset) {}

void Collider2D::OnEnable() { PhysicsWorld::Register(this); }

void Collider2D::OnDisable() { PhysicsWorld::Unregister(this); }

// Walks up by registered type rather than by dynamic_cast: the sync asks this
// of every collider at every step.
Rigidbody2D* Collider2D::attachedRigidbody() const {
    const TypeInfo& bodyType = Rigidbody2D::StaticType();
    for (const Transform* t = gameObject() ? transform() : nullptr; t; t = t->parent()) {
        // The walk starts at the collider's own object, so a body there wins over one on a parent;
        // whether it is simulated plays no part.
        for (const auto& component : t->gameObject()->components())
            if (component->GetType().IsSubclassOf(bodyType)) return static_cast<Rigidbody2D*>(component.get());
    }
    return nullptr;
}

Bounds Collider2D::bounds() const {
    const Vector3 position = transform()->position();
    ColliderShape shape;
    if (!BuildShape(shape)) return Bounds(position, Vector3::zero);
    // The box of the shape itself, without the polygon's skin.
    const float skin = shape.isCircle ? 0.0f : shape.polygon.m_radius;
    const b2Vec2 lo = shape.aabb.lowerBound + b2Vec2(skin, skin);
    const b2Vec2 hi = shape.aabb.upperBound - b2Vec2(skin, skin);
    Bounds box;
    box.SetMinMax(Vector3(lo.x, lo.y, position.z), Vector3(hi.x, hi.y, position.z));
    return box;
}

bool Collider2D::OverlapPoint(Vector2 point) const {
    if (!std::isfinite(point.x) || !std::isfinite(point.y)) return false;
    if (!PhysicsWorld::Find(this)) return false;
    ColliderShape shape;
    return BuildShape(shape) && shape.TestPoint(point);
}

bool Collider2D::IsTouching(const Collider2D* other) const {
    return other && other != this && TriggerPass::AreTouching(*this, *other);
}

int Collider2D::Cast(Vector2 direction, const ContactFilter2D& filter, std::span<RaycastHit2D> results,
                     float distance) const {
    const std::optional<Vector2> unit = CastSupport::UnitOf(direction);
    if (results.empty() || !unit || !PhysicsWorld::Find(this)) return 0;
    PhysicsWorld::SyncColliders();
    ColliderShape self;
    if (!BuildShape(self)) return 0;
    const float length = CastSupport::LengthFor(distance);
    const b2Vec2 translation = ToB2(*unit * length);
    const Rigidbody2D* ownBody = attachedRigidbody();

    std::vector<RaycastHit2D>& hits = CastScratch();
    hits.clear();
    PhysicsWorld::Query(Swept(self.aabb, translation), [&](PhysicsWorld::Entry& entry) {
        Collider2D* other = entry.collider;
        // Without the null check on the own body, a bodiless collider would skip every other
        // bodiless one.
        if (other == this || (ownBody && other->attachedRigidbody() == ownBody) || filter.Excludes(*other)) return;
        // Overlap is settled before the sweep because b2ShapeCast reports no hit for shapes that
        // overlap at the start.
        if (self.Overlaps(entry.shape)) {
            hits.push_back(RaycastHit2D{Ref<Collider2D>(other), FromB2(self.xf.p), -*unit, 0.0f, 0.0f});
            return;
        }
        // A cast of no length reports overlaps only.
        if (translation.LengthSquared() == 0.0f) return;
        b2ShapeCastInput input;
        // Only proxy B is given a translation, so the moving shape is B and the stationary
        // collider is A.
        input.proxyA.Set(&entry.shape.shape(), 0);
        input.proxyB.Set(&self.shape(), 0);
        input.transformA = entry.shape.xf;
        input.transformB = self.xf;
        input.translationB = translation;
        b2ShapeCastOutput output;
        if (!b2ShapeCast(&output, &input) || output.lambda > 1.0f) return;
        // Lambda is a fraction of the sweep: 0.25 of a length of 8 is a distance of 2.
        hits.push_back(RaycastHit2D{Ref<Collider2D>(other), FromB2(output.point), FromB2(output.normal),
                                    output.lambda * length, output.lambda});
    });
    // Sorting comes before the cut, so a short span keeps the nearest hits.
    CastSupport::SortHits(hits);
    const std::size_t count = std::min(hits.size(), results.size());
    std::copy_n(hits.begin(), count, results.begin());
    hits.clear();
    return static_cast<int>(count);
}

} // namespace engine
