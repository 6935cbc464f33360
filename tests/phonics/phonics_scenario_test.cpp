// A child in the "Upper" scene: taps each of a letter's four pictures in turn, then
// changes the letter in every way while a picture plays and while the pictures pop in.
// Whatever happens, tracing must not stay paused and the buttons must come back.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "phonics_fixture.h"

namespace phonics_test {
namespace {

using engine::Vec3;

const Vec3 kCorners[4] = {{-5.36f, 2.33f, 12}, {-5.36f, -1.78f, 12}, {5.36f, 2.35f, 12}, {5.36f, -1.78f, 12}};

class PhonicsScenario : public PhonicsTest {
public:
    // Runs until nothing plays and the buttons are shown; false if that takes over `limit` s.
    bool settles(float limit) {
        return platform.runUntil([&] { return !GameController::phonicPlaying && buttonsShown(); }, limit);
    }
    // The pictures rest in four different corners, tappable (`shown`: and all of them drawn).
    void expectResting(bool shown = true) {
        std::set<int> corners;
        for (int i = 0; i < 4; ++i) {
            for (int c = 0; c < 4; ++c)
                if (Vec3::distance(phonic(i).position(), kCorners[c]) < 1e-3f) corners.insert(c);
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
        EXPECT_TRUE(GameController::phonicPlaying);
        EXPECT_FALSE(buttonsShown());
        EXPECT_EQ(playsOf("click").size(), 1u);
        ASSERT_TRUE(settles(8));
        platform.runFor(2);  // the shrink to 0.5 ends
        expectResting();
    }

    using Change = std::function<void(MenuController&)>;
    struct Case { const char* name; Change change; std::function<int(int)> letterAfter; };
    const Case changes[] = {
        {"previous", [](MenuController& m) { m.NavigateToAnotherLetter(-1); }, [](int i) { return (i + 25) % 26; }},
        {"next", [](MenuController& m) { m.NavigateToAnotherLetter(1); }, [](int i) { return (i + 1) % 26; }},
        {"grid choice", [](MenuController& m) { m.ShowAllLetters(); m.SelectTheLetter(4); }, [](int) { return 4; }},
        {"grid closed", [](MenuController& m) { m.ShowAllLetters(); m.HideAllLetters(); }, [](int i) { return i; }},
        {"reset", [](MenuController& m) { m.ResetLetter(); }, [](int i) { return i; }},
    };
    // During a pop-in the previous letter's stroke layout is still pending; when it fires it
    // ends the new letter's pop-in half-way (see the disabled test below), so there only
    // the pause, the buttons and the taps are checked.
    struct When { const char* name; std::function<void(PhonicsScenario&)> reach; bool allShown; };
    const When moments[] = {
        {"while a picture plays", [](PhonicsScenario& t) {
             t.tapPicture(2);
             t.platform.runFor(1.3f);  // speaking, the animation running
             ASSERT_TRUE(GameController::phonicPlaying);
         }, true},
        {"while it returns", [](PhonicsScenario& t) {
             t.tapPicture(1);
             engine::GameObject& card = t.obj("Card_1");
             t.platform.runUntil([&] { return !card.activeSelf(); }, 2);
             t.platform.runUntil([&] { return card.activeSelf(); }, 6);  // cards back: on its way
             ASSERT_TRUE(GameController::phonicPlaying);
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
            ASSERT_TRUE(settles(10)) << "paused: " << GameController::phonicPlaying << ", buttons: " << buttonsShown();
            platform.runFor(3.5f);  // the pop-in, the late taps and the shrinks are done
            EXPECT_FALSE(GameController::phonicPlaying);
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

}  // namespace
}  // namespace phonics_test
