/*
 * Follows the reveal from the last dot of one character to the first dots of the next.
 * completeLetter stops in the very frame in which the last dot is reached, and watch must be
 * called directly after it, since it takes that moment as time 0. It then samples the scene after
 * every frame and notes in a Timeline when an event was first seen. The tests compare those times
 * with the expected schedule or require that an event never came.
 */
#include <map>

#include "engine/physics/box_collider_2d.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "tracing_fixture.h"

namespace {

constexpr double kFrame = 1.0 / 60;

// What the reveal does and when, counted from the frame the last dot is reached.
struct Timeline {
    std::map<std::string, double> first;  // event -> first time seen
    // Emplace does nothing if the event is already there, so watch may report a lasting state on
    // every frame and the first time is kept.
    void see(const std::string& event, double t) { first.emplace(event, t); }
    // Gives -1 for an event that was never seen. Tests use this to require absence, and take the
    // largest of several alternatives to find the one that happened.
    double at(const std::string& event) const {
        auto it = first.find(event);
        return it == first.end() ? -1 : it->second;
    }
};

class Reveal : public TracingTest {
protected:
    // Sets up `index`, traces it all and stops in the frame its last dot is reached.
    void completeLetter(const std::string& scene, int index) {
        open(scene);
        frames();
        runUntil([&] { return buttonsShown(); }, 3);  // the buttons are in from 2 s
        controller().setLetterIndex(index);
        // Replaces the character the scene opened with. The index has to be set first, because the
        // rows are chosen by it.
        controller().PopulateLetter();
        for (int s = 0; s < controller().strokeCount; ++s) {
            ASSERT_TRUE(waitForDots());
            // The last stroke is traced by hand below, so that nothing runs after the drag to its
            // final point and the caller starts in the completion frame.
            if (s + 1 < controller().strokeCount) {
                traceStroke();
                continue;
            }
            down(point(0));
            frames();
            for (int i = 1; i < static_cast<int>(stroke().size()); ++i) dragTo(point(i - 1), point(i));
        }
        ASSERT_EQ(controller().currentStrokeIndex, controller().strokeCount);
    }

