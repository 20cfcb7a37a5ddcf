#pragma once

#include <limits>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/physics2d/Physics2DTypes.h"

namespace engine {

class Collider2D;

// Queries against the colliders in the world, and the layer collision matrix
// the trigger pass and collider casts go by. Queries see every collider where
// its transform stands at the time of the call. A collider with no area is
// never found.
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
