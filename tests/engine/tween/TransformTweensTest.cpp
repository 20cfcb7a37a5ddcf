/*
 * Runs the transform shortcuts on real objects and checks the pose part way and at the end. Most
 * cases step the world, and those about paths place the tween with Goto, which needs no frames.
 * Linear ease is set where a value in the middle is checked, so that it can be worked out by hand.
 * Punches and shakes are judged by two things: that they move at all, and that they come back to
 * the start pose. The last cases cover killing by target, null transforms and use inside a
 * sequence.
 */
#include "engine/tween/TransformTweens.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/testing/World.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"

namespace {

using engine::Ease;
using engine::GameObject;
using engine::LoopType;
using engine::PathType;
using engine::Quaternion;
using engine::RotateMode;
using engine::Transform;
using engine::Tween;
using engine::Tweens;
using engine::Vector3;
namespace tween = engine::tween;

// An angle folded into (-180, 180].
float Mathf360(float degrees) {
    // fmod keeps the sign, so the result lies between -360 and 360 and one correction is enough:
    // 270 becomes -90, -190 becomes 170, and -180 becomes 180.
    float d = std::fmod(degrees, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d <= -180.0f) d += 360.0f;
    return d;
}

// Compares axis by axis, so the tolerance bounds the error on each axis and not the distance.
MATCHER_P2(Near3, expected, tolerance, "") {
    return std::fabs(arg.x - expected.x) <= tolerance && std::fabs(arg.y - expected.y) <= tolerance &&
           std::fabs(arg.z - expected.z) <= tolerance;
}

class TransformTweensTest : public ::testing::Test {
protected:
    void SetUp() override {
        parent = GameObject::Create("Parent")->transform();
        // Offset from the origin so that world and local positions differ and a tween writing in
        // the wrong space shows up.
        parent->SetPosition(Vector3(100.0f, 0.0f, 0.0f));
        t = GameObject::Create("Moved", parent)->transform();
    }

