/*
 * Holds the pool group name that spawning and clearing must share, and the messages the spawner
 * logs when it refuses a request, drops a copy with unusable way points or cannot project a point.
 */
#pragma once

namespace Kivo::ParticleTexts {

// The pool group of every flying copy.
inline constexpr const char* kPoolGroup = "UIEffect";
inline constexpr const char* kPrefabNull = "Effect prefab is null, please assign a prefab to spawn effect.";
inline constexpr const char* kEndsNull = "Effect source or target is null, please assign both to spawn effect.";
inline constexpr const char* kBezierCount = "CubicBezier paths must contain waypoints in multiple of 3";
inline constexpr const char* kCatmullRomCount = "CatmullRom paths must contain at least 4 waypoints";
inline constexpr const char* kBehindCamera = "Object is behind the main camera, unable to convert position.";

} // namespace Kivo::ParticleTexts
