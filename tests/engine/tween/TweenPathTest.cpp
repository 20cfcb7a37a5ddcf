/*
 * Checks the length a path reports and the positions it returns, by segment or by fraction of the
 * whole. The linear and Bezier cases use shapes whose results can be worked out by hand, while the
 * Catmull-Rom case relies on properties of the curve. Each test builds its own paths, so no order
 * between them matters.
 */
#include "engine/tween/TweenPath.h"

#include <gtest/gtest.h>

namespace {

using engine::PathType;
using engine::TweenPath;
using engine::Vector3;

TEST(TweenPath, LinearLengthAndConstantSpeed) {
    // Legs of 3 and 4 units make a length of 7, so 3/7 is the corner and 5/7 lies 2 units up the
    // second leg. Fractions outside 0 to 1 clamp to the end points.
    const TweenPath path(PathType::Linear, {Vector3(0, 0, 0), Vector3(3, 0, 0), Vector3(3, 4, 0)});
    EXPECT_EQ(path.segmentCount(), 2);
    EXPECT_FLOAT_EQ(path.length(), 7.0f);
    EXPECT_EQ(path.PointAt(3.0f / 7.0f), Vector3(3, 0, 0));
    EXPECT_EQ(path.PointAt(5.0f / 7.0f), Vector3(3, 2, 0));
    EXPECT_EQ(path.PointAt(-1.0f), Vector3(0, 0, 0));
    EXPECT_EQ(path.PointAt(2.0f), Vector3(3, 4, 0));
}

TEST(TweenPath, CatmullRomGoesThroughEveryPointInFullThreeD) {
    const std::vector<Vector3> points = {Vector3(0, 0, 0), Vector3(1, 2, 3), Vector3(2, 0, 1), Vector3(4, 1, -2)};
    const TweenPath path(PathType::CatmullRom, points);
    ASSERT_EQ(path.segmentCount(), 3);
    for (int s = 0; s < 3; ++s) {
        EXPECT_EQ(path.SegmentPoint(s, 0.0f), points[static_cast<size_t>(s)]);
        EXPECT_EQ(path.SegmentPoint(s, 1.0f), points[static_cast<size_t>(s) + 1]);
    }
    // Off the straight chord: the curve bends through the points.
    const Vector3 middle = path.SegmentPoint(1, 0.5f);
    EXPECT_NE(middle, (points[1] + points[2]) * 0.5f);
    EXPECT_GT(path.length(), 0.0f);
}

TEST(TweenPath, BezierSegmentsAndSubdivisions) {
    // Start, then (control, control, end): a symmetric arch.
    const TweenPath path(PathType::CubicBezier,
                         {Vector3(0, 0, 0), Vector3(0, 1, 0), Vector3(2, 1, 0), Vector3(2, 0, 0), Vector3(9, 9, 9)});
    EXPECT_EQ(path.segmentCount(), 1);  // the incomplete group is dropped
    EXPECT_EQ(path.points().size(), 4u);
    const Vector3 top = path.SegmentPoint(0, 0.5f);
    // At 0.5 the Bezier weights are 1/8, 3/8, 3/8 and 1/8, so x = (3 * 2 + 2) / 8 = 1 and y = (3 +
    // 3) / 8 = 0.75.
    EXPECT_FLOAT_EQ(top.x, 1.0f);
    EXPECT_FLOAT_EQ(top.y, 0.75f);
    // More subdivisions measure the curve closer to its true length (longer).
    const TweenPath coarse(PathType::CubicBezier, path.points(), 2);
    EXPECT_LT(coarse.length(), path.length());
}

TEST(TweenPath, TooFewPointsStayPut) {
    const TweenPath single(PathType::CatmullRom, {Vector3(1, 2, 3)});
    EXPECT_EQ(single.segmentCount(), 0);
    // With no segment to follow, a lone point is the answer, and an empty path falls back to zero.
    EXPECT_EQ(single.PointAt(0.5f), Vector3(1, 2, 3));
    EXPECT_EQ(TweenPath().PointAt(0.5f), Vector3::zero);
}

} // namespace
