#pragma once

#include <limits>

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class Transform;

// How a body takes part in the simulation. There are no forces here: every
// kind moves only where its transform or MovePosition puts it.
enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };

// Which colliders a query or a cast may report. A switch that is off lets
// everything through on its count, except `useTriggers`: off, triggers are
// left out.
struct ContactFilter2D {
    bool useTriggers = false;
    bool useLayerMask = false;
    int layerMask = ~0;
    bool useDepth = false;
    float minDepth = -std::numeric_limits<float>::infinity();
    float maxDepth = std::numeric_limits<float>::infinity();

    // Lets every collider through, triggers included.
    static ContactFilter2D NoFilter();

    void SetLayerMask(int mask);
    void SetDepth(float min, float max);

    // True when the collider is left out.
    bool Excludes(const Collider2D& collider) const;
};

// One hit of a ray or a shape cast; tests false when nothing was hit.
struct RaycastHit2D {
    Ref<Collider2D> collider;
    Vector2 point;
    Vector2 normal;
    float distance = 0.0f;
    float fraction = 0.0f;  // of the cast's length

    Transform* transform() const;
    Rigidbody2D* rigidbody() const;
    explicit operator bool() const;
};

} // namespace engine
