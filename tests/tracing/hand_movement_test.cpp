#include <cmath>

#include "engine/core/failure.h"
#include "engine/render/sprite_renderer.h"
#include "tracing_fixture.h"

namespace {

constexpr double kFrame = 1.0 / 60;

class GuideHand : public TracingTest {
protected:
    bool shown() const { return must(the("Hand").GetComponent<engine::SpriteRenderer>()).enabled(); }
    engine::Vec3 at() const { return the("Hand").position(); }
    static bool same(engine::Vec3 a, engine::Vec3 b) { return engine::Vec3::distance(a, b) < 1e-4f; }

    // Samples the hand every frame for `seconds`: when it showed, hid, and was on a point.
    struct Trace {
        std::vector<std::pair<double, bool>> visibility;  // changes
        std::vector<std::pair<double, int>> onPoint;      // arrivals at a waypoint
    };
    Trace follow(double seconds) {
        Trace trace;
        const double t0 = now();
        bool was = shown();
        int last = -1;
        while (now() - t0 < seconds) {
            frames();
            const double t = now() - t0;
            if (shown() != was) trace.visibility.push_back({t, shown()});
            was = shown();
            for (int i = 0; i < static_cast<int>(stroke().size()); ++i)
                if (same(at(), point(i)) && i != last) {
                    trace.onPoint.push_back({t, i});
                    last = i;
                }
        }
        return trace;
    }
};

// A fresh 6-point stroke: 3 s after layout the hand shows on point 0, rests 0.3 s, is on
// point 5 1.5 s later, vanishes, and shows on point 0 again 0.3 s after, moving on.
TEST_F(GuideHand, RunsAlongAFreshStrokeAfterThreeSeconds) {
    open("Upper");
    frames();
    ASSERT_TRUE(waitForDots());
    ASSERT_EQ(stroke().size(), 6u);
    EXPECT_FALSE(shown());
    const Trace trace = follow(6);
    ASSERT_GE(trace.visibility.size(), 3u);
    EXPECT_TRUE(trace.visibility[0].second);
    EXPECT_NEAR(trace.visibility[0].first, 3, kFrame + 1e-6);
    ASSERT_GE(trace.onPoint.size(), 7u);
    EXPECT_EQ(trace.onPoint[0].second, 0);
    EXPECT_EQ(trace.onPoint[1].second, 1);
    EXPECT_NEAR(trace.onPoint[1].first, 3 + 0.3 + 0.3, 2 * kFrame);
    EXPECT_EQ(trace.onPoint[5].second, 5);
    EXPECT_NEAR(trace.onPoint[5].first, 3 + 0.3 + 1.5, 3 * kFrame);
    EXPECT_FALSE(trace.visibility[1].second);
    EXPECT_NEAR(trace.visibility[1].first, trace.onPoint[5].first, 2 * kFrame) << "vanishes at the end";
    EXPECT_TRUE(trace.visibility[2].second);
    EXPECT_NEAR(trace.visibility[2].first - trace.visibility[1].first, 0.3, 2 * kFrame) << "back hidden in 0.3 s";
    EXPECT_EQ(trace.onPoint[6].second, 0);
    EXPECT_NEAR(trace.visibility[2].first, trace.onPoint[6].first, 2 * kFrame) << "shows up on point 0 again";
}

// After a lift at dot 3 the hand starts 3 s later on point 3 and covers only 3 to 5.
TEST_F(GuideHand, ResumesFromTheDotTheChildStoppedAt) {
    open("Upper");
    frames();
    ASSERT_TRUE(waitForDots());
    down(point(0));
    frames();
    for (int i = 1; i <= 3; ++i) dragTo(point(i - 1), point(i));
    EXPECT_FALSE(shown()) << "a touch hides it";
    up();
    frames();
    const Trace trace = follow(5.5);
    ASSERT_FALSE(trace.visibility.empty());
    EXPECT_NEAR(trace.visibility[0].first, 3, 2 * kFrame);
    ASSERT_FALSE(trace.onPoint.empty());
    EXPECT_EQ(trace.onPoint[0].second, 3) << "placed on the current dot at once";
    for (auto& [t, i] : trace.onPoint) EXPECT_GE(i, 3) << "at " << t;
    EXPECT_EQ(hand().startIndex, 3);
}

TEST_F(GuideHand, AnyTouchHidesItAtOnce) {
    open("Numbers");
    frames();
    ASSERT_TRUE(waitForDots());
    runUntil([&] { return shown(); }, 4);
    ASSERT_TRUE(shown());
    down({-7, -4, 10});  // far from every dot
    frames();
    EXPECT_FALSE(shown());
    EXPECT_FALSE(hand().showPath);
    up();
    frames();
    EXPECT_TRUE(runUntil([&] { return shown(); }, 3.1f)) << "a lift brings it back 3 s later";
}

// A start index past the stroke is logged and switches the hand off; no point past the
// end is read.
TEST_F(GuideHand, NoWaypointAtTheStartIndexSwitchesTheHandOff) {
    std::vector<std::string> lines;
    engine::setInfoSink([&](std::string_view line) { lines.emplace_back(line); });
    open("Numbers");
    frames();
    ASSERT_TRUE(waitForDots());
    hand().StopShowingPath();
    controller().currentDotIndex = static_cast<int>(stroke().size());
    hand().InitiateShowingPath();
    engine::setInfoSink(nullptr);
    EXPECT_EQ(lines, std::vector<std::string>{"No waypoints found"});
    EXPECT_FALSE(hand().enabled());
    frames(60 * 4);
    EXPECT_FALSE(shown());
}

TEST_F(GuideHand, WithoutWaypointsInitiatingDoesNothing) {
    open("Numbers");  // before the first stroke the hand has no waypoints
    hand().InitiateShowingPath();
    frames(60 * 4);
    EXPECT_FALSE(shown());
    EXPECT_TRUE(hand().enabled());
}

}  // namespace
