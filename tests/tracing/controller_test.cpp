/*
 * Runs the tracing scenes headless through the fixture and compares what the controller holds, the
 * pictures shown and the clips played with expected values. A test opens a scene, steps at least
 * one frame so that the first letter is set up, then traces, presses or calls the controller
 * directly. Times are measured on the engine clock from a frame the test picks, so they are exact
 * only to a frame. The category and the stroke tables live in DataFeed as static data, which the
 * controller reads and the tests compare against.
 */
#include <cmath>

#include "catalogue/data_feed.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "tracing_fixture.h"

namespace {

// An event is only noticed at the end of a frame, so a measured time may be off by one frame; the
// 1e-6 added beside it absorbs rounding in the summed clock.
constexpr double kFrame = 1.0 / 60;

engine::SpriteRenderer& letterPicture(const tracing::GameController& gc) { return must(gc.letterRenderer.get()); }

// Opening each scene: the first character, its male voice, the outline fading in with a
// box of its size, the background, the first dots at their time, the menu at 2 s.
TEST_F(TracingTest, EachSceneOpensOnItsFirstCharacter) {
    // The field dotsAt is in seconds from the end of the first frame after opening: the letters
    // lay out their dots a second later than the numbers, 1.55 against 0.55.
    struct Case { const char* scene; const char* voice; const char* outline; int strokes; double dotsAt; };
    const Case cases[] = {{"Upper", "A_male", "A_outline", 3, 1.55},
                          {"Lower", "A_male", "a_outline", 2, 1.55},
                          {"Numbers", "1_male", "1_outline", 2, 0.55}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        open(c.scene);
        // Counted after opening but before the first frame, so the one clip expected below must be
        // played during that frame.
        const std::size_t plays = playCount();
        frames();
        const double start = now();
        tracing::GameController& gc = controller();
        EXPECT_EQ(gc.currentLetterIndex, 0);
        EXPECT_EQ(gc.strokeCount, c.strokes);
        EXPECT_EQ(gc.currentLetterTable.rows.front().CATEGORY, std::string(c.scene) == "Upper" ? "UPPER"
                                                               : std::string(c.scene) == "Lower" ? "LOWER" : "NUMBERS");
        EXPECT_EQ(clipsSince(plays), std::vector<std::string>{c.voice});
        EXPECT_EQ(nameOf(letterPicture(gc).sprite), c.outline);
        EXPECT_EQ(letterPicture(gc).color.a, 0);
        auto& box = must(the("Letter").GetComponent<engine::BoxCollider2D>());
        EXPECT_FLOAT_EQ(box.size.x, 8);
        EXPECT_FLOAT_EQ(box.size.y, 8);
        const std::string bg = nameOf(must(the("bg").GetComponent<engine::SpriteRenderer>()).sprite);
        EXPECT_TRUE(bg == "bg_one" || bg == "bg_two") << bg;
        EXPECT_FLOAT_EQ(the("bg").localScale().x, 1.2f);

        // The small allowance under 0.5 keeps a clock that has summed to just less than half a
        // second from costing another frame.
        runUntil([&] { return engine.clock().time - start >= 0.5 - 1e-6; }, 1);
        EXPECT_FLOAT_EQ(letterPicture(gc).color.a, 1) << "opaque after 0.5 s";
        EXPECT_TRUE(gc.dotsList.empty());
        ASSERT_TRUE(waitForDots(3));
        EXPECT_NEAR(now() - start, c.dotsAt, kFrame + 1e-6);

        const Stroke first = (*gc.currentLetterTable.rows.front().POSITIONS)[0];
        ASSERT_EQ(gc.dotsList.size(), first.size());
        for (std::size_t i = 0; i < first.size(); ++i) {
            EXPECT_EQ(gc.dotsList[i]->position(), first[i]);
            EXPECT_EQ(dotPicture(static_cast<int>(i)), i == 0 ? "dot_home" : "dot_other");
            EXPECT_EQ(dotOrder(static_cast<int>(i)), i == 0 ? 2 : 1) << "the template's order elsewhere";
        }
        // A Stroke is a view, so comparing data() compares addresses: they are equal only if the
        // controller looks at the very array in the table, and equal points in a copy would fail.
        EXPECT_EQ(gc.currentDotPositions.data(), first.data()) << "the stroke is shared, not copied";
        EXPECT_FALSE(buttonsShown());
        runUntil([&] { return buttonsShown(); }, 3);
        EXPECT_NEAR(now() - start, 2, kFrame + 1e-6);
    }
}

// The index is brought into range by the controller; the category is found by
// containment, "UPPER" first; anything else is numbers, except for the voice.
TEST_F(TracingTest, TheLetterIndexWrapsAroundAndTheCategoryDecidesTheRows) {
    struct Case { const char* category; int index; int wrapped; const char* letter; const char* voice; };
    // The pairs sit just outside each range: 26 and -1 for the letters, 10 and -1 for the numbers.
    // The last case shows that this is no remainder: 12 among ten numbers gives 0, not 2, so an
    // index past the end goes to the first character.
    const Case cases[] = {
        {"UPPER", 26, 0, "A", "A_male"},   {"UPPER", -1, 25, "Z", "Z_male"},  {"LOWER", 26, 0, "a", "A_male"},
        {"LOWER", -1, 25, "z", "Z_male"},  {"NUMBERS", 10, 0, "1", "1_male"}, {"NUMBERS", -1, 9, "10", "10_male"},
        {"XLOWERUPPER", 1, 1, "B", "B_male"},  // UPPER is tested before LOWER
        {"SHAPES", 12, 0, "1", "A_male"},      // the numbers' range and rows, the letters' voice
    };
    open("Numbers");
    frames();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.category) + " " + std::to_string(c.index));
        // The scene stays "Numbers" throughout; the category has to be set before PopulateLetter,
        // which picks the rows and the voice by it.
        DataFeed::letterCategory = c.category;
        const std::size_t plays = playCount();
        controller().setLetterIndex(c.index);
        controller().PopulateLetter();
        // Read back only after PopulateLetter, so the test does not depend on which of the two
        // calls brings the index into range.
        EXPECT_EQ(controller().letterIndex(), c.wrapped);
        ASSERT_FALSE(controller().currentLetterTable.rows.empty());
        for (const LetterRow& row : controller().currentLetterTable.rows) EXPECT_EQ(row.LETTER, c.letter);
        EXPECT_EQ(controller().currentLetterTable.columns, DataFeed::data_table.columns);
        EXPECT_EQ(clipsSince(plays), std::vector<std::string>{c.voice});
    }
}

