/*
 * Stores a box as center and half size, and derives its corners on demand for growing,
 * containment, overlap, distance and ray tests. The setters that take corners go through
 * SetMinMax, which converts back to center and extents. The tests compare the corners axis by
 * axis, so they expect extents that are not negative.
 */
#pragma once

#include "engine/math/Mathf.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

namespace engine {

// An axis-aligned box given by its center and extents (half its size).
struct Bounds {
    Vector3 center;
    Vector3 extents;

    constexpr Bounds() = default;
    // Takes the full size, not the extents: a size of 4 is stored as extents of 2.
    constexpr Bounds(Vector3 center, Vector3 size) : center(center), extents(size * 0.5f) {}

    constexpr Vector3 size() const { return extents * 2.0f; }
    constexpr Vector3 min() const { return center - extents; }
    constexpr Vector3 max() const { return center + extents; }
    constexpr void SetSize(Vector3 value) { extents = value * 0.5f; }
    constexpr void SetMin(Vector3 value) { SetMinMax(value, max()); }
    constexpr void SetMax(Vector3 value) { SetMinMax(min(), value); }
    // Neither corner is reordered, so min should not exceed max on any axis. The extents come
    // first because the center is computed from them.
    constexpr void SetMinMax(Vector3 min, Vector3 max) {
        extents = (max - min) * 0.5f;
        center = min + extents;
    }

    // Grows the box to take in the point (or the other box).
    constexpr void Encapsulate(Vector3 point) { SetMinMax(Vector3::Min(min(), point), Vector3::Max(max(), point)); }
    // Two opposite corners are enough, since a box that holds both holds everything between them.
    constexpr void Encapsulate(const Bounds& other) {
        Encapsulate(other.center - other.extents);
        Encapsulate(other.center + other.extents);
    }
    // Grows the size by amount on every axis.
    constexpr void Expand(float amount) { extents += Vector3(amount, amount, amount) * 0.5f; }
    // Half the amount goes to either side, so the center stays put; a negative amount shrinks the
    // box.
    constexpr void Expand(Vector3 amount) { extents += amount * 0.5f; }

    // Faces count as inside.
    constexpr bool Contains(Vector3 point) const {
        const Vector3 lo = min();
        const Vector3 hi = max();
        return point.x >= lo.x && point.x <= hi.x && point.y >= lo.y && point.y <= hi.y && point.z >= lo.z &&
               point.z <= hi.z;
    }
    // Touching boxes intersect.
    constexpr bool Intersects(const Bounds& other) const {
        const Vector3 lo = min(), hi = max(), otherLo = other.min(), otherHi = other.max();
        return lo.x <= otherHi.x && hi.x >= otherLo.x && lo.y <= otherHi.y && hi.y >= otherLo.y &&
               lo.z <= otherHi.z && hi.z >= otherLo.z;
    }
    // Clamps the point to the box per axis, so a point inside is returned as it is and its
    // SqrDistance is 0.
    constexpr Vector3 ClosestPoint(Vector3 point) const { return Vector3::Max(min(), Vector3::Min(max(), point)); }
    constexpr float SqrDistance(Vector3 point) const { return (ClosestPoint(point) - point).sqrMagnitude(); }

    // Distance along the ray to the first face hit (0 from inside).
    bool IntersectRay(const Ray& ray, float& distance) const {
        // The ray is inside the box where its per-axis intervals overlap; tNear and tFar bound
        // that overlap and start unlimited.
        float tNear = Mathf::NegativeInfinity;
        float tFar = Mathf::Infinity;
        const Vector3 lo = min(), hi = max();
        for (int axis = 0; axis < 3; ++axis) {
            const float origin = ray.origin[axis];
            const float direction = ray.direction[axis];
            // A ray parallel to this pair of faces never crosses them, so it misses unless it
            // starts between them. Dividing by zero is avoided too.
            if (direction == 0.0f) {
                if (origin < lo[axis] || origin > hi[axis]) return false;
                continue;
            }
            float t0 = (lo[axis] - origin) / direction;
            float t1 = (hi[axis] - origin) / direction;
            // A negative direction meets the high face first; the swap keeps t0 as the entry.
            if (t0 > t1) {
                const float swap = t0;
                t0 = t1;
                t1 = swap;
            }
            tNear = Mathf::Max(tNear, t0);
            tFar = Mathf::Min(tFar, t1);
            // An empty overlap is a miss, and a negative tFar puts the box behind the origin.
            // distance is not written on a miss.
            if (tNear > tFar || tFar < 0.0f) return false;
        }
        distance = Mathf::Max(tNear, 0.0f);
        return true;
    }
    bool IntersectRay(const Ray& ray) const {
        float ignored = 0.0f;
        return IntersectRay(ray, ignored);
    }

    friend constexpr bool operator==(const Bounds& a, const Bounds& b) {
        return a.center == b.center && a.extents == b.extents;
    }
};

} // namespace engine
