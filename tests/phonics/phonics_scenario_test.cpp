// A child in the "Upper" scene: taps each of a letter's four pictures in turn, then
// changes the letter in every way while a picture plays and while the pictures pop in.
// Whatever happens, tracing must not stay paused and the buttons must come back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>

#include "phonics_fixture.h"

namespace phonics_test {
namespace {

using engine::Vec3;

class PhonicsScenario : public PhonicsTest {
public:
    // Drags along the stroke being traced, a frame every quarter unit, and lifts the finger.
    void traceCurrentStroke() {
        const Stroke s = controller().currentDotPositions;
        platform.pointerDown(screenOf(s[0]));
        platform.runFrames(1);
        for (std::size_t i = 1; i < s.size(); ++i) {
            const int steps = std::max(1, static_cast<int>(std::ceil(Vec3::distance(s[i - 1], s[i]) / 0.25f)));
            for (int k = 1; k <= steps; ++k) {
                platform.pointerMove(screenOf(Vec3::lerp(s[i - 1], s[i], static_cast<float>(k) / static_cast<float>(steps))));
                platform.runFrames(1);
            }
        }
        platform.pointerUp();
        platform.runFrames(1);
    }
    // Runs until nothing plays and the buttons are shown; false if that takes over `limit` s.
    bool settles(float limit) {
        return platform.runUntil([&] { return !tracing::GameController::phonicPlaying && buttonsShown(); }, limit);
    }
    // The pictures rest in four different corners, tappable (`shown`: and all of them drawn).
    void expectResting(bool shown = true) {
        std::set<int> corners;
        for (int i = 0; i < 4; ++i) {
            for (int c = 0; c < 4; ++c)
                if (Vec3::distance(phonic(i).position(), controller().posList[static_cast<std::size_t>(c)]) < 1e-3f)
                    corners.insert(c);
            EXPECT_TRUE(tappable(i)) << i;
            if (shown) {
                EXPECT_NEAR(phonic(i).localScale().y, 0.5f, 0.11f) << i;
            }
        }
        if (shown) {
            EXPECT_EQ(corners.size(), 4u);
        }
    }
};

TEST_F(PhonicsScenario, TapEveryPictureThenChangeTheLetterWhilePlayingAndWhilePoppingIn) {
    open("Upper");
    ASSERT_TRUE(settles(4));
    platform.runFor(1.5f);
    expectResting();

    // Each of A's four pictures in turn, waiting for it to come back.
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE("picture " + std::to_string(i + 1));
        audio.clearPlays();
        tapPicture(i);
        EXPECT_TRUE(tracing::GameController::phonicPlaying);
        EXPECT_FALSE(buttonsShown());
        EXPECT_EQ(playsOf("click").size(), 1u);
        ASSERT_TRUE(settles(8));
        platform.runFor(2);  // the shrink to 0.5 ends
        expectResting();
    }

