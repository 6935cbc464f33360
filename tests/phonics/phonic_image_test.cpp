/*
 * Plays the letter scenes as a child would and checks what the four pictures do: popping in,
 * idling, being tapped, and giving way to navigation or the letter grid. A tap sets the static
 * flag tracing::GameController::phonicPlaying, which holds back tracing and other taps until the
 * picture has returned. Cards come back first, then tracing and taps, then the buttons, a second
 * apart. Pictures land in changing corners and the fourth is drawn at random, so tests search for
 * a picture by name and read its corner before tapping. Most wait for the pop-in first, since
 * pictures take no taps before it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "catalogue/data_feed.h"
#include "phonics_fixture.h"
#include "catalogue/phonic_names.h"

namespace phonics_test {
namespace {

using engine::Vec3;

// Puts the picture showing `name` at index i of the objects, so tests can tap it.
int showing(PhonicsTest& t, const std::string& name) {
    for (int i = 0; i < 4; ++i)
        if (t.pictureOf(i) == name) return i;
    // Callers check for this before using the result as an index.
    return -1;
}

// Apart from tap, which is a clock time, the fields are seconds after the tap, and -1 means it did
// not happen.
struct Timeline {
    double tap = 0;              // frame of the press
    double click = -1, name = -1, sound = -1;
    double shown = -1;           // cards and labels back
    double resumed = -1;         // tracing and taps back
    double buttons = -1;
};

// Taps picture i and follows it until the buttons come back.
Timeline playThrough(PhonicsTest& t, int i) {
    Timeline tl;
    // The picture's name is also the name of its spoken clip, and with "_sound" added that of its
    // sound.
    const std::string picture = t.pictureOf(i);
    t.platform.pointerDown(t.screenOf(t.phonic(i).position()));
    t.platform.runFrames(1);
    tl.tap = t.now();
    t.platform.pointerUp();
    engine::GameObject& card = t.obj("Card_1");
    // The cards are still active just after the tap, so their return counts only once they have
    // been seen hidden.
    bool cardsHidden = false;
    // Gives up after 600 frames, or 10 s; fields not reached by then stay -1.
    for (int f = 0; f < 60 * 10 && tl.buttons < 0; ++f) {
        t.platform.runFrames(1);
        if (!card.activeSelf()) cardsHidden = true;
        if (cardsHidden && tl.shown < 0 && card.activeSelf()) tl.shown = t.now() - tl.tap;
        if (tl.resumed < 0 && !tracing::GameController::phonicPlaying) tl.resumed = t.now() - tl.tap;
        if (tl.buttons < 0 && t.buttonsShown()) tl.buttons = t.now() - tl.tap;
    }
    // Keeps a negative time as -1 rather than shifting it, so a clip that was not played stays
    // apart from one played at some offset.
    auto rel = [&](double at) { return at < 0 ? -1 : at - tl.tap; };
    // The small slack lets a click in the very frame of the tap count despite rounding.
    tl.click = rel(t.firstPlay("click", tl.tap - 1e-6));
    tl.name = rel(t.firstPlay(picture, tl.tap - 1e-6));
    tl.sound = rel(t.firstPlay(picture + "_sound", tl.tap - 1e-6));
    return tl;
}

TEST_F(PhonicsTest, ATappedPictureSpeaksPlaysAndReturnsOnTime) {
    struct Case { const char* letterScene; int letter; const char* picture; float n, s; };
    // n and s are the lengths of the name and sound clips. For the eggplant, 1.25 and 0.75 s, the
    // name starts at 1 s, the sound at 2.25, the cards return at 4, tracing at 5 and the buttons
    // at 6. The ant has no sound clip, so its cards return at 2.5 s.
    const Case cases[] = {
        {"Upper", 4, "eggplant", 1.25f, 0.75f},  // name and sound
        {"Lower", 0, "apple", 0.5f, 1.5f},
        {"Upper", 0, "ant", 0.5f, 0},            // no sound clip
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        open(c.letterScene);
        runUntilPoppedIn();
        menu().SelectTheLetter(c.letter);
        platform.runFor(3.2f);
        ASSERT_TRUE(buttonsShown());
        const int i = showing(*this, c.picture);
        ASSERT_GE(i, 0);
        // The corner differs from run to run, so it is read before the tap moves the picture away.
        const Vec3 corner = phonic(i).position();
        // Drops the plays of the pop-in and of earlier cases, so that exactly one click can be
        // expected below.
        audio.clearPlays();

        const Timeline tl = playThrough(*this, i);
        // Two frames of slack for one wait; later events follow several waits, each ending on a
        // frame, and get more.
        const double f = 2 * kFrame + 1e-6;
        const double ns = c.n + c.s;
        EXPECT_NEAR(tl.click, 0, 1e-6);
        EXPECT_NEAR(tl.name, 1, f);
        if (c.s > 0) EXPECT_NEAR(tl.sound, 1 + c.n, 2 * f);
        else EXPECT_EQ(tl.sound, -1);
        EXPECT_NEAR(tl.shown, 2 + ns, 3 * f) << "the return starts";
        EXPECT_NEAR(tl.resumed, 3 + ns, 3 * f);
        EXPECT_NEAR(tl.buttons, 4 + ns, 3 * f);
        EXPECT_EQ(playsOf("click").size(), 1u);
        EXPECT_EQ(playsOf(c.picture).front().source, "Phonic_" + std::to_string(i + 1));
        platform.runFor(1.2f);
        EXPECT_NEAR(Vec3::distance(phonic(i).position(), corner), 0, 1e-4) << "back in its corner";
        EXPECT_NEAR(phonic(i).localScale().y, 0.5f, 0.06f) << "resting size, give or take the idle motion";
    }
}

TEST_F(PhonicsTest, WhilePlayingThePictureIsCentredEnlargedCaptionedAndOnTop) {
    open("Upper");
    runUntilPoppedIn();
    menu().SelectTheLetter(4);
    platform.runFor(3.2f);
    const int i = showing(*this, "eggplant");
    ASSERT_GE(i, 0);
    // Kept for both checks of the drawing order: 3 puts the picture on top while it plays, and -3
    // is its place again afterwards.
    auto* sprite = &part<engine::SpriteRenderer>(phonic(i));
    tapPicture(i);
    EXPECT_TRUE(tracing::GameController::phonicPlaying);
    EXPECT_FALSE(buttonsShown());
    for (int k = 0; k < 4; ++k) EXPECT_FALSE(tappable(k));
    EXPECT_EQ(sprite->sortingOrder, 3);
    // By now the picture has arrived, but its animation, which would move it off these
    // coordinates, has not begun.
    platform.runFor(0.85f);  // there, before the animation starts at 1 s
    EXPECT_NEAR(phonic(i).position().x, 0.1f, 1e-3);
    EXPECT_NEAR(phonic(i).position().y, 1.05f, 1e-3);
    EXPECT_NEAR(phonic(i).position().z, 12, 1e-4);
    EXPECT_EQ(part<engine::Text>(obj("Caption")).text, "Egg plant") << "no colour tag";
    EXPECT_NEAR(obj("Caption").localScale().x, 1, 1e-3);
    EXPECT_FALSE(obj("Card_2").activeSelf()) << "cards and labels hidden after 0.4 s";
    EXPECT_FALSE(obj("Txt_PhonicName_3").activeSelf());

    const int other = (i + 1) % 4;
    // Without this the click of the first tap would still be listed and fail the check below.
    audio.clearPlays();
    tapPicture(other);
    EXPECT_TRUE(playsOf("click").empty()) << "the others do not respond";

    // The eggplant lasts 2 s in all, so tracing resumes 5 s after the tap, well inside the limit.
    platform.runUntil([] { return !tracing::GameController::phonicPlaying; }, 6);
    EXPECT_EQ(sprite->sortingOrder, -3);
    EXPECT_TRUE(obj("Card_2").activeSelf());
    platform.runFor(1);
    EXPECT_NEAR(obj("Caption").localScale().x, 0, 1e-3);
}

TEST_F(PhonicsTest, APictureWithoutANameClipReturnsAtOnceAndNeverLeavesTracingPaused) {
    open("Upper");
    runUntilPoppedIn();
    const int i = showing(*this, "axe");
    ASSERT_GE(i, 0);
    platform.runFor(2);
    const Vec3 corner = phonic(i).position();
    const Timeline tl = playThrough(*this, i);
    EXPECT_EQ(tl.name, -1);
    EXPECT_EQ(tl.sound, -1) << "nothing is played in its place";
    // With no clips both lengths are zero, leaving the fixed waits of 2, 3 and 4 s.
    EXPECT_NEAR(tl.shown, 2, 3 * kFrame);
    EXPECT_NEAR(tl.resumed, 3, 3 * kFrame);
    EXPECT_NEAR(tl.buttons, 4, 3 * kFrame);
    platform.runFor(1);
    EXPECT_NEAR(Vec3::distance(phonic(i).position(), corner), 0, 1e-4);
    EXPECT_FALSE(part<engine::SpriteRenderer>(*engine.world().find("AnimBg")).color.a > 0);
}

TEST_F(PhonicsTest, TracingIsPausedWhileAPictureIsPlaying) {
    open("Upper");
    runUntilPoppedIn();
    platform.runFor(1);
    ASSERT_TRUE(controller().tracingStarted());
    const int i = showing(*this, "apple");
    tapPicture(i);
    ASSERT_TRUE(tracing::GameController::phonicPlaying);
    // The first dot is where a stroke begins, so touching it would normally start tracing.
    const Vec3 home = controller().currentDotPositions.front();
    platform.pointerDown(screenOf(home));
    platform.runFrames(1);
    EXPECT_FALSE(controller().mousePressed()) << "a touch on the home dot starts nothing";
    // Drags in quarters of the way to the second dot. A stroke that had started would leave lines
    // or move the dot index on.
    for (int k = 1; k < 5; ++k) {
        platform.pointerMove(screenOf(Vec3::lerp(home, controller().currentDotPositions[1], 0.25f * static_cast<float>(k))));
        platform.runFrames(1);
    }
    EXPECT_TRUE(controller().linesList.empty());
    EXPECT_EQ(controller().currentDotIndex, 0);
    // Released while the picture still plays, so the later press is a new touch and not the old
    // one carried over.
    platform.pointerUp();
    platform.runUntil([] { return !tracing::GameController::phonicPlaying; }, 6);
    platform.runFrames(1);
    platform.pointerDown(screenOf(home));
    platform.runFrames(2);
    EXPECT_TRUE(controller().mousePressed()) << "tracing takes touches again";
}

// Reads the backdrop's opacity as each frame is drawn.
class DrawnAlpha : public engine::System {
public:
    // Holds a handle instead of a pointer, so a destroyed backdrop gives null and that frame is
    // skipped.
    explicit DrawnAlpha(engine::ObjectHandle bg) : bg_(bg) {}
    // One entry for each drawn frame while the backdrop lives, so an index is a number of frames
    // since the system was added.
    std::vector<float> alphas;
    void run(engine::Phase, engine::Engine&) override {
        if (engine::GameObject* o = bg_.get()) alphas.push_back(part<engine::SpriteRenderer>(*o).color.a);
    }

private:
    engine::ObjectHandle bg_;
};

TEST_F(PhonicsTest, TheBackdropRisesOver51FramesAndFallsOver52) {
    open("Upper");
    runUntilPoppedIn();
    DrawnAlpha drawn(obj("AnimBg").handle());
    platform.pointerDown(screenOf(phonic(0).position()));
    // Added after the press but before the frame that handles it, so entry 0 is the tap's own
    // frame, still fully clear. The engine is given the object itself, so it must be removed
    // before this scope ends.
    engine.addSystem(drawn, {engine::Phase::Draw});
    platform.runFrames(1);  // the tap
    platform.pointerUp();
    platform.runFor(6);
    engine.removeSystem(drawn);
    const std::vector<float>& a = drawn.alphas;
    ASSERT_GT(a.size(), 300u);
    // Rises by 1/50 a frame: entry 0 is 0, entry 25 is 0.5 and entry 50 is 1, which makes 51
    // frames.
    for (int i = 0; i <= 50; ++i) EXPECT_FLOAT_EQ(a[static_cast<std::size_t>(i)], static_cast<float>(i) / 50) << i;
    EXPECT_FLOAT_EQ(a[51], 1) << "and opaque until the return";
    // The fall starts one step above opaque, at 51/50 = 1.02. The rise stops at 1, so the first
    // value over 1 marks the start of the return, and 0 is reached on the 52nd frame.
    auto fall = std::find_if(a.begin(), a.end(), [](float v) { return v > 1; });
    ASSERT_NE(fall, a.end());
    const auto start = static_cast<std::size_t>(fall - a.begin());
    for (int i = 0; i <= 51; ++i) EXPECT_FLOAT_EQ(a[start + static_cast<std::size_t>(i)], static_cast<float>(51 - i) / 50) << i;
    EXPECT_FLOAT_EQ(a.back(), 0);
    EXPECT_FLOAT_EQ(part<engine::SpriteRenderer>(obj("AnimBg")).color.r, 0.1f) << "its colour is kept";
}

TEST_F(PhonicsTest, ATapDuringThePopInCancelsTheIdleMotionUntilTheReturnEnds) {
    open("Upper");
    // Stops as soon as the picture takes taps, which is before its idle motion starts. That short
    // gap is what this test is about.
    platform.runUntil([&] { return tappable(0); }, 3);
    auto* motion = &part<phonics::LinearAnimatior>(phonic(0));
    EXPECT_FALSE(motion->enabled());
    tapPicture(0);  // within 0.2 s of its pop-in
    // Waits past the moment the idle motion would have started, to show that the tap cancelled the
    // pending start and did not merely come before it.
    platform.runFor(0.5f);
    EXPECT_FALSE(motion->enabled());
    platform.runUntil([] { return !tracing::GameController::phonicPlaying; }, 6);
    EXPECT_TRUE(motion->enabled()) << "started by the end of the return";
}

TEST_F(PhonicsTest, EachPictureHasItsOwnIdleMotion) {
    open("Upper");
    runUntilPoppedIn();
    platform.runFor(0.3f);
    // Starts inside out, so the first value added becomes both ends.
    struct Range { float lo = 99, hi = -99; void add(float v) { lo = std::min(lo, v); hi = std::max(hi, v); } };
    std::array<Range, 4> sx, sy, rz;
    for (int f = 0; f < 4 * 60; ++f) {
        platform.runFrames(1);
        for (int i = 0; i < 4; ++i) {
            sx[static_cast<std::size_t>(i)].add(phonic(i).localScale().x);
            sy[static_cast<std::size_t>(i)].add(phonic(i).localScale().y);
            float z = phonic(i).localEulerAngles().z;
            if (z > 180) z -= 360;
            rz[static_cast<std::size_t>(i)].add(z);
        }
    }
    struct Expect { float x, y, rot; };
    // How far each object swings from rest: the first in width, the second in height, the third by
    // 10 degrees, the fourth in width and height. A zero also checks that the other measures stay
    // still.
    const Expect expected[4] = {{0.05f, 0, 0}, {0, 0.05f, 0}, {0, 0, 10}, {0.1f, 0.1f, 0}};
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE("Phonic_" + std::to_string(i + 1));
        EXPECT_NEAR(sx[i].hi - 0.5f, expected[i].x, 0.005f);
        EXPECT_NEAR(0.5f - sx[i].lo, expected[i].x, 0.005f);
        EXPECT_NEAR(sy[i].hi - 0.5f, expected[i].y, 0.005f);
        EXPECT_NEAR(0.5f - sy[i].lo, expected[i].y, 0.005f);
        // Centred on the resting scale: the motion reads it once the pop-in has landed
        // (read a frame early, the spring's overshoot put the centre at 0.5038).
        EXPECT_NEAR((sx[i].hi + sx[i].lo) / 2, 0.5f, 5e-4);
        EXPECT_NEAR((sy[i].hi + sy[i].lo) / 2, 0.5f, 5e-4);
        EXPECT_NEAR(rz[i].hi, expected[i].rot, 0.2f);
        EXPECT_NEAR(-rz[i].lo, expected[i].rot, 0.2f);
    }
    // "Phonic_4" pulses in width and height together.
    for (int f = 0; f < 30; ++f) {
        platform.runFrames(1);
        // Equal ranges would allow the two to be out of step; comparing them in each frame shows
        // that they move together.
        EXPECT_NEAR(phonic(3).localScale().x, phonic(3).localScale().y, 1e-5);
    }
    // Stops the motion in place and clears its amplitude, so the tilt stays at whatever angle the
    // swing had reached and is compared exactly.
    image(2).DisableAnimator();
    const float tilt = phonic(2).localEulerAngles().z;
    platform.runFor(0.5f);
    EXPECT_EQ(phonic(2).localEulerAngles().z, tilt) << "stopped where it was";
    EXPECT_FALSE(part<phonics::LinearAnimatior>(phonic(2)).enabled());
    EXPECT_EQ(part<phonics::LinearAnimatior>(phonic(2)).rotZampl, 0);
}

TEST_F(PhonicsTest, APictureWithAnotherNameHasNoIdleMotion) {
    open("Upper");
    runUntilPoppedIn();
    platform.runFor(0.3f);  // idle motions on
    engine::GameObject& picture = phonic(1);
    phonics::PhonicImage& image = part<phonics::PhonicImage>(picture);
    // The idle motion is chosen by the object's name, and this name matches none of the four, so
    // both stopping and starting must leave the component alone.
    picture.setName("Picture");
    auto* motion = &part<phonics::LinearAnimatior>(picture);
    image.DisableAnimator();
    EXPECT_TRUE(motion->enabled()) << "stopping does nothing";
    motion->setEnabled(false);
    // A value that none of the idle motions uses, so a start that set the amplitudes would show.
    motion->sizeYampl = 0.3f;
    image.Invoke("EnableLinearAnimator", 0);
    platform.runFrames(1);
    EXPECT_FALSE(motion->enabled()) << "starting does nothing";
    EXPECT_EQ(motion->sizeYampl, 0.3f);
}

TEST_F(PhonicsTest, TheNavigationCollapsesEveryPictureInOneFrame) {
    open("Upper");
    runUntilPoppedIn();
    platform.runFor(1);
    menu().NavigateToAnotherLetter(1);
    // No frame is run after the navigation call, so everything below must already have happened
    // inside it.
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(phonic(i).localScale() == (Vec3{0, 0, 0}));
        EXPECT_TRUE(obj("Card_" + std::to_string(i + 1)).localScale() == (Vec3{0, 0, 0}));
        EXPECT_TRUE(obj("Txt_Letter_" + std::to_string(i + 1)).localScale() == (Vec3{0, 0, 0}));
        EXPECT_TRUE(obj("Txt_PhonicName_" + std::to_string(i + 1)).localScale() == (Vec3{0, 0, 0}));
        EXPECT_FALSE(tappable(i));
        EXPECT_FALSE(part<phonics::LinearAnimatior>(phonic(i)).enabled());
        EXPECT_NEAR(phonic(i).localEulerAngles().z, 0, 1e-4);
    }
    // Just past the 1.5 s after which the new letter's pictures appear.
    platform.runFor(1.6f);
    EXPECT_EQ(showing(*this, "ball") >= 0, true) << "B's pictures popped in 1.5 s later";
    platform.runFor(1.5f);
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(tappable(i));
}

TEST_F(PhonicsTest, ClosingTheGridWithoutAChoiceGivesBackLabelsAndTapsAtOnce) {
    open("Upper");
    runUntilPoppedIn();
    platform.runFor(1);
    menu().ShowAllLetters();
    EXPECT_TRUE(obj("AllLetters").activeSelf());
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(tappable(i));
    EXPECT_FALSE(obj("Card_3").activeSelf());
    audio.clearPlays();
    tapPicture(2);
    EXPECT_TRUE(playsOf("click").empty());
    // Cards and taps come back within the closing call itself, while the buttons follow 1 s later,
    // measured from here.
    const double closed = now();
    menu().HideAllLetters();
    EXPECT_TRUE(obj("Card_3").activeSelf());
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(tappable(i));
    platform.runUntil([&] { return buttonsShown(); }, 3);
    EXPECT_NEAR(now() - closed, 1, kFrame + 1e-6);
}

TEST_F(PhonicsTest, PreviousAndNextWrapAroundTheAlphabetAndTheNumbers) {
    struct Case { const char* scene; int from, dir, to; };
    const Case cases[] = {{"Upper", 0, -1, 25}, {"Upper", 25, 1, 0}, {"Lower", 0, -1, 25},
                          {"Numbers", 0, -1, 9}, {"Numbers", 9, 1, 0}, {"Upper", 7, 1, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " " + std::to_string(c.from) + " " + std::to_string(c.dir));
        open(c.scene);
        // Sets only the index, so each case starts at a chosen end: 0 - 1 wraps to 25 for letters
        // and to 9 for numbers, 25 + 1 wraps to 0, and 7 + 1 is plainly 8.
        controller().currentLetterIndex = c.from;
        menu().NavigateToAnotherLetter(c.dir);
        EXPECT_EQ(controller().currentLetterIndex, c.to);
        // The new letter's table must be loaded by the same call, as no frame has run.
        ASSERT_FALSE(controller().currentLetterTable.rows.empty());
    }
}

TEST_F(PhonicsTest, LeavingTheSceneMidPlayDoesNotKeepTheNextSceneFromTracing) {
    open("Upper");
    runUntilPoppedIn();
    tapPicture(0);
    ASSERT_TRUE(tracing::GameController::phonicPlaying);
    engine.loadScene("Numbers");
    // The category is static, like the playing flag, so it outlives the scene; it is set here
    // before the next frame runs. The flag would stay true and block tracing if nothing reset it
    // on the way.
    DataFeed::letterCategory = "NUMBERS";
    platform.runFrames(1);
    EXPECT_FALSE(tracing::GameController::phonicPlaying);
}

// ---- the pop-in

TEST_F(PhonicsTest, ThePopInShowsOnePictureAFrameInFourDistinctCornersWithItsCompanions) {
    open("Upper");
    // Stops at the first sign of the first card, either a tween on it or a size above zero.
    platform.runUntil([&] { return obj("Card_1").localScale().x > 0 || systems.tweens().count(obj("Card_1")) > 0; }, 3);
    std::array<int, 4> shownAt{-1, -1, -1, -1}, cardAt{-1, -1, -1, -1};
    int popFrame = -1;
    for (int f = 0; f < 12; ++f) {
        for (int i = 0; i < 4; ++i) {
            const auto k = static_cast<std::size_t>(i);
            // A tween marks the start of a pop-in more surely than the size, which may still be
            // zero in that frame. Frames are counted from the end of the wait above.
            if (cardAt[k] < 0 && engine::tween::count(obj("Card_" + std::to_string(i + 1))) > 0) cardAt[k] = f;
            if (shownAt[k] < 0 && engine::tween::count(phonic(i)) > 0) shownAt[k] = f;
        }
        if (popFrame < 0 && !playsOf("pop").empty()) popFrame = f;
        platform.runFrames(1);
    }
    for (int i = 0; i < 4; ++i) {
        const auto k = static_cast<std::size_t>(i);
        // If the first picture starts in frame 1, the others start in 2, 3 and 4, each with its
        // card in the same frame or the one before.
        EXPECT_EQ(shownAt[k], shownAt[0] + i) << "consecutive frames";
        EXPECT_LE(cardAt[k], shownAt[k]) << "its card first";
        EXPECT_GE(cardAt[k], shownAt[k] - 1);
    }
    EXPECT_EQ(popFrame, shownAt[3]) << "the pop-in sound in the frame of the fourth picture";
    EXPECT_EQ(playsOf("pop").size(), 1u);
    EXPECT_EQ(playsOf("pop").front().source, "Phonic_1");

    const auto& posList = controller().posList;
    const auto& cardList = controller().CardposList;
    std::set<int> slots;
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        // The corner is found by position, as the order is shuffled. The same index must then fit
        // the lists for the card, the letter and the name.
        int slot = -1;
        for (int s = 0; s < 4; ++s)
            if (Vec3::distance(phonic(i).position(), posList[static_cast<std::size_t>(s)]) < 1e-4f) slot = s;
        ASSERT_GE(slot, 0);
        slots.insert(slot);
        const std::string n = std::to_string(i + 1);
        EXPECT_LT(Vec3::distance(obj("Card_" + n).position(), cardList[static_cast<std::size_t>(slot)]), 1e-4f);
        EXPECT_TRUE(part<engine::UIElement>(obj("Txt_Letter_" + n)).anchoredPosition() ==
                    controller().TxtLettrtposList[static_cast<std::size_t>(slot)].xy());
        EXPECT_TRUE(part<engine::UIElement>(obj("Txt_PhonicName_" + n)).anchoredPosition() ==
                    controller().PhonicTetxposList[static_cast<std::size_t>(slot)].xy());
    }
    // A set drops duplicates, so four entries mean four different corners.
    EXPECT_EQ(slots.size(), 4u) << "no corner twice";
}

TEST_F(PhonicsTest, ThePicturesAndTheirLabelsComeFromTheLetter) {
    open("Upper");
    runUntilPoppedIn();
    // For A the fourth picture is certain too, so all four can be compared in order.
    const char* a[4] = {"apple", "ant", "axe", "arrow"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(pictureOf(i), a[i]);
        auto* letter = &part<engine::Text>(obj("Txt_Letter_" + std::to_string(i + 1)));
        EXPECT_EQ(letter->text, "Aa");
        EXPECT_TRUE(letter->color == (engine::Color{1, 0, 0, 1}));
    }
    menu().SelectTheLetter(4);
    platform.runFor(2);
    const int e = showing(*this, "eggplant");
    ASSERT_GE(e, 0);
    EXPECT_EQ(part<engine::Text>(obj("Txt_Letter_" + std::to_string(e + 1))).text, "Ee");
    EXPECT_EQ(part<engine::Text>(obj("Txt_PhonicName_" + std::to_string(e + 1))).text,
              "<color=#ff0000ff>E</color>gg plant");
    // The resting sizes once the pop-in is over; the picture gets more slack because its idle
    // motion is already running.
    EXPECT_NEAR(obj("Txt_PhonicName_1").localScale().x, 0.7f, 0.01f);
    EXPECT_NEAR(obj("Card_1").localScale().x, 0.75f, 0.01f);
    EXPECT_NEAR(obj("Txt_Letter_1").localScale().x, 1, 0.01f);
    EXPECT_NEAR(phonic(0).localScale().y, 0.5f, 0.06f);
}

TEST_F(PhonicsTest, TheFourthObjectDrawsAmongTheFourthAndLaterPictures) {
    open("Upper");
    std::map<std::string, int> fourth;
    const int runs = 300;
    for (int run = 0; run < runs; ++run) {
        controller().currentLetterIndex = 1;  // B: six pictures
        // The letter is populated before its pictures, and the five frames that follow leave room
        // for one picture a frame.
        controller().PopulateLetter();
        controller().PopulatePhonics();
        platform.runFrames(5);
        EXPECT_EQ(pictureOf(0), "ball");
        EXPECT_EQ(pictureOf(1), "bat");
        EXPECT_EQ(pictureOf(2), "bee");
        ++fourth[pictureOf(3)];
    }
    EXPECT_EQ(fourth.size(), 3u);
    for (const char* name : {"bus", "boat", "bell"}) {
        SCOPED_TRACE(name);
        // Of 300 draws about 100 fall to each name, and 61 to 139 are accepted. The spread is
        // about 8, so a fair draw stays within these limits almost without exception.
        EXPECT_GT(fourth[name], runs / 3 - 40);  // about a third each
        EXPECT_LT(fourth[name], runs / 3 + 40);
    }
}

TEST_F(PhonicsTest, TheNumbersSceneShowsNoPicture) {
    open("Numbers");
    platform.runFor(3);
    for (int i = 0; i < 4; ++i) {
        // Size zero, no picture name and no pop-in sound together show that the pictures were not
        // started at all, rather than started and hidden.
        EXPECT_TRUE(phonic(i).localScale() == (Vec3{0, 0, 0}));
        EXPECT_EQ(pictureOf(i), "");
    }
    EXPECT_TRUE(playsOf("pop").empty());
}

// ---- the texts

TEST(PhonicNames, DisplayNameLetterLabelAndRedInitial) {
    struct Case { const char* picture; const char* display; const char* letter; const char* name; };
    // The red tag goes around each capital equal to the first letter of the display name, so "Xmas
    // tree" has one and "AbA" two. Names outside the fixed two-word list only get their first
    // letter capitalised.
    const Case cases[] = {
        {"eggplant", "Egg plant", "Ee", "<color=#ff0000ff>E</color>gg plant"},
        {"icecream", "Ice cream", "Ii", "<color=#ff0000ff>I</color>ce cream"},
        {"kiwifruit", "Kiwi fruit", "Kk", "<color=#ff0000ff>K</color>iwi fruit"},
        {"xmastree", "Xmas tree", "Xx", "<color=#ff0000ff>X</color>mas tree"},
        {"xrayfish", "X ray fish", "Xx", "<color=#ff0000ff>X</color> ray fish"},
        {"apple", "Apple", "Aa", "<color=#ff0000ff>A</color>pple"},
        {"banana", "Banana", "Bb", "<color=#ff0000ff>B</color>anana"},  // only the capital B
        {"AbA", "AbA", "Aa", "<color=#ff0000ff>A</color>b<color=#ff0000ff>A</color>"},  // every occurrence
        {"Eggplant", "Eggplant", "Ee", "<color=#ff0000ff>E</color>ggplant"},  // fixed names match exactly
        {"", "", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(phonicDisplayName(c.picture), c.display) << c.picture;
        EXPECT_EQ(phonicLetterLabel(c.picture), c.letter) << c.picture;
        EXPECT_EQ(phonicNameLabel(c.picture), c.name) << c.picture;
    }
}

}  // namespace
}  // namespace phonics_test
