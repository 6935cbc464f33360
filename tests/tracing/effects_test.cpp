#include "tracing/effects.h"

#include <gtest/gtest.h>

#include "engine/platform/headless/headless_platform.h"
#include "engine/render/camera.h"

namespace {

class EffectsTest : public ::testing::Test {
protected:
    EffectsTest() : platform(engine) {
        engine::throwOnFailure();
        auto& cam = engine.world().createObject("Main Camera");
        cam.setTag("MainCamera");
        cam.setPosition({0, 0, -10});
        cam.AddComponent<engine::Camera>().orthographicSize = 5;
    }
    ~EffectsTest() override { engine::setFailureHandler(nullptr); }
    engine::Engine engine;
    engine::HeadlessPlatform platform;
};

TEST_F(EffectsTest, AFlareIsGoneOneSecondAfterItStarted) {
    auto& flare = engine.world().createObject("flare");
    flare.AddComponent<FlareSelfDestroy>();
    engine::ObjectHandle h = flare.handle();
    platform.runFrames(1);  // Start: the second counts from here
    const double started = engine.clock().time;
    platform.runUntil([&] { return !h; }, 3);
    EXPECT_NEAR(engine.clock().time - started, 1.0, 1.0 / 60 + 1e-6);
}

TEST_F(EffectsTest, SparkleEmittersGoToTheScreenCorners) {
    engine.screen() = {1780, 1000};  // top-right corner at (8.9, 5)
    auto& bursts = engine.world().createObject("bursts");
    auto& b = bursts.AddComponent<Sparklesbursts>();
    b.leftObject = engine.world().createObject("bl", &bursts).handle();
    b.rightObject = engine.world().createObject("br", &bursts).handle();
    auto& flow = engine.world().createObject("flow");
    auto& f = flow.AddComponent<SparklesTopFlow>();
    f.leftObject = engine.world().createObject("tl", &flow).handle();
    f.rightObject = engine.world().createObject("tr", &flow).handle();
    platform.runFrames(1);
    auto expectAt = [](engine::GameObject* o, float x, float y) {
        EXPECT_NEAR(o->position().x, x, 1e-4) << o->name();
        EXPECT_NEAR(o->position().y, y, 1e-4) << o->name();
        EXPECT_NEAR(o->position().z, 0, 1e-4) << o->name();
    };
    expectAt(b.leftObject.get(), -8.4f, -4.5f);
    expectAt(b.rightObject.get(), 8.4f, -4.5f);
    expectAt(f.leftObject.get(), -8.9f, 5);
    expectAt(f.rightObject.get(), 8.9f, 5);
}

}  // namespace
