#pragma once

#include "engine/math/Mathf.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

namespace engine {

// The plane of points p with Dot(normal, p) + distance = 0; normal is a unit
// vector. Points on the normal's side have positive distance.
struct Plane {
    Vector3 normal;
    float distance = 0.0f;

    Plane() = default;
    Plane(Vector3 inNormal, Vector3 inPoint) { SetNormalAndPosition(inNormal, inPoint); }
    Plane(Vector3 inNormal, float d) : normal(inNormal.normalized()), distance(d) {}
    // Through three points; the normal follows Cross(b - a, c - a).
    Plane(Vector3 a, Vector3 b, Vector3 c) { Set3Points(a, b, c); }

    void SetNormalAndPosition(Vector3 inNormal, Vector3 inPoint) {
        normal = inNormal.normalized();
        distance = -Vector3::Dot(normal, inPoint);
    }
    void Set3Points(Vector3 a, Vector3 b, Vector3 c) {
        normal = Vector3::Cross(b - a, c - a).normalized();
        distance = -Vector3::Dot(normal, a);
    }

    constexpr void Flip() {
        normal = -normal;
        distance = -distance;
    }
    constexpr Plane flipped() const {
        Plane result = *this;
        result.Flip();
        return result;
    }
    // Moves the plane by translation (its points move with it).
    constexpr void Translate(Vector3 translation) { distance -= Vector3::Dot(normal, translation); }

    constexpr float GetDistanceToPoint(Vector3 point) const { return Vector3::Dot(normal, point) + distance; }
    constexpr bool GetSide(Vector3 point) const { return GetDistanceToPoint(point) > 0.0f; }
    constexpr bool SameSide(Vector3 a, Vector3 b) const {
        const float da = GetDistanceToPoint(a);
        const float db = GetDistanceToPoint(b);
        return (da > 0.0f && db > 0.0f) || (da <= 0.0f && db <= 0.0f);
    }
    constexpr Vector3 ClosestPointOnPlane(Vector3 point) const { return point - normal * GetDistanceToPoint(point); }

    // Distance along the ray to the plane in enter. False when the ray runs
    // parallel (enter = 0) or the plane lies behind the origin (enter < 0).
    bool Raycast(const Ray& ray, float& enter) const {
        const float along = Vector3::Dot(ray.direction, normal);
        const float toPlane = -Vector3::Dot(ray.origin, normal) - distance;
        if (Mathf::Approximately(along, 0.0f)) {
            enter = 0.0f;
            return false;
        }
        enter = toPlane / along;
        return enter > 0.0f;
    }
};

} // namespace engine
