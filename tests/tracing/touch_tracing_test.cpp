#include <cmath>

#include "catalogue/data_feed.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "tracing_fixture.h"

namespace {

// Every case runs on the mouse path and on the touch path.
class TouchTracing : public TracingTest, public ::testing::WithParamInterface<bool> {
protected:
    // Capital A; its first stroke has 6 points, 1.1 units apart.
    void openA() {
        open("Upper", GetParam());
        frames();
        ASSERT_TRUE(waitForDots());
        ASSERT_EQ(stroke().size(), 6u);
    }
    engine::LineRenderer& drawer(const engine::ObjectHandle& h) const {
        return must(must(h.get()).GetComponent<engine::LineRenderer>());
    }
    int flares() const { return countNamed("Flare(Clone)"); }
    // A point `distance` away from p, off the stroke's direction.
    static engine::Vec3 awayFrom(engine::Vec3 p, float distance) { return {p.x + distance, p.y, p.z}; }
};

INSTANTIATE_TEST_SUITE_P(Paths, TouchTracing, ::testing::Values(false, true),
                         [](const auto& p) { return p.param ? "Touch" : "Mouse"; });

TEST_P(TouchTracing, ATouchStartsASegmentOnlyWhenItBeginsCloseToTheCurrentDot) {
    openA();
    struct Case { float distance; bool starts; };
    for (const Case c : {Case{0.71f, false}, Case{1.5f, false}, Case{0.69f, true}}) {
        SCOPED_TRACE(c.distance);
        hand().InitiateShowingPath();
        runUntil([&] { return hand().showPath; }, 4);
        const int before = flares();
        const std::size_t plays = playCount();
        down(awayFrom(point(0), c.distance));
        frames();
        EXPECT_EQ(flares(), before + 1) << "every touch gets a flare";
        EXPECT_FALSE(hand().showPath) << "and stops the hand";
        EXPECT_EQ(controller().mousePressed(), c.starts);
        EXPECT_EQ(lineNames(), c.starts ? std::vector<std::string>{"Line_L0_D0"} : std::vector<std::string>{});
        EXPECT_EQ(clipsSince(plays), c.starts ? std::vector<std::string>{"click"} : std::vector<std::string>{});
        if (!c.starts) {
            dragTo(awayFrom(point(0), c.distance), point(0));  // sliding onto the dot is not a start
            EXPECT_FALSE(controller().mousePressed());
            EXPECT_EQ(dotPicture(0), "dot_home");
            up();
            frames();
        }
    }
    EXPECT_EQ(dotPicture(0), "dot_done");
    EXPECT_EQ(dotPicture(1), "dot_next");
}

// The rubber band follows the finger in the frame it moves; the next dot is reached below
// 0.4, a later dot is never reached first.
TEST_P(TouchTracing, TheRubberBandFollowsAndOnlyTheNextDotIsReached) {
    openA();
    down(point(0));
    frames();
    const engine::Vec3 nearTwo = awayFrom(point(2), 0.1f);
    move(nearTwo);
    frames();
    EXPECT_EQ(controller().currentDotIndex, 0) << "passing over dot 2 first does nothing";
    const auto& band = drawer(controller().linesList.back());
    ASSERT_EQ(band.positions.size(), 2u);
    EXPECT_EQ(band.positions[0], point(0));
    EXPECT_NEAR(band.positions[1].x, nearTwo.x, 1e-3);
    EXPECT_NEAR(band.positions[1].y, nearTwo.y, 1e-3);
    EXPECT_EQ(band.positions[1].z, 10);

    move(awayFrom(point(1), 0.41f));
    frames();
    EXPECT_EQ(controller().currentDotIndex, 0);
    move(awayFrom(point(1), 0.39f));
    frames();
    EXPECT_EQ(controller().currentDotIndex, 1);
    EXPECT_EQ(dotPicture(1), "dot_done");
    EXPECT_EQ(dotPicture(2), "dot_next");
    EXPECT_EQ(lineNames(), (std::vector<std::string>{"Line_L0_D0", "Line_L0_D1"}));
    const auto& fixed = drawer(controller().linesList.front());
    EXPECT_EQ(fixed.positions, (std::vector<engine::Vec3>{point(0), point(1)})) << "the segment is fixed dot to dot";
}

// One drag over a stroke of n points: n - 1 segment lines, merged into one stroke line
// through the n points; the next stroke is laid out in the same frame.
TEST_P(TouchTracing, OneDragTracesAStrokeAndMergesItsSegments) {
    openA();
    const Stroke first = stroke();
    const std::size_t plays = playCount();
    down(first[0]);
    frames();
    std::vector<std::string> names;
    for (std::size_t i = 1; i < first.size(); ++i) {
        names = lineNames();
        dragTo(first[i - 1], first[i]);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Line_L0_D0", "Line_L0_D1", "Line_L0_D2", "Line_L0_D3", "Line_L0_D4"}));
    EXPECT_TRUE(controller().linesList.empty());
    ASSERT_EQ(controller().strokesList.size(), 1u);
    EXPECT_EQ(drawer(controller().strokesList.front()).positions, std::vector<engine::Vec3>(first.begin(), first.end()));
    EXPECT_EQ(clipsSince(plays), std::vector<std::string>(6, "click"));
    EXPECT_FALSE(controller().mousePressed());
    EXPECT_EQ(controller().currentStrokeIndex, 1);
    EXPECT_EQ(controller().currentDotPositions.data(), DataFeed::A[1].data());
    EXPECT_EQ(dotPicture(0), "dot_home");
    EXPECT_EQ(controller().dotsList.size(), DataFeed::A[1].size());
    frames();
    EXPECT_EQ(countNamed("Line(Clone)"), 1) << "the segment lines are gone";
    // One flare at the touch, one at each dot left, one more at the last dot.
    EXPECT_EQ(flares(), 1 + 5 + 1);

    up();
    frames();
    EXPECT_FALSE(controller().mousePressed());
    down(controller().currentDotPositions[0]);
    frames();
    EXPECT_TRUE(controller().mousePressed()) << "the next stroke starts with a new touch";
    EXPECT_EQ(lineNames(), std::vector<std::string>{"Line_L1_D0"});
}

TEST_P(TouchTracing, LiftingKeepsTheReachedDotsAndResumesFromThem) {
    openA();
    down(point(0));
    frames();
    for (int i = 1; i <= 3; ++i) dragTo(point(i - 1), point(i));
    dragTo(point(3), awayFrom(point(3), 0.5f));
    ASSERT_EQ(controller().currentDotIndex, 3);
    up();
    frames();
    EXPECT_FALSE(controller().mousePressed());
    EXPECT_EQ(lineNames(), (std::vector<std::string>{"Line_L0_D0", "Line_L0_D1", "Line_L0_D2"}));
    EXPECT_EQ(drawer(controller().linesList[2]).positions, (std::vector<engine::Vec3>{point(2), point(3)}));
    EXPECT_EQ(dotPicture(3), "dot_next");
    EXPECT_EQ(dotPicture(4), "dot_other");
    EXPECT_EQ(dotPicture(2), "dot_done");
    frames(30);
    EXPECT_EQ(dotPicture(3), "dot_next_blink") << "dot 3 blinks";

    down(point(0));
    frames();
    EXPECT_FALSE(controller().mousePressed()) << "the child resumes from dot 3 only";
    up();
    frames();
    down(awayFrom(point(3), 0.6f));
    frames();
    EXPECT_TRUE(controller().mousePressed());
    EXPECT_EQ(lineNames().back(), "Line_L0_D3");
}

TEST_P(TouchTracing, LiftingDuringTheFirstSegmentRestoresTheHomeDot) {
    openA();
    down(point(0));
    frames();
    dragTo(point(0), awayFrom(point(0), 0.5f));
    up();
    frames();
    EXPECT_TRUE(controller().linesList.empty());
    EXPECT_EQ(dotPicture(0), "dot_home");
    EXPECT_EQ(dotPicture(1), "dot_other");
    frames(60);
    EXPECT_FALSE(controller().blinking());
    EXPECT_EQ(dotPicture(1), "dot_other") << "no blink";
}

// Off the letter the ray finds "bg": the segment is abandoned and not resumed by coming
// back; the hand waits for the lift.
TEST_P(TouchTracing, SlidingOntoTheBackgroundAbandonsTheSegment) {
    openA();
    down(point(0));
    frames();
    dragTo(point(0), point(1));
    const engine::Vec3 off{-5, point(1).y, 10};  // left of the letter's 8-unit box
    dragTo(point(1), off, 0.5f);
    EXPECT_FALSE(controller().mousePressed());
    EXPECT_EQ(lineNames(), std::vector<std::string>{"Line_L0_D0"});
    EXPECT_EQ(dotPicture(1), "dot_next");
    EXPECT_EQ(dotPicture(2), "dot_other");
    dragTo(off, point(2), 0.5f);
    EXPECT_EQ(controller().currentDotIndex, 1) << "coming back does not resume";
    frames(200);
    EXPECT_FALSE(hand().showPath) << "the hand waits for the lift";
    up();
    frames();
    runUntil([&] { return hand().showPath; }, 4);
    EXPECT_TRUE(hand().showPath);
}

// A stroke of two equal points (the dot of i) is started and completed by the same touch:
// flares at the touch, at dot 0 and at dot 1; the letter is complete.
TEST_P(TouchTracing, ADotStrokeCompletesInTheFrameItIsTouched) {
    open("Lower", GetParam());
    frames();
    controller().setLetterIndex(8);  // i
    controller().PopulateLetter();
    ASSERT_TRUE(waitForDots());
    traceStroke();
    ASSERT_TRUE(waitForDots());
    ASSERT_EQ(controller().currentStrokeIndex, 1);
    ASSERT_EQ(stroke().size(), 2u);
    EXPECT_EQ(stroke()[0], stroke()[1]);
    const std::size_t plays = playCount();
    const int before = flares();
    down(point(0));
    frames();
    EXPECT_EQ(flares(), before + 3);
    EXPECT_EQ(clipsSince(plays), (std::vector<std::string>{"click", "click", "I_female"}));
    EXPECT_EQ(controller().currentStrokeIndex, controller().strokeCount);
    EXPECT_TRUE(controller().dotsList.empty());
    EXPECT_EQ(controller().strokesList.size(), 2u);
}

TEST_P(TouchTracing, NothingIsTracedWhileAPhonicPicturePlays) {
    openA();
    tracing::GameController::phonicPlaying = true;
    const int before = flares();
    down(point(0));
    frames();
    dragTo(point(0), point(1));
    up();
    frames();
    EXPECT_EQ(flares(), before);
    EXPECT_FALSE(controller().mousePressed());
    EXPECT_TRUE(controller().linesList.empty());

    tracing::GameController::phonicPlaying = false;
    down(point(0));
    frames();
    ASSERT_TRUE(controller().mousePressed());
    tracing::GameController::phonicPlaying = true;
    dragTo(point(0), point(1));
    const engine::Vec3 off{-6, 0, 10};
    dragTo(point(1), off, 1);
    up();
    frames();
    EXPECT_TRUE(controller().mousePressed()) << "lifts and the background are ignored too";
    EXPECT_EQ(controller().currentDotIndex, 0);
}

// A touch the system cancels is not a lift, but the segment it traced is abandoned and
// the hand comes back.
TEST_F(TracingTest, ACancelledTouchAbandonsTheSegment) {
    open("Upper", true);
    frames();
    ASSERT_TRUE(waitForDots());
    down(point(0));
    frames();
    dragTo(point(0), point(1));
    dragTo(point(1), point(1) + engine::Vec3{0.3f, -0.3f, 0});
    ASSERT_TRUE(controller().mousePressed());
    platform.cancelTouch();
    frames();
    EXPECT_FALSE(controller().mousePressed());
    EXPECT_EQ(lineNames(), std::vector<std::string>{"Line_L0_D0"});
    EXPECT_EQ(dotPicture(1), "dot_next");
    frames(5);
    EXPECT_TRUE(runUntil([&] { return hand().showPath; }, 3.1f));
}

}  // namespace
