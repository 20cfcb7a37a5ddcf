/*
 * Builds the tweens that move, turn, scale, punch, shake or jump a transform or send it along a
 * path. The functions at the end reject a null transform, then either fill a record with its own
 * Startup and Apply, or bind plain get and set functions to a linear tween; quaternion turns use
 * closures through Tweens::To. In the records, Startup captures the starting pose and prepares
 * what Apply reads, so it has to run first. Apply then turns the eased progress, and in some
 * records a number of whole steps, into a pose. Records hold the transform through a Ref and look
 * it up again in each call, so Startup returns false and Apply does nothing once it is gone.
 */
#include "engine/tween/TransformTweens.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/base/Console.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/tween/detail/TweenManager.h"
#include "engine/tween/Tweens.h"

namespace engine::tween {

using detail::TweenManager;
using detail::TweenRecord;

namespace {

// The callers test this before they create a record, so a null transform costs one logged error
// and yields an empty Tween, with nothing left behind in the manager. The what text is the public
// function's name, so the log points at the call that failed.
bool Check(const Transform* transform, const char* what) {
    if (transform) return true;
    Console::LogError(std::string(what) + ": the transform is null; no tween was made.");
    return false;
}

// Record needs a transform member of its own besides the inherited target. The makers fill in the
// remaining fields after this returns, and Startup reads them later.
template <class Record>
Record* MakeRecord(Transform* transform, float duration) {
    auto* r = TweenManager::Create<Record>();
    r->transform = transform;
    r->target = transform;
    // Written as a test for greater than zero so that a NaN duration, like a negative one, becomes
    // 0.
    r->duration = duration > 0.0f ? duration : 0.0f;
    return r;
}

// --- rotations -----------------------------------------------------------------

// Shortest signed turn from a to b on one axis, in (-180, 180].
float ShortTurn(float from, float to) {
    // Repeat brings the difference into 0 up to 360, and the next line folds the upper half down.
    // From 350 to 10: -340 becomes 20, a turn of +20. From 10 to 350: 340 becomes -20. A half turn
    // of exactly 180 stays positive.
    float delta = Mathf::Repeat(to - from, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

// Turns by Euler angles. The two Fast modes interpolate the angles themselves, while the two axis
// modes multiply a growing turn onto the starting rotation.
class RotateRecord : public TweenRecord {
public:
    Ref<Transform> transform;
    // Chooses between local and world rotation for both reading and writing; Current and Write
    // keep the two in step.
    bool local = false;
    RotateMode mode = RotateMode::Fast;
    Vector3 end;  // as given; absolute angles or the turn to add
    // The axis modes build on this quaternion, the Fast modes on startAngles. Both describe the
    // same pose and have to be set together, as Startup and MakeFrom do.
    Quaternion startRotation;
    Vector3 startAngles;
    // The turn in degrees that one full pass makes; Apply multiplies it by the progress.
    Vector3 change;

    Quaternion Current(const Transform& t) const { return local ? t.localRotation() : t.rotation(); }
    void Write(Transform& t, Quaternion q) const {
        if (local) {
            t.SetLocalRotation(q);
        } else {
            t.SetRotation(q);
        }
    }

    bool Startup() override {
        Transform* t = transform.Get();
        if (!t) return false;
        // The pose is captured, and a relative end made absolute, only before the tween counts as
        // started. Doing it on a later call would add startAngles to end a second time. The axis
        // modes skip the addition because their end is a turn already.
        if (!started) {
            startRotation = Current(*t);
            startAngles = startRotation.eulerAngles();
            if (relative && (mode == RotateMode::Fast || mode == RotateMode::FastBeyond360)) end = startAngles + end;
        }
        switch (mode) {
            case RotateMode::Fast:
                // Each axis takes its own shortest way, so whole turns vanish: from 0 to 720 gives
                // a change of 0, and from 0 to 270 gives -90.
                change = Vector3(ShortTurn(startAngles.x, end.x), ShortTurn(startAngles.y, end.y),
                                 ShortTurn(startAngles.z, end.z));
                break;
            case RotateMode::FastBeyond360:
                // The plain difference keeps whole turns, so from 0 to 720 spins twice.
                change = end - startAngles;
                break;
            case RotateMode::WorldAxisAdd:
            case RotateMode::LocalAxisAdd:
                change = end;
                break;
        }
        return true;
    }

    void Apply(float eased, float steps) override {
        Transform* t = transform.Get();
        if (!t) return;
        // Finished steps add whole changes on top of the current one. With a change of 90 degrees,
        // steps 2 and eased 0.5, the turn is 225 degrees.
        const Vector3 turn = change * (steps + eased);
        switch (mode) {
            case RotateMode::Fast:
            case RotateMode::FastBeyond360:
                // Rebuilt from the starting angles on each call, so rounding errors don't pile up
                // from one update to the next.
                Write(*t, Quaternion::Euler(startAngles + turn));
                break;
            case RotateMode::WorldAxisAdd:
                // The turn on the left acts about the fixed axes of the space being written: the
                // world's, or the parent's when local is set. The order of this product is the
                // whole difference from LocalAxisAdd.
                Write(*t, Quaternion::Euler(turn) * startRotation);
                break;
            case RotateMode::LocalAxisAdd:
                // With the turn on the right, it acts about the object's own starting axes.
                Write(*t, startRotation * Quaternion::Euler(turn));
                break;
        }
    }

    // Makes the tween run from a given or swapped start and puts the transform there at once. Both
    // branches leave end as absolute angles, so started has to be set before Startup runs again;
    // otherwise a relative end would be added twice. The axis modes return false, since their end
    // is a turn and not a pose.
    bool MakeFrom(const detail::TweenValue* value) override {
        if (mode != RotateMode::Fast && mode != RotateMode::FastBeyond360) return false;
        Transform* t = transform.Get();
        if (!t) return false;
        const Vector3 current = Current(*t).eulerAngles();
        if (value) {
            // A value of another type is refused before anything has been changed.
            const Vector3* from = std::get_if<Vector3>(value);
            if (!from) return false;
            startAngles = relative ? current + *from : *from;
            // The relative end counts from the current angles, not from the new start. With
            // current 30, from 10 and end 90, the tween runs from 40 to 120.
            if (relative) end = current + end;
        } else {
            // With no value, the given end becomes the start and the current pose becomes the
            // goal. With current 30 and end 90 it runs from 90 to 30, or from 120 to 30 when
            // relative. startAngles has to be set first, because the next line overwrites end.
            startAngles = relative ? current + end : end;
            end = current;
        }
        startRotation = Quaternion::Euler(startAngles);
        Write(*t, startRotation);
        return true;
    }
};

// Turns the world rotation to face a fixed point. The direction is taken once in Startup, so
// movement of the transform during the tween doesn't change the goal.
class LookAtRecord : public TweenRecord {
public:
    Ref<Transform> transform;
    Vector3 towards;
    Vector3 up = Vector3::up;
    Quaternion start;
    Quaternion end;

    bool Startup() override {
        Transform* t = transform.Get();
        if (!t) return false;
        start = t->rotation();
        const Vector3 direction = towards - t->position();
        // A transform standing exactly on the point has no direction to look in, so the goal is
        // its present rotation and the tween turns nothing.
        end = direction.sqrMagnitude() > 0.0f ? Quaternion::LookRotation(direction, up) : start;
        return true;
    }

    // The steps argument is left out: further steps repeat the same turn and don't add to it. The
    // unclamped slerp lets an easing that overshoots swing past the goal.
    void Apply(float eased, float) override {
        if (Transform* t = transform.Get()) t->SetRotation(Quaternion::SlerpUnclamped(start, end, eased));
    }
};

// --- punches and shakes --------------------------------------------------------------

enum class PoseKind { Position, Rotation, Scale };

// A list of offsets from the start pose, walked in equal steps; the last
// offset is zero, so the tween ends exactly on the start pose.
class OffsetsRecord : public TweenRecord {
public:
    Ref<Transform> transform;
    PoseKind kind = PoseKind::Position;
    // Read only for rotations: instead of writing from the start pose, each update replaces just
    // this tween's own share of the present rotation.
    bool blendable = false;
    bool shake = false;
    Vector3 strength;
    // Swings per second, since Startup multiplies it by the duration.
    int vibrato = 10;
    // Size of the swing to the opposite side in a punch, clamped to 0 to 1 when used. At 0 the
    // punch falls back to the start pose but doesn't cross it.
    float elasticity = 1.0f;
    // Largest angle in degrees by which a shake strays from straight back and forth; clamped to 0
    // to 180 when used.
    float randomness = 90.0f;
    bool fadeOut = true;
    ShakeRandomness mode = ShakeRandomness::Full;

    bool Startup() override {
        Transform* t = transform.Get();
        if (!t) return false;
        // Positions and scales share one field because a record drives a single kind. All values
        // are local ones, so offsets are measured in the parent's space.
        _startVector = kind == PoseKind::Scale ? t->localScale() : t->localPosition();
        _startRotation = t->localRotation();
        _written = Vector3::zero;
        // Startup builds the list afresh each time it runs, so a shake gets new random directions
        // then.
        _offsets.clear();
        // At least two swings, so that very short or zero durations still give a list to walk. A
        // vibrato of 10 over 0.5 seconds makes 5 swings, and the closing zero brings the list to 6
        // entries.
        const int count = std::max(2, Mathf::RoundToInt(static_cast<float>(vibrato) * duration));
        if (shake) {
            MakeShake(count);
        } else {
            MakePunch(count);
        }
        _offsets.push_back(Vector3::zero);
        return true;
    }

    void Apply(float eased, float) override {
        Transform* t = transform.Get();
        if (!t) return;
        const Vector3 offset = OffsetAt(eased);
        switch (kind) {
            case PoseKind::Position: {
                const Vector3 value = _startVector + offset;
                t->SetLocalPosition(snapping ? detail::SnapValue(value) : value);
                break;
            }
            case PoseKind::Scale:
                t->SetLocalScale(_startVector + offset);
                break;
            case PoseKind::Rotation:
                if (blendable) {
                    // Takes out the offset written last time before putting in the new one. If the
                    // rotation is now P times the old offset, it becomes P times the new one, with
                    // P read from the transform, so changes made to P by other code survive. This
                    // relies on _written matching the last offset applied.
                    const Quaternion undo = Quaternion::Inverse(Quaternion::Euler(_written));
                    t->SetLocalRotation(t->localRotation() * undo * Quaternion::Euler(offset));
                    _written = offset;
                } else {
                    // At a zero offset the captured rotation is written back as it was, without a
                    // multiplication.
                    t->SetLocalRotation(offset == Vector3::zero ? _startRotation
                                                                : _startRotation * Quaternion::Euler(offset));
                }
                break;
        }
    }

private:
    Vector3 OffsetAt(float eased) const {
        // An easing that leaves the range 0 to 1 gives no offset here, so overshoot shows the
        // start pose instead of running off the list.
        if (eased <= 0.0f || eased >= 1.0f || _offsets.empty()) return Vector3::zero;
        const float scaled = eased * static_cast<float>(_offsets.size());
        // With 6 offsets and eased 0.25, scaled is 1.5: index 1, half way from the first offset to
        // the second. The min catches an eased just below 1 whose product rounds up to the list
        // size.
        const size_t index = std::min(static_cast<size_t>(scaled), _offsets.size() - 1);
        const float inside = scaled - static_cast<float>(index);
        // The list leaves out the start, so the first stretch runs from zero to the first offset.
        const Vector3 from = index == 0 ? Vector3::zero : _offsets[index - 1];
        return Vector3::LerpUnclamped(from, _offsets[index], inside);
    }

    // Swings that alternate sides and shrink evenly to nothing.
    void MakePunch(int count) {
        for (int i = 0; i < count; ++i) {
            // With 4 swings and elasticity 1 the factors come out as 1, -0.75, 0.5 and -0.25; with
            // elasticity 0 the second and fourth are zero.
            const float amplitude = 1.0f - static_cast<float>(i) / static_cast<float>(count);
            const float side = (i % 2 == 0) ? 1.0f : -Mathf::Clamp01(elasticity);
            _offsets.push_back(strength * (amplitude * side));
        }
    }

    // Random directions restricted to the axes that have a strength; each one
    // turns away from the opposite of the last by up to the randomness angle.
    void MakeShake(int count) {
        const bool axes[3] = {strength.x != 0.0f, strength.y != 0.0f, strength.z != 0.0f};
        const int active = (axes[0] ? 1 : 0) + (axes[1] ? 1 : 0) + (axes[2] ? 1 : 0);
        // Without a strength on any axis there is no direction to pick and no vector to normalise,
        // so the list is filled with zeros at its usual length.
        if (active == 0) {
            for (int i = 0; i < count; ++i) _offsets.push_back(Vector3::zero);
            return;
        }
        const float spread = Mathf::Clamp(randomness, 0.0f, 180.0f);
        Vector3 direction = RandomDirection(axes);
        for (int i = 0; i < count; ++i) {
            if (i > 0) {
                // Flipping first makes the shake cross the start pose; the turn after it only adds
                // the stray. With a spread of 0 the directions are exact opposites.
                direction = -direction;
                // The mode other than Full keeps a third of the angle: a spread of 90 strays by at
                // most 30 degrees to either side.
                const float angle = mode == ShakeRandomness::Full ? Random::Range(-spread, spread)
                                                                  : Random::Range(-spread, spread) / 3.0f;
                direction = Turn(direction, angle, axes, active);
            }
            const float amplitude = fadeOut ? 1.0f - static_cast<float>(i) / static_cast<float>(count) : 1.0f;
            // The unit direction is multiplied by the strength axis by axis, so the offset on an
            // axis stays within that axis's strength.
            _offsets.push_back(Vector3::Scale(direction * amplitude, strength));
        }
    }

    static Vector3 Restrict(Vector3 v, const bool axes[3]) {
        return {axes[0] ? v.x : 0.0f, axes[1] ? v.y : 0.0f, axes[2] ? v.z : 0.0f};
    }

    static Vector3 RandomDirection(const bool axes[3]) {
        for (int attempt = 0; attempt < 8; ++attempt) {
            // Clearing the inactive axes can leave almost nothing of the vector, and normalising
            // that would be unreliable, so such a draw is thrown away and repeated.
            const Vector3 v = Restrict(Random::onUnitSphere(), axes);
            if (v.sqrMagnitude() > 1e-4f) return v.normalized();
        }
        // After eight poor draws the diagonal of the active axes is used. MakeShake has already
        // dealt with the case of no active axis, so this is not a zero vector.
        return Restrict(Vector3::one, axes).normalized();
    }

    static Vector3 Turn(Vector3 direction, float angle, const bool axes[3], int active) {
        // On a single axis there is nothing to turn towards, so the shake just goes from one side
        // to the other.
        if (active == 1) return direction;
        Vector3 axis;
        if (active == 2) {
            // Turn inside the plane of the two active axes.
            axis = Vector3(axes[0] ? 0.0f : 1.0f, axes[1] ? 0.0f : 1.0f, axes[2] ? 0.0f : 1.0f);
        } else {
            // A cross product is perpendicular to the direction, so the turn moves it by the whole
            // angle. It shrinks to nothing when the two are parallel; then up is tried, and right
            // serves when the direction itself lies along up.
            axis = Vector3::Cross(direction, Random::onUnitSphere());
            if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(direction, Vector3::up);
            if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::right;
        }
        // Restricting again clears rounding left on the inactive axes, and the result is made unit
        // length so that strength alone sets the size.
        const Vector3 turned = Restrict(Quaternion::AngleAxis(angle, axis) * direction, axes);
        return turned.sqrMagnitude() > 1e-8f ? turned.normalized() : direction;
    }

    Vector3 _startVector;
    Quaternion _startRotation;
    // Offset angles this tween has put into the rotation so far; kept up to date only in the
    // blendable case.
    Vector3 _written;
    // Targets of the swings in order, closed by a zero; the start itself is not in the list.
    std::vector<Vector3> _offsets;
};

// Leaves shake at false, so Startup takes the MakePunch way and the fields for randomness and
// fading keep their defaults without being read.
Tween Punch(Transform* transform, PoseKind kind, Vector3 punch, float duration, int vibrato, float elasticity,
            bool blendable, bool snapping, const char* what) {
    if (!Check(transform, what)) return {};
    auto* r = MakeRecord<OffsetsRecord>(transform, duration);
    r->kind = kind;
    r->strength = punch;
    r->vibrato = vibrato;
    r->elasticity = elasticity;
    r->blendable = blendable;
    r->snapping = snapping;
    return Tween(r);
}

// Blendable stays false, so a rotation shake is always written from the captured start pose.
Tween Shake(Transform* transform, PoseKind kind, float duration, Vector3 strength, int vibrato, float randomness,
            bool snapping, bool fadeOut, ShakeRandomness mode, const char* what) {
    if (!Check(transform, what)) return {};
    auto* r = MakeRecord<OffsetsRecord>(transform, duration);
    r->kind = kind;
    r->shake = true;
    r->strength = strength;
    r->vibrato = vibrato;
    r->randomness = randomness;
    r->snapping = snapping;
    r->fadeOut = fadeOut;
    r->mode = mode;
    return Tween(r);
}

// --- jumps ---------------------------------------------------------------------

class JumpRecord : public TweenRecord {
public:
    Ref<Transform> transform;
    bool local = false;
    Vector3 start;
    Vector3 end;
    float power = 1.0f;
    int jumps = 1;

    bool Startup() override {
        Transform* t = transform.Get();
        if (!t) return false;
        // Only the first start reads the position and makes a relative end absolute, so a later
        // call can't shift the goal again.
        if (!started) {
            start = local ? t->localPosition() : t->position();
            if (relative) end = start + end;
        }
        return true;
    }

    void Apply(float eased, float steps) override {
        Transform* t = transform.Get();
        if (!t) return;
        const Vector3 shift = (end - start) * steps;
        Vector3 value;
        // At the ends the exact points are written, with no rounding from the lerp or the arc. An
        // easing that overshoots is held at the nearer end.
        if (eased >= 1.0f || eased <= 0.0f) {
            value = (eased >= 1.0f ? end : start) + shift;
        } else {
            value = Vector3::LerpUnclamped(start, end, eased) + shift;
            // The fraction of eased times jumps is the place inside the current jump. With 2
            // jumps, eased 0.25 gives phase 0.5, where 4 * 0.5 * 0.5 is 1 and the height is the
            // full power above the line; eased 0.5 gives phase 0, a landing.
            float phase = eased * static_cast<float>(jumps);
            phase -= std::floor(phase);
            value.y += power * 4.0f * phase * (1.0f - phase);
        }
        if (snapping) value = detail::SnapValue(value);
        if (local) {
            t->SetLocalPosition(value);
        } else {
            t->SetPosition(value);
        }
    }
};

Tween MakeJump(Transform* transform, Vector3 end, float power, int jumps, float duration, bool snapping, bool local,
               const char* what) {
    if (!Check(transform, what)) return {};
    auto* r = MakeRecord<JumpRecord>(transform, duration);
    r->local = local;
    r->end = end;
    r->power = power;
    // With 0 jumps the phase would stay 0 and the arc would disappear.
    r->jumps = std::max(1, jumps);
    r->snapping = snapping;
    return Tween(r);
}

// --- paths ---------------------------------------------------------------------

class PathRecord : public TweenRecord {
public:
    Ref<Transform> transform;
    bool local = false;
    std::vector<Vector3> waypoints;
    PathOptions options;

    bool Startup() override {
        Transform* t = transform.Get();
        if (!t) return false;
        const Vector3 start = local ? t->localPosition() : t->position();
        std::vector<Vector3> points;
        // Two extra places: one for the start, one for the point that closes the path.
        points.reserve(waypoints.size() + 2);
        points.push_back(start);
        for (size_t i = 0; i < waypoints.size(); ++i) {
            // Relative way points all count from the start, not from each other: start x 1 with
            // way points 2 and 4 gives 1, 3, 5.
            const Vector3 point = relative ? start + waypoints[i] : waypoints[i];
            // A first way point equal to the start would make a stretch without length. Bézier
            // points are kept, because dropping one would break their groups of three.
            if (i == 0 && options.type != PathType::CubicBezier && point == start) continue;
            points.push_back(point);
        }
        // Needs at least one point besides the start. A Bézier path ignores closed, since a lone
        // extra point is not a full group.
        if (options.closed && options.type != PathType::CubicBezier && points.size() > 1) points.push_back(start);
        _path = TweenPath(options.type, std::move(points), options.subdivisionsPerSegment);
        return true;
    }

    void Apply(float eased, float steps) override {
        Transform* t = transform.Get();
        if (!t) return;
        // Each whole step moves the path on by the distance from its first to its last point; on a
        // closed path the two are equal and the shift is zero.
        const Vector3 shift = (_path.points().back() - _path.points().front()) * steps;
        Vector3 position = _path.PointAt(eased) + shift;
        if (snapping) position = detail::SnapValue(position);
        if (local) {
            t->SetLocalPosition(position);
        } else {
            t->SetPosition(position);
        }
        if (options.orientToPath) Orient(*t, eased);
    }

private:
    // Faces along the path by comparing two points on it. The shift from steps is left out because
    // it would cancel in the difference. Where the direction is too short to give a heading, it
    // returns and the rotation stays as it was.
    void Orient(Transform& t, float eased) const {
        // The lower limit keeps the two points apart even when lookAhead is 0 or negative.
        const float ahead = Mathf::Max(options.lookAhead, 1e-4f);
        const float at = Mathf::Clamp01(eased);
        Vector3 direction;
        // With lookAhead 0.1, progress 0.5 compares the points at 0.5 and 0.6, while progress 0.95
        // would reach past the end and uses 0.9 and 1 instead.
        if (at + ahead <= 1.0f) {
            direction = _path.PointAt(at + ahead) - _path.PointAt(at);
        } else {
            // Near the end: keep the heading of the last stretch.
            direction = _path.PointAt(1.0f) - _path.PointAt(1.0f - ahead);
        }
        Quaternion rotation;
        switch (options.mode) {
            case PathMode::Full3D:
                if (direction.sqrMagnitude() < 1e-12f) return;
                rotation = Quaternion::LookRotation(direction, options.up);
                break;
            case PathMode::TopDown2D:
                // Dropping the height leaves a turn about the vertical only, so slopes don't tilt
                // the object.
                direction.y = 0.0f;
                if (direction.sqrMagnitude() < 1e-12f) return;
                rotation = Quaternion::LookRotation(direction, Vector3::up);
                break;
            case PathMode::SideScroller2D:
                if (direction.x * direction.x + direction.y * direction.y < 1e-12f) return;
                // Turns about z so that the object's x axis points along the path: a direction of
                // (1, 1) gives 45 degrees.
                rotation = Quaternion::Euler(0.0f, 0.0f, std::atan2(direction.y, direction.x) * Mathf::Rad2Deg);
                break;
        }
        // The path points lie in the same space as the position written in Apply, so the heading
        // has to go to the matching rotation.
        if (local) {
            t.SetLocalRotation(rotation);
        } else {
            t.SetRotation(rotation);
        }
    }

    TweenPath _path;
};

Tween MakePath(Transform* transform, std::vector<Vector3> waypoints, float duration, const PathOptions& options,
               bool local, const char* what) {
    if (!Check(transform, what)) return {};
    // Startup puts the start in front, so groups of three give one start and then two control
    // points and an end for each curve: 6 way points make 7 points and two curves. Tested before
    // the record is created, so a refusal leaves none behind.
    if (options.type == PathType::CubicBezier && waypoints.size() % 3 != 0) {
        Console::LogError(std::string(what) +
                          ": a cubic Bézier path needs its way points in groups of three (first control point, "
                          "second control point, end point); got " +
                          std::to_string(waypoints.size()) + ". No tween was made.");
        return {};
    }
    auto* r = MakeRecord<PathRecord>(transform, duration);
    r->local = local;
    r->waypoints = std::move(waypoints);
    r->options = options;
    return Tween(r);
}

// --- plain value shortcuts ---------------------------------------------------------

// Moves and scales read and write the transform through plain functions of
// the object (null once it is gone), so the update pass resolves the target
// once and writes without a function object in between.
enum class Space3 { World, Local };

// The casts are unchecked, so these functions may only be bound to an object that is a Transform;
// PropertyTween sees to that by taking one. A null pointer stays null.
const Transform* AsTransform(const Object* object) { return static_cast<const Transform*>(object); }
Transform* AsTransform(Object* object) { return static_cast<Transform*>(object); }

// The space is a template argument so that each case has its own plain function address to put in
// an ObjectProperty.
template <Space3 space>
Vector3 PositionOf(const Object* object) {
    const Transform* t = AsTransform(object);
    if (!t) return Vector3::zero;
    return space == Space3::World ? t->position() : t->localPosition();
}

template <Space3 space>
void SetPositionOf(Object* object, Vector3 value) {
    Transform* t = AsTransform(object);
    if (!t) return;
    if (space == Space3::World) {
        t->SetPosition(value);
    } else {
        t->SetLocalPosition(value);
    }
}

template <Space3 space, int axis>
float PositionAxisOf(const Object* object) {
    return PositionOf<space>(object)[axis];
}

template <Space3 space, int axis>
void SetPositionAxisOf(Object* object, float value) {
    // The other two axes are read at the moment of writing, so tweens on different axes of one
    // transform can run together without undoing each other. If the object is gone, the zero read
    // here is not written anywhere.
    Vector3 p = PositionOf<space>(object);
    p[axis] = value;
    SetPositionOf<space>(object, p);
}

Vector3 ScaleOf(const Object* object) {
    const Transform* t = AsTransform(object);
    return t ? t->localScale() : Vector3::one;
}

void SetScaleOf(Object* object, Vector3 value) {
    if (Transform* t = AsTransform(object)) t->SetLocalScale(value);
}

template <int axis>
float ScaleAxisOf(const Object* object) {
    const Transform* t = AsTransform(object);
    return t ? t->localScale()[axis] : 0.0f;
}

template <int axis>
void SetScaleAxisOf(Object* object, float value) {
    if (Transform* t = AsTransform(object)) {
        // Only the chosen axis is replaced in a fresh copy of the scale, so ScaleX and ScaleY can
        // run side by side.
        Vector3 s = t->localScale();
        s[axis] = value;
        t->SetLocalScale(s);
    }
}

// A tween of one property of the transform, which is also its target.
template <class T>
Tween PropertyTween(Transform* transform, detail::ObjectProperty<T> property, T end, float duration, bool snapping) {
    // The duration goes to CreateLinear as given; the clamping in MakeRecord doesn't apply to
    // these tweens.
    auto* r = TweenManager::CreateLinear<T>(end, duration);
    r->SetProperty(transform, property);
    r->target = transform;
    r->snapping = snapping;
    return Tween(r);
}

template <Space3 space>
detail::ObjectProperty<Vector3> PositionProperty() {
    return {&PositionOf<space>, &SetPositionOf<space>};
}

// Turns the axis number known at run time into functions with the axis fixed at compile time.
// Numbers other than 0 and 1 all mean z.
template <Space3 space>
detail::ObjectProperty<float> PositionAxisProperty(int axis) {
    switch (axis) {
        case 0:
            return {&PositionAxisOf<space, 0>, &SetPositionAxisOf<space, 0>};
        case 1:
            return {&PositionAxisOf<space, 1>, &SetPositionAxisOf<space, 1>};
        default:
            return {&PositionAxisOf<space, 2>, &SetPositionAxisOf<space, 2>};
    }
}

detail::ObjectProperty<float> ScaleAxisProperty(int axis) {
    switch (axis) {
        case 0:
            return {&ScaleAxisOf<0>, &SetScaleAxisOf<0>};
        case 1:
            return {&ScaleAxisOf<1>, &SetScaleAxisOf<1>};
        default:
            return {&ScaleAxisOf<2>, &SetScaleAxisOf<2>};
    }
}

Tween MoveVector(Transform* transform, Vector3 end, float duration, bool snapping, Space3 space, const char* what) {
    if (!Check(transform, what)) return {};
    const auto property =
        space == Space3::World ? PositionProperty<Space3::World>() : PositionProperty<Space3::Local>();
    return PropertyTween(transform, property, end, duration, snapping);
}

Tween MoveAxis(Transform* transform, int axis, float end, float duration, bool snapping, Space3 space,
               const char* what) {
    if (!Check(transform, what)) return {};
    const auto property = space == Space3::World ? PositionAxisProperty<Space3::World>(axis)
                                                 : PositionAxisProperty<Space3::Local>(axis);
    return PropertyTween(transform, property, end, duration, snapping);
}

Tween ScaleAxis(Transform* transform, int axis, float end, float duration, const char* what) {
    if (!Check(transform, what)) return {};
    return PropertyTween(transform, ScaleAxisProperty(axis), end, duration, false);
}

// Only stores the request; the angles are worked out in RotateRecord::Startup, from the rotation
// the transform has by then.
Tween MakeRotate(Transform* transform, Vector3 end, float duration, RotateMode mode, bool local, const char* what) {
    if (!Check(transform, what)) return {};
    auto* r = MakeRecord<RotateRecord>(transform, duration);
    r->end = end;
    r->mode = mode;
    r->local = local;
    return Tween(r);
}

Tween MakeRotateQuaternion(Transform* transform, Quaternion end, float duration, bool local, const char* what) {
    if (!Check(transform, what)) return {};
    // The closures capture a Ref and not the raw pointer, because they can outlive the transform.
    // Once it is gone the getter answers identity and the setter does nothing.
    const Ref<Transform> ref(transform);
    return Tweens::To(
               [ref, local] {
                   const Transform* t = ref.Get();
                   if (!t) return Quaternion::identity;
                   return local ? t->localRotation() : t->rotation();
               },
               [ref, local](Quaternion q) {
                   Transform* t = ref.Get();
                   if (!t) return;
                   if (local) {
                       t->SetLocalRotation(q);
                   } else {
                       t->SetRotation(q);
                   }
               },
               end, duration)
        .SetTarget(ref);
}

} // namespace

Tween Move(Transform* transform, Vector3 end, float duration, bool snapping) {
    return MoveVector(transform, end, duration, snapping, Space3::World, "Move");
}
Tween MoveX(Transform* transform, float end, float duration, bool snapping) {
    return MoveAxis(transform, 0, end, duration, snapping, Space3::World, "MoveX");
}
Tween MoveY(Transform* transform, float end, float duration, bool snapping) {
    return MoveAxis(transform, 1, end, duration, snapping, Space3::World, "MoveY");
}
Tween MoveZ(Transform* transform, float end, float duration, bool snapping) {
    return MoveAxis(transform, 2, end, duration, snapping, Space3::World, "MoveZ");
}
Tween LocalMove(Transform* transform, Vector3 end, float duration, bool snapping) {
    return MoveVector(transform, end, duration, snapping, Space3::Local, "LocalMove");
}
Tween LocalMoveX(Transform* transform, float end, float duration, bool snapping) {
    return MoveAxis(transform, 0, end, duration, snapping, Space3::Local, "LocalMoveX");
}
Tween LocalMoveY(Transform* transform, float end, float duration, bool snapping) {
    return MoveAxis(transform, 1, end, duration, snapping, Space3::Local, "LocalMoveY");
}
Tween LocalMoveZ(Transform* transform, float end, float duration, bool snapping) {
    return MoveAxis(transform, 2, end, duration, snapping, Space3::Local, "LocalMoveZ");
}

Tween Rotate(Transform* transform, Vector3 end, float duration, RotateMode mode) {
    return MakeRotate(transform, end, duration, mode, false, "Rotate");
}
Tween LocalRotate(Transform* transform, Vector3 end, float duration, RotateMode mode) {
    return MakeRotate(transform, end, duration, mode, true, "LocalRotate");
}
Tween RotateQuaternion(Transform* transform, Quaternion end, float duration) {
    return MakeRotateQuaternion(transform, end, duration, false, "RotateQuaternion");
}
Tween LocalRotateQuaternion(Transform* transform, Quaternion end, float duration) {
    return MakeRotateQuaternion(transform, end, duration, true, "LocalRotateQuaternion");
}

// Works on the world rotation. The up vector settles the roll about the line of sight.
Tween LookAt(Transform* transform, Vector3 towards, float duration, Vector3 up) {
    if (!Check(transform, "LookAt")) return {};
    auto* r = MakeRecord<LookAtRecord>(transform, duration);
    r->towards = towards;
    r->up = up;
    return Tween(r);
}

Tween Scale(Transform* transform, Vector3 end, float duration) {
    if (!Check(transform, "Scale")) return {};
    return PropertyTween(transform, detail::ObjectProperty<Vector3>{&ScaleOf, &SetScaleOf}, end, duration, false);
}
// Uses one factor for all three axes; the null check happens in the Vector3 version.
Tween Scale(Transform* transform, float end, float duration) {
    return Scale(transform, Vector3(end, end, end), duration);
}
Tween ScaleX(Transform* transform, float end, float duration) { return ScaleAxis(transform, 0, end, duration, "ScaleX"); }
Tween ScaleY(Transform* transform, float end, float duration) { return ScaleAxis(transform, 1, end, duration, "ScaleY"); }
Tween ScaleZ(Transform* transform, float end, float duration) { return ScaleAxis(transform, 2, end, duration, "ScaleZ"); }

// The punch is added to the local position, so its direction is in the parent's space.
Tween PunchPosition(Transform* transform, Vector3 punch, float duration, int vibrato, float elasticity,
                    bool snapping) {
    return Punch(transform, PoseKind::Position, punch, duration, vibrato, elasticity, false, snapping,
                 "PunchPosition");
}
// The punch is in degrees per axis and is written from the start rotation, so other changes to the
// rotation are overwritten while it runs; BlendablePunchRotation keeps them.
Tween PunchRotation(Transform* transform, Vector3 punch, float duration, int vibrato, float elasticity) {
    return Punch(transform, PoseKind::Rotation, punch, duration, vibrato, elasticity, false, false, "PunchRotation");
}
Tween BlendablePunchRotation(Transform* transform, Vector3 punch, float duration, int vibrato, float elasticity) {
    return Punch(transform, PoseKind::Rotation, punch, duration, vibrato, elasticity, true, false,
                 "BlendablePunchRotation");
}
Tween PunchScale(Transform* transform, Vector3 punch, float duration, int vibrato, float elasticity) {
    return Punch(transform, PoseKind::Scale, punch, duration, vibrato, elasticity, false, false, "PunchScale");
}

Tween ShakePosition(Transform* transform, float duration, Vector3 strength, int vibrato, float randomness,
                    bool snapping, bool fadeOut, ShakeRandomness mode) {
    return Shake(transform, PoseKind::Position, duration, strength, vibrato, randomness, snapping, fadeOut, mode,
                 "ShakePosition");
}
// One strength for all axes makes all three active, so the shake goes in every direction. To keep
// it in a plane or on a line, use the Vector3 version with zeros on the other axes.
Tween ShakePosition(Transform* transform, float duration, float strength, int vibrato, float randomness,
                    bool snapping, bool fadeOut, ShakeRandomness mode) {
    return ShakePosition(transform, duration, Vector3(strength, strength, strength), vibrato, randomness, snapping,
                         fadeOut, mode);
}
Tween ShakeRotation(Transform* transform, float duration, Vector3 strength, int vibrato, float randomness,
                    bool fadeOut, ShakeRandomness mode) {
    return Shake(transform, PoseKind::Rotation, duration, strength, vibrato, randomness, false, fadeOut, mode,
                 "ShakeRotation");
}
Tween ShakeRotation(Transform* transform, float duration, float strength, int vibrato, float randomness,
                    bool fadeOut, ShakeRandomness mode) {
    return ShakeRotation(transform, duration, Vector3(strength, strength, strength), vibrato, randomness, fadeOut,
                         mode);
}
Tween ShakeScale(Transform* transform, float duration, Vector3 strength, int vibrato, float randomness, bool fadeOut,
                 ShakeRandomness mode) {
    return Shake(transform, PoseKind::Scale, duration, strength, vibrato, randomness, false, fadeOut, mode,
                 "ShakeScale");
}
Tween ShakeScale(Transform* transform, float duration, float strength, int vibrato, float randomness, bool fadeOut,
                 ShakeRandomness mode) {
    return ShakeScale(transform, duration, Vector3(strength, strength, strength), vibrato, randomness, fadeOut, mode);
}

Tween Jump(Transform* transform, Vector3 end, float power, int jumps, float duration, bool snapping) {
    return MakeJump(transform, end, power, jumps, duration, snapping, false, "Jump");
}
Tween LocalJump(Transform* transform, Vector3 end, float power, int jumps, float duration, bool snapping) {
    return MakeJump(transform, end, power, jumps, duration, snapping, true, "LocalJump");
}

Tween Path(Transform* transform, std::vector<Vector3> waypoints, float duration, const PathOptions& options) {
    return MakePath(transform, std::move(waypoints), duration, options, false, "Path");
}
// Options not named here keep the defaults of PathOptions. The mode is read only when the object
// is turned along the path, so it has no effect while orientToPath is off.
Tween Path(Transform* transform, std::vector<Vector3> waypoints, float duration, PathType type, PathMode mode,
           int subdivisionsPerSegment) {
    PathOptions options;
    options.type = type;
    options.mode = mode;
    options.subdivisionsPerSegment = subdivisionsPerSegment;
    return Path(transform, std::move(waypoints), duration, options);
}
// Way points, and the turn along the path if asked for, are taken in the parent's space.
Tween LocalPath(Transform* transform, std::vector<Vector3> waypoints, float duration, const PathOptions& options) {
    return MakePath(transform, std::move(waypoints), duration, options, true, "LocalPath");
}
Tween LocalPath(Transform* transform, std::vector<Vector3> waypoints, float duration, PathType type, PathMode mode,
                int subdivisionsPerSegment) {
    PathOptions options;
    options.type = type;
    options.mode = mode;
    options.subdivisionsPerSegment = subdivisionsPerSegment;
    return LocalPath(transform, std::move(waypoints), duration, options);
}

} // namespace engine::tween