    engine::testing::World world;
    Transform* parent = nullptr;
    Transform* t = nullptr;
};

TEST_F(TransformTweensTest, MovesInWorldAndLocalSpace) {
    tween::Move(t, Vector3(110.0f, 4.0f, 0.0f), 1.0f).SetEase(Ease::Linear);
    // World x is half way from 100 to 110. Once done, the local x must be 10, the parent's 100
    // taken off.
    world.StepSeconds(0.5f);
    EXPECT_THAT(t->position(), Near3(Vector3(105.0f, 2.0f, 0.0f), 1e-3f));
    world.StepSeconds(0.6f);
    EXPECT_THAT(t->localPosition(), Near3(Vector3(10.0f, 4.0f, 0.0f), 1e-4f));

    // Two tweens share the local position, each on its own axis. If either wrote the whole vector
    // from its start, it would undo the other; x must keep its 10.
    tween::LocalMoveY(t, -4.0f, 1.0f).SetEase(Ease::Linear);
    tween::LocalMoveZ(t, 2.0f, 1.0f).SetEase(Ease::Linear);
    world.StepSeconds(1.1f);
    EXPECT_THAT(t->localPosition(), Near3(Vector3(10.0f, -4.0f, 2.0f), 1e-4f));
    // The last argument turns on snapping to whole numbers. It is checked in mid flight, at 0.2 of
    // 0.5 s, because the end value is whole in any case.
    tween::MoveX(t, 0.0f, 0.5f, true);
    world.StepSeconds(0.2f);
    EXPECT_EQ(t->position().x, std::round(t->position().x));
}

TEST_F(TransformTweensTest, ScalesUniformlyAndPerAxis) {
    tween::Scale(t, 3.0f, 1.0f).SetEase(Ease::Linear);
    world.StepSeconds(0.5f);
    EXPECT_THAT(t->localScale(), Near3(Vector3(2.0f, 2.0f, 2.0f), 1e-3f));
    world.StepSeconds(0.6f);
    // Starts from a uniform scale of 3, so x and z staying at 3 shows that only y is written.
    tween::ScaleY(t, 1.0f, 0.1f);
    world.StepSeconds(0.2f);
    EXPECT_THAT(t->localScale(), Near3(Vector3(3.0f, 1.0f, 3.0f), 1e-5f));
}

struct RotateCase {
    RotateMode mode;
    Vector3 start;   // local Euler angles
    Vector3 end;     // as given to the tween
    // Tells the modes apart where the end pose cannot: Fast and FastBeyond360 both go from 350 to
    // 10 but are at 0 and 180 half way.
    float halfwayZ;  // z angle half way, in (-180, 180]
    Vector3 final;
};

class RotateModes : public TransformTweensTest, public ::testing::WithParamInterface<RotateCase> {};

TEST_P(RotateModes, EachModeTakesItsWay) {
    const RotateCase& c = GetParam();
    t->SetLocalEulerAngles(c.start);
    tween::LocalRotate(t, c.end, 1.0f, c.mode).SetEase(Ease::Linear);
    world.StepSeconds(0.5f);
    // Folded first because an angle near 0 may read as just under 360. In the WorldAxisAdd case
    // half of 810 is 405, which added to 30 gives 435, or 75 after folding.
    EXPECT_NEAR(Mathf360(t->localEulerAngles().z), c.halfwayZ, 0.1f);
    world.StepSeconds(0.6f);
    EXPECT_TRUE(t->localRotation() == Quaternion::Euler(c.final));
}

INSTANTIATE_TEST_SUITE_P(
    Modes, RotateModes,
    ::testing::Values(
        // 350 -> 10 the short way: through 0.
        RotateCase{RotateMode::Fast, Vector3(0, 0, 350), Vector3(0, 0, 10), 0.0f, Vector3(0, 0, 10)},
        // 350 -> 10 as written: backwards through 180.
        RotateCase{RotateMode::FastBeyond360, Vector3(0, 0, 350), Vector3(0, 0, 10), 180.0f, Vector3(0, 0, 10)},
        // Two whole turns plus 90, added to 30.
        RotateCase{RotateMode::WorldAxisAdd, Vector3(0, 0, 30), Vector3(0, 0, 810), 75.0f, Vector3(0, 0, 120)},
        RotateCase{RotateMode::LocalAxisAdd, Vector3(0, 0, 30), Vector3(0, 0, -90), -15.0f, Vector3(0, 0, -60)}));

TEST_F(TransformTweensTest, AxisAddModesTurnAboutDifferentAxes) {
    Transform* a = GameObject::Create("A")->transform();
    Transform* b = GameObject::Create("B")->transform();
    // With a quarter turn about z as the start, the object's own x axis no longer lies along the
    // world's, so the two modes must end in different poses. The world turn is multiplied on the
    // left, the local one on the right.
    a->SetRotation(Quaternion::Euler(0.0f, 0.0f, 90.0f));
    b->SetRotation(Quaternion::Euler(0.0f, 0.0f, 90.0f));
    tween::Rotate(a, Vector3(90.0f, 0.0f, 0.0f), 0.5f, RotateMode::WorldAxisAdd);
    tween::Rotate(b, Vector3(90.0f, 0.0f, 0.0f), 0.5f, RotateMode::LocalAxisAdd);
    world.StepSeconds(0.6f);
    EXPECT_TRUE(a->rotation() == Quaternion::AngleAxis(90.0f, Vector3::right) * Quaternion::Euler(0, 0, 90));
    EXPECT_TRUE(b->rotation() == Quaternion::Euler(0, 0, 90) * Quaternion::AngleAxis(90.0f, Vector3::right));
}

TEST_F(TransformTweensTest, IncrementalRotationLoopsAddUp) {
    // Half a turn per loop, ten loops: five whole turns, always the same way.
    float turned = 0.0f;
    // The yaw at the last update. Adding up folded differences counts whole turns that the angle
    // itself cannot show, and it holds as long as one frame turns less than half a turn.
    float previous = 0.0f;
    tween::Rotate(t, Vector3(0.0f, 180.0f, 0.0f), 0.1f)
        .SetEase(Ease::Linear)
        .SetLoops(10, LoopType::Incremental)
        .OnUpdate([&] {
            const float yaw = t->eulerAngles().y;
            turned += Mathf360(yaw - previous);
            previous = yaw;
        });
    world.StepSeconds(0.15f);
    EXPECT_NEAR(Mathf360(t->eulerAngles().y), -90.0f, 0.5f);  // 270: on from 180, not back
    world.StepSeconds(1.0f);
    // Ten loops of 180 degrees. A tween that swung back and forth would end in the same pose but
    // with a smaller sum.
    EXPECT_NEAR(turned, 1800.0f, 0.5f);
    EXPECT_TRUE(t->rotation() == Quaternion::identity);
}

TEST_F(TransformTweensTest, LookAtTurnsTheForwardToThePoint) {
    Transform* looker = GameObject::Create("Looker")->transform();
    // The looker stands at the origin, so the direction to the point is plain +x.
    tween::LookAt(looker, Vector3(10.0f, 0.0f, 0.0f), 0.5f);
    world.StepSeconds(0.6f);
    EXPECT_THAT(looker->forward(), Near3(Vector3::right, 1e-4f));
}

TEST_F(TransformTweensTest, PunchesEndExactlyOnTheStartPose) {
    // A start pose away from the defaults, so that falling back to zero position, unit scale or no
    // rotation would be noticed.
    t->SetLocalPosition(Vector3(1.0f, 2.0f, 3.0f));
    t->SetLocalScale(Vector3(2.0f, 2.0f, 2.0f));
    t->SetLocalEulerAngles(Vector3(0.0f, 0.0f, 15.0f));
    const Quaternion rotation = t->localRotation();
    float furthest = 0.0f;
    tween::PunchPosition(t, Vector3(0.0f, 5.0f, 0.0f), 0.5f, 10, 1.0f).OnUpdate([&] {
        furthest = std::max(furthest, std::fabs(t->localPosition().y - 2.0f));
    });
    tween::PunchScale(t, Vector3(0.5f, 0.5f, 0.5f), 0.5f);
    tween::PunchRotation(t, Vector3(0.0f, 0.0f, 30.0f), 0.5f, 8, 0.5f);
    world.StepSeconds(0.25f);
    // Guards against a punch that does nothing, which would pass the checks on the end pose.
    EXPECT_GT(furthest, 1.0f);
    EXPECT_NE(t->localScale(), Vector3(2.0f, 2.0f, 2.0f));
    world.StepSeconds(0.3f);
    // Compared number by number without a tolerance: a remainder of the punch, however small,
    // would add up over repeated punches.
    EXPECT_EQ(t->localPosition().x, 1.0f);
    EXPECT_EQ(t->localPosition().y, 2.0f);
    EXPECT_EQ(t->localPosition().z, 3.0f);
    EXPECT_EQ(t->localScale().x, 2.0f);
    EXPECT_TRUE(t->localRotation() == rotation);
}

TEST_F(TransformTweensTest, ShakesStayOnTheirAxesAndEndOnTheStartPose) {
    t->SetLocalPosition(Vector3(1.0f, 2.0f, 3.0f));
    bool moved = false;
    bool zMoved = false;
    // Strength 0 on z must keep that axis still during the whole shake, so both flags are gathered
    // at every update and not just read at the end.
    tween::ShakePosition(t, 0.5f, Vector3(3.0f, 3.0f, 0.0f), 20).OnUpdate([&] {
        moved = moved || t->localPosition() != Vector3(1.0f, 2.0f, 3.0f);
        zMoved = zMoved || t->localPosition().z != 3.0f;
    });
    tween::ShakeScale(t, 0.5f, 0.3f);
    tween::ShakeRotation(t, 0.5f, Vector3(0.0f, 0.0f, 45.0f));
    world.StepSeconds(0.6f);
    EXPECT_TRUE(moved);
    EXPECT_FALSE(zMoved);
    EXPECT_EQ(t->localPosition().x, 1.0f);
    EXPECT_EQ(t->localPosition().y, 2.0f);
    EXPECT_EQ(t->localScale(), Vector3::one);
    EXPECT_TRUE(t->localRotation() == Quaternion::identity);
}

TEST_F(TransformTweensTest, BlendablePunchRotationAddsToAnotherRotation) {
    tween::LocalRotate(t, Vector3(0.0f, 0.0f, 90.0f), 0.5f);
    // Ends at 0.3 s while the other rotation runs on to 0.5 s. The punch has to add its offset and
    // take it out again without holding the other back, so the sum ends at 90.
    tween::BlendablePunchRotation(t, Vector3(0.0f, 0.0f, 20.0f), 0.3f);
    world.StepSeconds(0.6f);
    EXPECT_NEAR(t->localEulerAngles().z, 90.0f, 0.05f);
}

TEST_F(TransformTweensTest, JumpArcsAboveTheLineAndLandsOnTheEnd) {
    t->SetPosition(Vector3(0.0f, 1.0f, 0.0f));
    float highest = 1.0f;
    int landings = 0;
    float previousHeight = 1.0f;
    // Height 2, two hops, one second: a hop takes 0.5 s. At 0.25 s the first is at its top, 1 + 2
    // = 3, and x has covered a quarter of 10.
    tween::Jump(t, Vector3(10.0f, 1.0f, 0.0f), 2.0f, 2, 1.0f).SetEase(Ease::Linear).OnUpdate([&] {
        const float y = t->position().y;
        highest = std::max(highest, y);
        // Counts a fall from above 1.05 to the ground or within 0.05 of it. Starting with
        // previousHeight at 1 keeps the take-off from counting, and a landing is seen only if an
        // update falls that close to the ground.
        if (previousHeight > 1.05f && y <= 1.05f) ++landings;
        previousHeight = y;
    });
    world.StepSeconds(0.25f);
    EXPECT_NEAR(t->position().y, 3.0f, 0.01f);  // top of the first hop
    EXPECT_NEAR(t->position().x, 2.5f, 0.01f);
    world.StepSeconds(0.85f);
    EXPECT_EQ(t->position(), Vector3(10.0f, 1.0f, 0.0f));
    EXPECT_NEAR(highest, 3.0f, 0.01f);
    EXPECT_EQ(landings, 2);
}

TEST_F(TransformTweensTest, CatmullRomPathPassesThroughItsMiddlePoint) {
    Transform* walker = GameObject::Create("Walker")->transform();
    // A symmetric path: the middle point is reached at half the length.
    Tween path = tween::Path(walker, {Vector3(1.0f, 1.0f, 0.0f), Vector3(2.0f, 0.0f, 0.0f)}, 1.0f,
                             PathType::CatmullRom)
                     .SetEase(Ease::Linear);
    // The walker's own position, the origin, is the first point of the path and is not listed.
    // Goto sets the time directly, so the world is not stepped.
    path.Goto(0.5f);
    EXPECT_THAT(walker->position(), Near3(Vector3(1.0f, 1.0f, 0.0f), 1e-4f));
    path.Goto(0.25f);
    // A curve, not the straight line to the middle point.
    EXPECT_GT(walker->position().y, walker->position().x + 1e-3f);
    path.Goto(1.0f);
    EXPECT_EQ(walker->position(), Vector3(2.0f, 0.0f, 0.0f));
}

TEST_F(TransformTweensTest, PathsWalkAtConstantSpeed) {
    Transform* walker = GameObject::Create("Walker")->transform();
    // Segments of length 1 and 3: a quarter of the time ends the first one.
    Tween path = tween::Path(walker, {Vector3(1.0f, 0.0f, 0.0f), Vector3(1.0f, 3.0f, 0.0f)}, 2.0f)
                     .SetEase(Ease::Linear);
    // The path is 4 long and takes 2 s, so 2 units per second: 0.5 s covers the first unit, and
    // 1.5 s covers 3, which is 2 up the second segment.
    path.Goto(0.5f);
    EXPECT_THAT(walker->position(), Near3(Vector3(1.0f, 0.0f, 0.0f), 1e-4f));
    path.Goto(1.5f);
    EXPECT_THAT(walker->position(), Near3(Vector3(1.0f, 2.0f, 0.0f), 1e-4f));
}

TEST_F(TransformTweensTest, LocalBezierPathAndOrientation) {
    // One Bézier segment from the start, controls pulling upwards.
    tween::PathOptions options;
    options.type = PathType::CubicBezier;
    options.orientToPath = true;
    // The points are the first control, the second control and the end. Half way, the curve is at
    // x = (3 * 0 + 3 * 4 + 4) / 8 = 2 and y = (3 * 2 + 3 * 2) / 8 = 1.5.
    Tween path = tween::LocalPath(t, {Vector3(0.0f, 2.0f, 0.0f), Vector3(4.0f, 2.0f, 0.0f), Vector3(4.0f, 0.0f, 0.0f)},
                                  1.0f, options)
                     .SetEase(Ease::Linear);
    path.Goto(0.5f);
    EXPECT_NEAR(t->localPosition().x, 2.0f, 1e-2f);
    EXPECT_NEAR(t->localPosition().y, 1.5f, 1e-2f);
    EXPECT_THAT(t->forward(), Near3(Vector3::right, 0.05f));  // the top of the arch heads along x
    path.Goto(1.0f);
    // The path is local, so its end at x = 4 lies at 104 in the world.
    EXPECT_THAT(t->position(), Near3(Vector3(104.0f, 0.0f, 0.0f), 1e-4f));
    EXPECT_LT(t->forward().y, -0.5f);  // heading down at the end

    tween::PathOptions broken;
    broken.type = PathType::CubicBezier;
    // Two points do not make up a segment. The call logs an error and gives back a handle that is
    // not active, rather than a shortened path.
    EXPECT_FALSE(tween::Path(t, {Vector3::one, Vector3::zero}, 1.0f, broken).IsActive());
    EXPECT_TRUE(world.logs().Contains(engine::LogLevel::Error, "groups of three"));
}

TEST_F(TransformTweensTest, ShortcutsDieWithTheirTransformAndKillByTarget) {
    Transform* other = GameObject::Create("Other")->transform();
    Tween mine = tween::Move(t, Vector3(200.0f, 0.0f, 0.0f), 1.0f);
    Tween theirs = tween::Scale(other, 2.0f, 1.0f);
    // A shortcut's target is its transform, so this ends the move on t and leaves the other
    // object's scale tween alone. The return value is the number killed.
    EXPECT_EQ(Tweens::Kill(t), 1);
    EXPECT_FALSE(mine.IsActive());
    EXPECT_TRUE(theirs.IsActive());
    // Nothing kills this tween by hand; it must end by itself once its object is gone.
    engine::Object::Destroy(other->gameObject());
    world.Step(2);
    EXPECT_FALSE(theirs.IsActive());
    // A null transform is reported and answered with an inactive handle, so callers can go on
    // chaining.
    EXPECT_FALSE(tween::Move(nullptr, Vector3::zero, 1.0f).IsActive());
    EXPECT_TRUE(world.logs().Contains(engine::LogLevel::Error, "Move: the transform is null"));
}

TEST_F(TransformTweensTest, ShortcutsPlayInsideSequences) {
    engine::Sequence s = Tweens::Sequence();
    s.Append(tween::LocalMove(t, Vector3(0.0f, 5.0f, 0.0f), 0.5f).SetEase(Ease::Linear));
    s.Append(tween::Scale(t, 2.0f, 0.5f).SetEase(Ease::Linear));
    // The move ended at 0.5 s and must hold its end value while the scale, half way from 1 to 2,
    // is at 1.5.
    world.StepSeconds(0.75f);
    EXPECT_THAT(t->localPosition(), Near3(Vector3(0.0f, 5.0f, 0.0f), 1e-4f));
    EXPECT_NEAR(t->localScale().x, 1.5f, 1e-2f);
}

} // namespace
