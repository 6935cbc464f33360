// The grown-up gate before the store page: a reading adult passes it with the sum's two
// digits; a wrong answer closes it; a child tapping keys at random rarely gets through.
#include "app/grown_up_gate.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/core/engine.h"
#include "engine/platform/headless/headless_platform.h"
#include "engine/ui/graphics.h"

namespace {

// Builds a scene with one gate, its panel and two labels, and counts how often onPassed fires. The
// tests call Open, TypeDigit and Close directly, without any pointer input.
class GateTest : public ::testing::Test {
protected:
    GateTest() : platform(engine) {
        engine.scenes().add("menu", [this](engine::World& w) {
            auto& g = w.createObject("Gate").AddComponent<app::GrownUpGate>();
            auto& panel = w.createObject("GateScreen");
            g.panel = panel.handle();
            g.question = w.createObject("Question", &panel).AddComponent<engine::Text>().gameObject().handle();
            g.answer = w.createObject("Answer", &panel).AddComponent<engine::Text>().gameObject().handle();
            g.onPassed.add([this] { ++passes; });
            panel.SetActive(false);
        });
        engine.startAt(0);
        platform.runFrames(1);
    }
    // Looks the gate up afresh on each call and throws if it is gone, so a broken scene gives a
    // failed test instead of a null dereference.
    app::GrownUpGate& gate() {
        engine::GameObject* o = engine.world().find("Gate");
        app::GrownUpGate* g = o ? o->GetComponent<app::GrownUpGate>() : nullptr;
        if (!g) throw std::logic_error("no gate");
        return *g;
    }
    // A missing label gives "(none)", which fails the checks for " plus " and for the answer's
    // digits.
    std::string text(const char* name) {
        for (engine::GameObject* o : engine.world().objects())
            if (auto* t = o->name() == name ? o->GetComponent<engine::Text>() : nullptr) return t->text;
        return "(none)";
    }
    // Sends the tens first, then the units: 10 becomes 1 and 0. It suits two-digit numbers only.
    void type(int number) {
        gate().TypeDigit(number / 10);
        gate().TypeDigit(number % 10);
    }

    // The engine is declared before the platform because the platform's constructor takes it;
    // members are built in this order and destroyed in reverse.
    engine::Engine engine;
    engine::HeadlessPlatform platform;
    int passes = 0;
};

TEST_F(GateTest, TheSumInWordsAndItsTwoDigitsOpenTheWay) {
    // Fifty openings sample the range of sums. The pass count runs on across the rounds, so it
    // equals the round before the second digit and one more after it.
    for (int round = 0; round < 50; ++round) {
        gate().Open();
        ASSERT_TRUE(gate().isOpen());
        const int sum = gate().sum();
        EXPECT_GE(sum, 10);
        EXPECT_LE(sum, 18);
        const std::string q = text("Question");
        EXPECT_EQ(q.find_first_of("0123456789"), std::string::npos) << "no numerals to copy: " << q;
        EXPECT_NE(q.find(" plus "), std::string::npos) << q;
        EXPECT_EQ(text("Answer"), "_ _");
        gate().TypeDigit(sum / 10);
        EXPECT_EQ(text("Answer"), std::to_string(sum / 10) + " _");
        EXPECT_EQ(passes, round) << "not before the second digit";
        gate().TypeDigit(sum % 10);
        EXPECT_EQ(passes, round + 1);
        EXPECT_FALSE(gate().isOpen());
    }
}

TEST_F(GateTest, AWrongAnswerOrAClosedGatePassesNothing) {
    gate().Open();
    // Gives a wrong answer for whatever sum comes up: 11 when it is 10, otherwise 10. Sums from 10
    // to 18 all start with 1, so the first digit is right and only the second is wrong.
    type(gate().sum() == 10 ? 11 : 10);
    EXPECT_FALSE(gate().isOpen()) << "a wrong answer closes the gate";
    gate().TypeDigit(1);
    gate().TypeDigit(0);
    gate().Open();
    // A correct first digit is typed and the gate closed; the "_ _" checked below shows that the
    // next Open has forgotten it.
    gate().TypeDigit(gate().sum() / 10);
    gate().Close();
    gate().Open();
    // Adding 10 to the last digit gives 10 to 18, outside 0 to 9 for any sum.
    gate().TypeDigit(gate().sum() % 10 + 10);  // not a digit: ignored
    gate().TypeDigit(-1);
    EXPECT_EQ(text("Answer"), "_ _");
    EXPECT_EQ(passes, 0);
}

// A child who cannot read taps two keys at random, again and again.
TEST_F(GateTest, RandomTapsGetThroughAboutOnceInAHundred) {
    // The fixed seed makes every run draw the same taps.
    engine::Random taps(12345);
    const int tries = 20000;
    for (int i = 0; i < tries; ++i) {
        gate().Open();
        gate().TypeDigit(taps.range(0, 10));
        gate().TypeDigit(taps.range(0, 10));
    }
    // Two right digits, each one out of ten, come up once in 100, so about 200 passes are expected
    // in 20000 tries; the bounds are 100 and 400.
    EXPECT_GT(passes, tries / 200);
    EXPECT_LT(passes, tries / 50);
}

}  // namespace
