/*
 * Checks the curve sampler on three control points, on a single point and on none: how many
 * samples come back, and that they run from the first point to the last.
 */
#include "tracing/smooth_curve.h"

#include <gtest/gtest.h>

using engine::Vec3;

TEST(SmoothCurve, SamplesTheBezierCurveFromFirstToLastPoint) {
    const std::vector<Vec3> three{{0, 0, 10}, {1, 2, 10}, {2, 0, 10}};
    auto curve = tracing::SmoothCurve::MakeSmoothCurve(three, 0.4f);  // raised to 1: three samples
    ASSERT_EQ(curve.size(), 3u);
    EXPECT_EQ(curve[0], three[0]);
    EXPECT_FLOAT_EQ(curve[1].x, 1);   // the quadratic's middle: 0.25·p0 + 0.5·p1 + 0.25·p2
    EXPECT_FLOAT_EQ(curve[1].y, 1);
    EXPECT_FLOAT_EQ(curve[2].x, 2);
    EXPECT_FLOAT_EQ(curve[2].z, 10);

    struct Case { float smoothness; std::size_t count; };
    // The count is points times rounded smoothness, with halves going to the even number: 2.5
    // gives 2 * 3 = 6, 3.5 gives 4 * 3 = 12.
    for (Case c : {Case{2.5f, 6u}, Case{3.5f, 12u}, Case{1.49f, 3u}, Case{-4.0f, 3u}})
        EXPECT_EQ(tracing::SmoothCurve::MakeSmoothCurve(three, c.smoothness).size(), c.count) << c.smoothness;
}

TEST(SmoothCurve, OnePointIsRepeatedAndNoPointsGiveNothing) {
    auto one = tracing::SmoothCurve::MakeSmoothCurve({{3, 4, 10}}, 3);
    ASSERT_EQ(one.size(), 3u);
    for (const Vec3& p : one) EXPECT_EQ(p, (Vec3{3, 4, 10}));
    EXPECT_TRUE(tracing::SmoothCurve::MakeSmoothCurve({}, 5).empty());
}