    // The optional callback runs after the frame's own observations and gets the same time; an
    // empty function is skipped.
    Timeline watch(double seconds, const std::function<void(double)>& each = {}) {
        Timeline line;
        const double t0 = now();
        std::size_t plays = playCount();
        // Starts as null, so the picture already on display is reported in the first frame as
        // well.
        const engine::Sprite* picture = nullptr;
        // Starts from the present state, so only changes are reported. Buttons hidden before the
        // call therefore give no "buttons hidden" event.
        bool buttons = buttonsShown();
        while (now() - t0 < seconds) {
            frames();
            const double t = now() - t0;
            for (const std::string& clip : clipsSince(plays)) line.see("clip " + clip, t);
            plays = playCount();
            const engine::Sprite* shown = must(controller().letterRenderer.get()).sprite;
            if (shown != picture) line.see("picture " + nameOf(shown), t);
            picture = shown;
            if (buttonsShown() != buttons) line.see(buttonsShown() ? "buttons shown" : "buttons hidden", t);
            buttons = buttonsShown();
            if (controller().strokesList.empty()) line.see("lines gone", t);
            if (!controller().dotsList.empty()) line.see("dots", t);
            if (!must(the("Phonic_1").GetComponent<engine::BoxCollider2D>()).enabled()) line.see("phonics untappable", t);
            if (must(the("Phonic_1").GetComponent<FakePhonic>()).animatorDisables > 0) line.see("phonics cleared", t);
            if (each) each(t);
        }
        return line;
    }
};

TEST_F(Reveal, TheRevealTimelineLeadsToTheNextLetter) {
    completeLetter("Upper", 2);  // C: one stroke
    // One less than the count selects just the most recent clip, the one played on completion.
    EXPECT_EQ(clipsSince(playCount() - 1), std::vector<std::string>{"C_female"});
    EXPECT_TRUE(controller().dotsList.empty());
    EXPECT_FALSE(buttonsShown());
    EXPECT_EQ(controller().strokesList.size(), 1u) << "the traced line stays for half a second";
    const engine::ObjectHandle set = controller().sparkles;
    auto& fake = must(the("Phonic_2").GetComponent<FakePhonic>());
    // The count need not be 0 here, so only a rise above it is taken as the next pop-in.
    const int invokesBefore = fake.animatorInvokes;
    double poppedAt = -1, stoppedAt = -1;
    const Timeline line = watch(5.6, [&](double t) {
        if (poppedAt < 0 && fake.animatorInvokes > invokesBefore) poppedAt = t;
        bool emitting = false;
        for (auto& h : controller().particleSystems) emitting = emitting || must(h.get()).isEmitting();
        // The first 0.1 s are left out, so a set that has not begun to emit is not mistaken for
        // one that has stopped.
        if (stoppedAt < 0 && t > 0.1 && !emitting) stoppedAt = t;
        if (t < 2.4) {
            EXPECT_TRUE(must(set.get()).activeSelf()) << t;
        }
    });
    auto expectAt = [&](const std::string& event, double t) { EXPECT_NEAR(line.at(event), t, kFrame + 1e-6) << event; };
    EXPECT_LT(line.at("buttons hidden"), 0) << "hidden from the completion frame on";
    expectAt("lines gone", 0.5);
    // One of the two clips is expected. The other was never seen and counts as -1, so the larger
    // value is the time of the clip that played; the praise below works the same way.
    const double completion = std::max(line.at("clip tada"), line.at("clip cheer"));
    EXPECT_NEAR(completion, 0.5, kFrame + 1e-6);
    const double praise = std::max({line.at("clip great"), line.at("clip welldone"), line.at("clip superb")});
    EXPECT_NEAR(praise, 0.9, kFrame + 1e-6);
    expectAt("picture C_colour", 1.2);
    expectAt("phonics untappable", 1.2);
    expectAt("phonics cleared", 1.2);
    EXPECT_NEAR(stoppedAt, 2.5, kFrame + 1e-6) << "the sparkles stop emitting";
    // The next letter is set up at 3.5 s, and later times follow the opening of a scene: dots at
    // 3.5 + 1.55 = 5.05 s and buttons at 3.5 + 2 = 5.5 s.
    expectAt("clip D_male", 3.5);
    expectAt("picture D_outline", 3.5);
    // Given six frames of tolerance instead of one, as the pictures appear one after another and
    // this watches the second.
    EXPECT_NEAR(poppedAt, 5.0, 6 * kFrame) << "the next pictures pop in";
    expectAt("dots", 5.05);
    expectAt("buttons shown", 5.5);
    EXPECT_EQ(controller().currentLetterIndex, 3);
    EXPECT_EQ(must(the("Phonic_3").GetComponent<engine::BoxCollider2D>()).enabled(), true);
}

TEST_F(Reveal, TheColouredLetterFadesInWhileThePicturesShrinkAway) {
    completeLetter("Upper", 2);
    std::vector<std::pair<double, float>> alpha;
    watch(3.4, [&](double t) { alpha.push_back({t, must(controller().letterRenderer.get()).color.a}); });
    // Returns the first sample at or after the given time. If sampling ended earlier it gives -1,
    // which no expected alpha equals.
    auto alphaAt = [&](double t) {
        for (auto& [time, a] : alpha)
            if (time >= t - 1e-6) return a;
        return -1.0f;
    };
    EXPECT_FLOAT_EQ(alphaAt(0.45), 1);
    EXPECT_FLOAT_EQ(alphaAt(0.9), 0) << "the outline has faded out";
    EXPECT_FLOAT_EQ(alphaAt(1.2), 0) << "the coloured letter starts transparent";
    EXPECT_FLOAT_EQ(alphaAt(1.6), 1);
    for (int i = 1; i <= 4; ++i) {
        engine::GameObject& phonic = the("Phonic_" + std::to_string(i));
        EXPECT_FLOAT_EQ(phonic.localScale().x, 0) << phonic.name();
        EXPECT_FLOAT_EQ(must(must(phonic.GetComponent<FakePhonic>()).Card.get()).localScale().x, 0);
    }
}

TEST_F(Reveal, ATapDuringTheRevealDoesNothing) {
    completeLetter("Upper", 2);
    // Half a second into the reveal. The tap takes two frames and so ends well before the praise
    // at 0.9 s, which would otherwise count as a sound made by the tap.
    frames(30);
    const std::size_t plays = playCount();
    const int flares = countNamed("Flare(Clone)");
    down({0, 1, 10});
    frames();
    up();
    frames();
    EXPECT_EQ(countNamed("Flare(Clone)"), flares);
    EXPECT_TRUE(clipsSince(plays).empty());
    // Two more seconds stay short of 3.5 s, when the next letter is set up, so a hand that
    // appeared here could only come from the tap.
    frames(60 * 2);
    EXPECT_FALSE(hand().showPath) << "the hand is not restarted";
}

// Index 4 is the number 5, so the voice for 6 follows. Both phonic events must be missing, which
// the Timeline reports as a negative time.
TEST_F(Reveal, TheNumbersSceneLeavesThePhonicObjectsAlone) {
    completeLetter("Numbers", 4);
    const Timeline line = watch(4.2);
    EXPECT_LT(line.at("phonics untappable"), 0);
    EXPECT_LT(line.at("phonics cleared"), 0);
    EXPECT_NEAR(line.at("clip 6_male"), 3.5, kFrame + 1e-6);
    EXPECT_NEAR(line.at("dots"), 4.05, kFrame + 1e-6) << "0.55 s after the next number is set up";
}

}  // namespace
