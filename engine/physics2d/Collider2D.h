#pragma once

#include <cstdint>
#include <limits>
#include <span>

#include "engine/core/Behaviour.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vector2.h"
#include "engine/physics2d/Physics2DTypes.h"

namespace engine {

class Rigidbody2D;
struct ColliderShape;

// A 2D shape on an object. Enabled colliders on active objects follow their
// world transforms at each fixed step and meet each other in trigger pairs
// (see Physics2D for the rules); queries find them at any time.
//
// Disabling, deactivating or destroying a collider ends its contacts at once:
// the other side gets its exit at the end of the current trigger pass (at the
// next one when it happened outside a pass), unless this collider is enabled
// again before then; this side gets nothing.
class Collider2D : public Behaviour {
    ENGINE_OBJECT(Collider2D, Behaviour, "engine", 0)

public:
    Collider2D() = default;
    Collider2D(const Collider2D& other);

    bool isTrigger() const { return _isTrigger; }
    void SetIsTrigger(bool value) { _isTrigger = value; }
    Vector2 offset() const { return _offset; }
    void SetOffset(Vector2 value) { _offset = value; }

    // The body that moves this collider: one on its own object or the nearest
    // on a parent; null when there is none.
    Rigidbody2D* attachedRigidbody() const;

    // The world box around the shape where its transform stands now (no
    // skin); an empty box at the object's position for a shape with no area.
    Bounds bounds() const;

    // Whether the world point lies inside the shape (enabled colliders only).
    bool OverlapPoint(Vector2 point) const;
    // Whether the two are in a trigger contact since the last fixed step.
    bool IsTouching(const Collider2D* other) const;

    // Sweeps the shape along `direction` for `distance` and fills `results`
    // with the colliders it meets, nearest first; returns how many it wrote.
    // The collider itself and colliders of its own body are not reported; a
    // collider already overlapping is hit at distance 0.
    int Cast(Vector2 direction, const ContactFilter2D& filter, std::span<RaycastHit2D> results,
             float distance = std::numeric_limits<float>::infinity()) const;

    // Places the shape under the transform as it stands now; false for a
    // shape with no area or a non-finite value.
    virtual bool BuildShape(ColliderShape& out) const = 0;

    // Internal: the physics world's bookkeeping.
    int physicsSlot() const { return _slot; }
    void SetPhysicsSlot(int slot) { _slot = slot; }
    void BeginPhysicsLife() { ++_life; }
    // Counts the times the collider entered the world; a contact or a
    // pending exit remembers the count it was made in.
    std::uint32_t physicsLife() const { return _life; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool _isTrigger = false;
    Vector2 _offset;
    // Run-time only: a copy starts outside the world.
    int _slot = -1;
    std::uint32_t _life = 0;
};

} // namespace engine
