#pragma once

#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenPath.h"
#include "engine/tween/TweenTypes.h"

// Tweens of a transform's pose. Each one has the transform as its target: it
// dies with it and Tweens::Kill(transform) stops it. Start values are taken at
// the tween's first update. A null transform logs an error and gives an
// inert handle.
namespace engine {
class Transform;
}

namespace engine::tween {

// --- moves -------------------------------------------------------------------
Tween Move(Transform* transform, Vector3 end, float duration, bool snapping = false);
Tween MoveX(Transform* transform, float end, float duration, bool snapping = false);
Tween MoveY(Transform* transform, float end, float duration, bool snapping = false);
Tween MoveZ(Transform* transform, float end, float duration, bool snapping = false);
Tween LocalMove(Transform* transform, Vector3 end, float duration, bool snapping = false);
Tween LocalMoveX(Transform* transform, float end, float duration, bool snapping = false);
Tween LocalMoveY(Transform* transform, float end, float duration, bool snapping = false);
Tween LocalMoveZ(Transform* transform, float end, float duration, bool snapping = false);

// --- rotations (Euler angles in degrees) --------------------------------------
Tween Rotate(Transform* transform, Vector3 end, float duration, RotateMode mode = RotateMode::Fast);
Tween LocalRotate(Transform* transform, Vector3 end, float duration, RotateMode mode = RotateMode::Fast);
// Along the shortest arc to the rotation.
Tween RotateQuaternion(Transform* transform, Quaternion end, float duration);
Tween LocalRotateQuaternion(Transform* transform, Quaternion end, float duration);
// Turns the transform's forward towards a world point (fixed at the tween's start).
Tween LookAt(Transform* transform, Vector3 towards, float duration, Vector3 up = Vector3::up);

// --- scale -------------------------------------------------------------------
Tween Scale(Transform* transform, Vector3 end, float duration);
Tween Scale(Transform* transform, float end, float duration);
Tween ScaleX(Transform* transform, float end, float duration);
Tween ScaleY(Transform* transform, float end, float duration);
Tween ScaleZ(Transform* transform, float end, float duration);

// --- punches: a kick by `punch` that swings back and forth and settles exactly
// where it started. vibrato: swings per second; elasticity 0..1: how far it
// swings back past the start.
Tween PunchPosition(Transform* transform, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1.0f,
                    bool snapping = false);
Tween PunchRotation(Transform* transform, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1.0f);
// Adds its swing to what other tweens do to the rotation meanwhile.
Tween BlendablePunchRotation(Transform* transform, Vector3 punch, float duration, int vibrato = 10,
                             float elasticity = 1.0f);
Tween PunchScale(Transform* transform, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1.0f);

// --- shakes: random jolts of up to `strength` on each axis (an axis of
// strength 0 stays still) that end exactly where they started. vibrato:
// jolts per second; randomness 0..180: how far each direction may turn from
// the opposite of the last; fadeOut: the jolts shrink to nothing.
Tween ShakePosition(Transform* transform, float duration, Vector3 strength, int vibrato = 10, float randomness = 90.0f,
                    bool snapping = false, bool fadeOut = true, ShakeRandomness mode = ShakeRandomness::Full);
Tween ShakePosition(Transform* transform, float duration, float strength = 1.0f, int vibrato = 10,
                    float randomness = 90.0f, bool snapping = false, bool fadeOut = true,
                    ShakeRandomness mode = ShakeRandomness::Full);
// Strength in degrees.
Tween ShakeRotation(Transform* transform, float duration, Vector3 strength, int vibrato = 10, float randomness = 90.0f,
                    bool fadeOut = true, ShakeRandomness mode = ShakeRandomness::Full);
Tween ShakeRotation(Transform* transform, float duration, float strength = 90.0f, int vibrato = 10,
                    float randomness = 90.0f, bool fadeOut = true, ShakeRandomness mode = ShakeRandomness::Full);
Tween ShakeScale(Transform* transform, float duration, Vector3 strength, int vibrato = 10, float randomness = 90.0f,
                 bool fadeOut = true, ShakeRandomness mode = ShakeRandomness::Full);
Tween ShakeScale(Transform* transform, float duration, float strength = 1.0f, int vibrato = 10,
                 float randomness = 90.0f, bool fadeOut = true, ShakeRandomness mode = ShakeRandomness::Full);

// --- jumps: to `end` in `jumps` hops of height `power` above the line from
// the start to the end; it lands exactly on the end.
Tween Jump(Transform* transform, Vector3 end, float power, int jumps, float duration, bool snapping = false);
Tween LocalJump(Transform* transform, Vector3 end, float power, int jumps, float duration, bool snapping = false);

// --- paths: from the transform's position through the way points (a first way
// point on the start is skipped). With orientToPath the transform turns to look
// `lookAhead` (a fraction of the path) ahead, following `mode`.
struct PathOptions {
    PathType type = PathType::Linear;
    PathMode mode = PathMode::Full3D;
    int subdivisionsPerSegment = TweenPath::kDefaultSubdivisions;
    // Ends back at the start (not for Bézier paths).
    bool closed = false;
    bool orientToPath = false;
    float lookAhead = 0.01f;
    Vector3 up = Vector3::up;
};

Tween Path(Transform* transform, std::vector<Vector3> waypoints, float duration, const PathOptions& options = {});
Tween Path(Transform* transform, std::vector<Vector3> waypoints, float duration, PathType type,
           PathMode mode = PathMode::Full3D, int subdivisionsPerSegment = TweenPath::kDefaultSubdivisions);
Tween LocalPath(Transform* transform, std::vector<Vector3> waypoints, float duration,
                const PathOptions& options = {});
Tween LocalPath(Transform* transform, std::vector<Vector3> waypoints, float duration, PathType type,
                PathMode mode = PathMode::Full3D, int subdivisionsPerSegment = TweenPath::kDefaultSubdivisions);

} // namespace engine::tween
