#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "engine/physics2d/Physics2DTypes.h"

namespace engine {

// Makes the colliders on its object and below it a body: a trigger pair needs
// a simulated body on at least one side. There are no forces: every body moves
// where its transform or MovePosition puts it, so a Dynamic body behaves as a
// Kinematic one (and says so once).
class Rigidbody2D : public Component {
    ENGINE_OBJECT(Rigidbody2D, Component, "engine", 0)

public:
    Rigidbody2D() = default;
    Rigidbody2D(const Rigidbody2D& other);

    RigidbodyType2D bodyType() const { return _bodyType; }
    void SetBodyType(RigidbodyType2D type) { _bodyType = type; }
    // A body that is not simulated pairs with nothing.
    bool simulated() const { return _simulated; }
    void SetSimulated(bool value) { _simulated = value; }

    // The world position and the rotation about z of its transform.
    Vector2 position() const;
    float rotation() const;

    // Move the body at the next fixed step (z kept, angle in degrees).
    void MovePosition(Vector2 position);
    void MoveRotation(float angleDegrees);

    // Internal: the fixed step applies the pending moves.
    void ApplyPendingMoves();
    // Internal: the one warning a Dynamic body gives.
    void WarnIfDynamic();

private:
    RigidbodyType2D _bodyType = RigidbodyType2D::Dynamic;
    bool _simulated = true;
    // Run-time only: a copy starts with no pending move and no warning given.
    std::optional<Vector2> _pendingPosition;
    std::optional<float> _pendingRotation;
    bool _dynamicWarned = false;
};

} // namespace engine