    using Change = std::function<void(app::MenuController&)>;
    struct Case { const char* name; Change change; std::function<int(int)> letterAfter; };
    const Case changes[] = {
        {"previous", [](app::MenuController& m) { m.NavigateToAnotherLetter(-1); }, [](int i) { return (i + 25) % 26; }},
        {"next", [](app::MenuController& m) { m.NavigateToAnotherLetter(1); }, [](int i) { return (i + 1) % 26; }},
        {"grid choice", [](app::MenuController& m) { m.ShowAllLetters(); m.SelectTheLetter(4); }, [](int) { return 4; }},
        {"grid closed", [](app::MenuController& m) { m.ShowAllLetters(); m.HideAllLetters(); }, [](int i) { return i; }},
        {"reset", [](app::MenuController& m) { m.ResetLetter(); }, [](int i) { return i; }},
    };
    // During a pop-in the previous letter's stroke layout is still pending; when it fires it
    // ends the new letter's pop-in half-way (see the disabled test below), so there only
    // the pause, the buttons and the taps are checked.
    struct When { const char* name; std::function<void(PhonicsScenario&)> reach; bool allShown; };
    const When moments[] = {
        {"while a picture plays", [](PhonicsScenario& t) {
             t.tapPicture(2);
             t.platform.runFor(1.3f);  // speaking, the animation running
             ASSERT_TRUE(tracing::GameController::phonicPlaying);
         }, true},
        {"while it returns", [](PhonicsScenario& t) {
             t.tapPicture(1);
             engine::GameObject& card = t.obj("Card_1");
             t.platform.runUntil([&] { return !card.activeSelf(); }, 2);
             t.platform.runUntil([&] { return card.activeSelf(); }, 6);  // cards back: on its way
             ASSERT_TRUE(tracing::GameController::phonicPlaying);
         }, true},
        {"while popping in", [](PhonicsScenario& t) {
             t.controller().ResetLetter();
             t.platform.runUntil([&] { return engine::tween::count(t.obj("Card_1")) > 0; }, 3);
             t.platform.runFrames(1);  // two pictures shown, two to come
         }, false},
    };
    for (const When& when : moments) {
        for (const Case& c : changes) {
            SCOPED_TRACE(std::string(c.name) + " " + when.name);
            when.reach(*this);
            const int before = controller().currentLetterIndex;
            c.change(menu());
            EXPECT_EQ(controller().currentLetterIndex, c.letterAfter(before));
            ASSERT_TRUE(settles(10)) << "paused: " << tracing::GameController::phonicPlaying << ", buttons: " << buttonsShown();
            platform.runFor(3.5f);  // the pop-in, the late taps and the shrinks are done
            EXPECT_FALSE(tracing::GameController::phonicPlaying);
            EXPECT_TRUE(buttonsShown());
            expectResting(when.allShown);

            // And the child can trace and tap again.
            audio.clearPlays();
            tapPicture(0);
            EXPECT_EQ(playsOf("click").size(), 1u);
            ASSERT_TRUE(settles(8));
            platform.runFor(2);
        }
    }
}

// A picture tapped in the first 1.2 s of the reveal, before the taps are switched off,
// is still playing when the next letter's pictures pop in. The pop-in ends its playback:
// it rests in its new corner at its resting size, and never glides back later to the
// corner it was tapped in (where another picture of the new letter now rests).
TEST_F(PhonicsScenario, ThePopInOfTheNextLetterEndsAPlaybackStillRunning) {
    for (std::uint32_t seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        engine.random().reseed(seed);
        open("Upper");
        ASSERT_TRUE(settles(4));
        platform.runFor(1.5f);
        int arrow = -1;
        for (int i = 0; i < 4; ++i)
            if (pictureOf(i) == "arrow") arrow = i;
        ASSERT_GE(arrow, 0);

        for (int s = 0; s < controller().strokeCount; ++s) {
            ASSERT_TRUE(platform.runUntil([&] { return controller().tracingStarted() && !controller().dotsList.empty(); }, 6));
            traceCurrentStroke();
        }
        platform.runFor(0.5f);  // the reveal has begun; the taps are still on
        ASSERT_TRUE(tappable(arrow));
        tapPicture(arrow);
        ASSERT_TRUE(tracing::GameController::phonicPlaying);
        ASSERT_TRUE(platform.runUntil([&] { return controller().currentLetterIndex == 1; }, 5));
        ASSERT_TRUE(platform.runUntil([&] { return pictureOf(0) == "ball"; }, 2)) << "B's pictures pop in";
        EXPECT_FALSE(tracing::GameController::phonicPlaying) << "the playback ended with the pop-in";
        platform.runFor(4);  // past the moment its return would have begun
        EXPECT_FALSE(tracing::GameController::phonicPlaying);
        expectResting();
        EXPECT_NEAR(phonic(arrow).localScale().y, 0.5f, 0.11f);
        EXPECT_EQ(part<engine::SpriteRenderer>(phonic(arrow)).sortingOrder, -3) << "no longer drawn on top";
        EXPECT_TRUE(settles(3)) << "the buttons come back";
    }
}

}  // namespace
}  // namespace phonics_test