TEST_F(TracingTest, TheSmallLettersAreQueriedByTheirCapital) {
    open("Lower");
    frames();
    ASSERT_EQ(controller().strokeCount, 2);
    EXPECT_EQ(controller().currentLetterTable.rows[0].LETTER, "a");
    // Stroke numbers count from zero and the rows follow their order, so the second row has number
    // 1.
    EXPECT_EQ(controller().currentLetterTable.rows[1].STROKE_NUMBER, 1);
}

// The next dot shows nextDot from 0.1 s, nextDotBlink from 0.4 s, nextDot from 0.7 s;
// the home dot is never changed by the blink.
TEST_F(TracingTest, TheNextDotBlinksAndTheHomeDotStaysPut) {
    open("Numbers");
    frames();
    ASSERT_TRUE(waitForDots());
    // Sixty frames are one second, longer than the 0.6 s the blink takes to repeat, so a change of
    // the untouched home dot would be caught in either phase.
    for (int i = 0; i < 60; ++i) {
        frames();
        ASSERT_EQ(dotPicture(0), "dot_home");
    }
    EXPECT_TRUE(controller().blinking());

    down(point(0));
    frames();
    const double started = now();
    ASSERT_TRUE(controller().mousePressed());
    EXPECT_EQ(dotPicture(0), "dot_done");
    // Starts with the picture seen right after the press, and only differences are added, so the
    // list does not depend on how many frames a picture lasts. The first entry is already
    // dot_next, which is why the step at 0.1 s adds none.
    std::vector<std::pair<double, std::string>> changes{{0, dotPicture(1)}};
    // Stops after the change at 1.3 s and before the one due at 1.6 s, so exactly five entries are
    // expected.
    while (now() - started < 1.35) {
        frames();
        if (dotPicture(1) != changes.back().second) changes.push_back({now() - started, dotPicture(1)});
    }
    const std::vector<std::pair<double, std::string>> expected{
        {0, "dot_next"}, {0.4, "dot_next_blink"}, {0.7, "dot_next"}, {1.0, "dot_next_blink"}, {1.3, "dot_next"}};
    ASSERT_EQ(changes.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(changes[i].second, expected[i].second);
        EXPECT_NEAR(changes[i].first, expected[i].first, kFrame + 1e-6) << i;
    }
}

// Restarting keeps the index, says the name again and removes what was traced.
TEST_F(TracingTest, ResetStartsTheSameLetterAgainFromItsFirstStroke) {
    open("Upper");
    frames();
    traceLetter();  // A
    ASSERT_TRUE(waitForDots());
    ASSERT_EQ(controller().currentLetterIndex, 1);
    traceStroke();  // B's first stroke
    ASSERT_EQ(controller().currentStrokeIndex, 1);
    ASSERT_EQ(controller().strokesList.size(), 1u);
    // Copied out because ResetLetter empties the list; the copy lets the test ask later whether
    // the object itself is gone.
    engine::ObjectHandle strokeLine = controller().strokesList.front();
    const std::size_t plays = playCount();
    controller().ResetLetter();
    EXPECT_EQ(controller().currentLetterIndex, 1);
    EXPECT_EQ(controller().currentStrokeIndex, 0);
    EXPECT_EQ(controller().currentDotIndex, 0);
    EXPECT_EQ(clipsSince(plays), std::vector<std::string>{"B_male"});
    EXPECT_TRUE(controller().strokesList.empty() && controller().dotsList.empty());
    // The lists are empty as soon as ResetLetter returns, while the line object is checked only
    // after a frame has run.
    frames();
    EXPECT_FALSE(strokeLine) << "the merged stroke line is gone";
    EXPECT_TRUE(controller().IsInvoking("PopulatePhonics"));
    ASSERT_TRUE(waitForDots());
    EXPECT_EQ(controller().currentDotPositions.data(), DataFeed::B[0].data());
}

// A late "PopulateStrokePoints" (its letter replaced before it fired) while a letter is
// complete has no stroke to lay out: nothing happens.
TEST_F(TracingTest, ALateStrokeLayoutDuringTheRevealDoesNothing) {
    open("Numbers");
    frames();
    traceLetter();
    // With every stroke done the index equals the count, one past the last stroke, so a layout at
    // this moment has no stroke to read.
    ASSERT_EQ(controller().currentStrokeIndex, controller().strokeCount);
    // Invoked by name with no delay, as a leftover timer would fire; the two frames give it time
    // to run while the reveal is still going.
    controller().Invoke("PopulateStrokePoints", 0);
    frames(2);
    EXPECT_TRUE(controller().dotsList.empty());
    EXPECT_FALSE(controller().tracingStarted());
    EXPECT_EQ(controller().currentLetterIndex, 0) << "the reveal goes on";
    ASSERT_TRUE(waitForDots());
    EXPECT_EQ(controller().currentLetterIndex, 1);
}

}  // namespace
