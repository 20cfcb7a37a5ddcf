/*
 * Holds a body's requested moves until the fixed step applies them. MovePosition and MoveRotation
 * store a target and queue the body with the physics world; ApplyPendingMoves later writes both to
 * the transform and forgets them. Until then position and rotation report where the transform
 * still stands.
 */
#include "engine/physics2d/Rigidbody2D.h"

#include <cmath>

#include "engine/base/Console.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics2d/detail/PhysicsWorld.h"

namespace engine {

// A copy keeps the settings; pending moves and the warning stay with the original.
Rigidbody2D::Rigidbody2D(const Rigidbody2D& other)
    : Component(other), _bodyType(other._bodyType), _simulated(other._simulated) {}

Vector2 Rigidbody2D::position() const {
    const Vector3 p = transform()->position();
    return Vector2(p.x, p.y);
}

float Rigidbody2D::rotation() const {
    const Vector3 right = transform()->right();
    // Measures where the right axis points, from -180 to 180 degrees: a right of (0, 1) gives 90.
    return std::atan2(right.y, right.x) * Mathf::Rad2Deg;
}

void Rigidbody2D::MovePosition(Vector2 position) {
    if (!std::isfinite(position.x) || !std::isfinite(position.y)) return;
    _pendingPosition = position;
    PhysicsWorld::QueueMove(this);
}

void Rigidbody2D::MoveRotation(float angleDegrees) {
    if (!std::isfinite(angleDegrees)) return;
    _pendingRotation = angleDegrees;
    PhysicsWorld::QueueMove(this);
}

void Rigidbody2D::ApplyPendingMoves() {
    Transform* t = transform();
    if (_pendingPosition) {
        const float z = t->position().z;
        t->SetPosition(Vector3(_pendingPosition->x, _pendingPosition->y, z));
    }
    // Replaces the whole rotation, so a tilt about x or y is lost.
    if (_pendingRotation) t->SetRotation(Quaternion::Euler(Vector3(0.0f, 0.0f, *_pendingRotation)));
    _pendingPosition.reset();
    _pendingRotation.reset();
}

void Rigidbody2D::WarnIfDynamic() {
    if (_bodyType != RigidbodyType2D::Dynamic || _dynamicWarned) return;
    // Stays set, so switching away from Dynamic and back does not warn again.
    _dynamicWarned = true;
    Console::LogWarning(ToString() + " is Dynamic, but forces are not simulated: it moves like a Kinematic body",
                        this);
}

} // namespace engine
