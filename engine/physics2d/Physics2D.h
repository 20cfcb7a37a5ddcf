#pragma once

#include <limits>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/physics2d/Physics2DTypes.h"

namespace engine {

class Collider2D;

// 2D physics without forces: colliders that follow their transforms, trigger
// contacts and queries, on the collision routines of the physics library.
//
// - In the world: every enabled collider on an active object. Each fixed step
//   (none while the time scale is 0) applies the bodies' pending moves, brings
//   every collider to its world transform (parents, rotation about z, lossy
//   scale) and runs the trigger pass.
// - A trigger pair: at least one collider is a trigger, at least one has a
//   simulated Rigidbody2D (its own or a parent's), their layers collide in the
//   matrix below and the shapes overlap. Enter in its first step, stay in every
//   later one, exit in the first step without it; each goes to every enabled
//   behaviour on the collider's object and on its body's object, Start first.
// - Callbacks come from a snapshot taken after the pass: what they change counts
//   from the next step. A collider that leaves the world ends its contacts at
//   once (see Collider2D).
// - A collider with no area (a size or scale of 0, a value that is not a
//   number) warns once and takes part in nothing until it has one again.
//
// Queries see every collider where its transform stands at the time of the call.
class Physics2D {
public:
    static constexpr int IgnoreRaycastLayer = 1 << 2;
    static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;
    static constexpr int AllLayers = ~0;
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // Whether queries report triggers (on by default).
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool value);

    // The nearest collider the ray meets; a zero direction (or a length of 0)
    // tests the point at the origin. A ray that starts inside a collider hits
    // it at distance 0. Depth is the collider's world z.
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = kInfinity,
                                int layerMask = DefaultRaycastLayers, float minDepth = -kInfinity,
                                float maxDepth = kInfinity);
    // Every collider the ray meets, nearest first.
    static std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction, float distance = kInfinity,
                                                int layerMask = DefaultRaycastLayers, float minDepth = -kInfinity,
                                                float maxDepth = kInfinity);

    // A collider under the point, circle or box (angle in degrees); of several,
    // the one with the lowest z.
    static Collider2D* OverlapPoint(Vector2 point, int layerMask = DefaultRaycastLayers,
                                    float minDepth = -kInfinity, float maxDepth = kInfinity);
    static Collider2D* OverlapCircle(Vector2 point, float radius, int layerMask = DefaultRaycastLayers,
                                     float minDepth = -kInfinity, float maxDepth = kInfinity);
    static Collider2D* OverlapBox(Vector2 point, Vector2 size, float angle, int layerMask = DefaultRaycastLayers,
                                  float minDepth = -kInfinity, float maxDepth = kInfinity);

    // The layer collision matrix: the layers each layer meets (all, at first).
    static int GetLayerCollisionMask(int layer);
    static void SetLayerCollisionMask(int layer, int layerMask);
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);

    // The filter a query with these arguments goes by.
    static ContactFilter2D QueryFilter(int layerMask, float minDepth, float maxDepth);
};

} // namespace engine
