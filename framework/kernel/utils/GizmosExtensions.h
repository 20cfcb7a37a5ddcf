/*
 * Gives each wire-shape call an empty inline body, so calling code compiles as usual while its
 * arguments are evaluated and then dropped.
 */
#pragma once

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Kivo {

// Wire-shape debug drawing for the editor's scene view; there is no editor here, so every call draws nothing.
class GizmosExtensions {
public:
    // Everything is static, so no instance can be made.
    GizmosExtensions() = delete;

    static void DrawWireCube(engine::Vector3, engine::Quaternion, engine::Vector3) {}
    static void DrawArrow(engine::Vector3, engine::Vector3, float = 0.25f, float = 20.0f) {}
    static void DrawWireSphere(engine::Vector3, engine::Quaternion, float) {}
    static void DrawWireCircle(engine::Vector3, engine::Quaternion, float, int = 32) {}
    static void DrawWireDisk(engine::Vector3, engine::Quaternion, float, engine::Color) {}
    // With a quaternion and five arguments, the type of the last one picks the overload: an int
    // selects this one, a float selects the version with three floats.
    static void DrawWireArc(engine::Vector3, engine::Quaternion, float, float, int = 32) {}
    static void DrawWireArc(engine::Vector3, engine::Vector3, float, float, float, int = 32) {}
    static void DrawWireArc(engine::Vector3, engine::Quaternion, float, float, float, int = 32) {}
    static void DrawWireCylinder(engine::Vector3, engine::Quaternion, float, float) {}
    static void DrawWireCapsule(engine::Vector3, engine::Quaternion, float, float) {}
};

} // namespace Kivo
