// The frame runs its systems phase by phase in one written order, whatever order the
// systems were made in: the same scene steps alike in the game and in every fixture.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/engine.h"
#include "engine/physics/physics_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/platform/headless/headless_platform.h"
#include "engine/tween/tween.h"
#include "engine_fixture.h"

namespace {

using testing_support::journal;
using FrameOrderTest = testing_support::EngineTest;

// Logs what a delayed call sees of the tweened object in the frame its tween lands.
class Watcher : public engine::Behaviour {
public:
    void Look() { journal().add("look " + std::to_string(gameObject().localScale().x)); }
    void Done() { journal().add("done " + std::to_string(gameObject().localScale().x)); }
    const engine::MethodTable& methods() const override {
        static const auto table = engine::MethodTable::of<Watcher>({{"Look", &Watcher::Look}, {"Done", &Watcher::Done}});
        return table;
    }
};

// A body falling under gravity while a tween moves it: which wins in a frame depends only
// on the phases (tweens right after Update, bodies after delayed calls and routines).
float fallAndTween(bool physicsFirst) {
    engine::Engine e;
    engine::HeadlessPlatform platform(e);
    std::unique_ptr<engine::Physics2D> physics;
    std::unique_ptr<engine::TweenSystem> tweens;
    if (physicsFirst) physics = std::make_unique<engine::Physics2D>(e);
    tweens = std::make_unique<engine::TweenSystem>(e);
    if (!physicsFirst) physics = std::make_unique<engine::Physics2D>(e);
    engine::GameObject& o = e.world().createObject("body");
    o.AddComponent<engine::Rigidbody2D>();
    engine::tween::moveTo(o, {0, 0.5f, 0}, {.time = 0.5f});
    platform.runFor(0.6f);
    return o.position().y;
}

TEST(FrameOrder, TheOrderSystemsWereMadeInDoesNotChangeTheFrame) {
    const float a = fallAndTween(true), b = fallAndTween(false);
    EXPECT_EQ(a, b);
    EXPECT_LT(a, 0.5f);  // the body falls after the tween has set it, in the same frame
}

// A 0.2 s tween and a 0.2 s delayed call requested together: the call sees the tween
// landed, because tweens step before the delayed calls of their frame.
TEST_F(FrameOrderTest, ADelayedCallDueWithATweensEndSeesItLanded) {
    engine::TweenSystem tweens(engine);
    platform.runFrames(1);
    engine::GameObject& o = world().createObject("o");
    o.setLocalScale({0, 0, 0});
    auto& w = o.AddComponent<Watcher>();
    engine::tween::scaleTo(o, 0.5f, {.time = 0.2f, .ease = engine::Ease::Spring, .onComplete = "Done"});
    w.Invoke("Look", 0.2f);
    platform.runFor(0.5f);
    EXPECT_EQ(journal().lines, (std::vector<std::string>{"done 0.500000", "look 0.500000"}));
}

}  // namespace
