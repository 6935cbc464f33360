/*
 * Checks the small visual helpers of tracing, one at a time, in worlds built by hand instead of
 * the game's scenes. Each test creates objects, adds the component, steps frames and then reads
 * positions, colours or handles; a handle turns false once its object is gone. One fixture
 * supplies a camera, for effects placed by the screen, and the other the frame systems, for fades,
 * particles and lines. Both make engine failures throw during a test and take the handler away
 * afterwards.
 */
#include "tracing/effects.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/platform/headless/headless_platform.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/systems/frame_systems.h"

namespace {

// The camera shows 5 units above and below the centre, so the half width is 5 times the screen's
// aspect ratio. It stands at z -10, which puts objects at z 0 in front of it. The engine is
// declared before the platform because the platform is constructed from it.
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
    flare.AddComponent<tracing::FlareSelfDestroy>();
    engine::ObjectHandle h = flare.handle();
    platform.runFrames(1);  // Start: the second counts from here
    const double started = engine.clock().time;
    // The 3 s only limit the wait; a flare that lives too long is caught by the comparison below.
    platform.runUntil([&] { return !h; }, 3);
    EXPECT_NEAR(engine.clock().time - started, 1.0, 1.0 / 60 + 1e-6);
}

TEST_F(EffectsTest, SparkleEmittersGoToTheScreenCorners) {
    engine.screen() = {1780, 1000};  // top-right corner at (8.9, 5)
    auto& bursts = engine.world().createObject("bursts");
    auto& b = bursts.AddComponent<tracing::Sparklesbursts>();
    b.leftObject = engine.world().createObject("bl", &bursts).handle();
    b.rightObject = engine.world().createObject("br", &bursts).handle();
    auto& flow = engine.world().createObject("flow");
    auto& f = flow.AddComponent<tracing::SparklesTopFlow>();
    f.leftObject = engine.world().createObject("tl", &flow).handle();
    f.rightObject = engine.world().createObject("tr", &flow).handle();
    platform.runFrames(1);
    auto expectAt = [](engine::GameObject* o, float x, float y) {
        EXPECT_NEAR(o->position().x, x, 1e-4) << o->name();
        EXPECT_NEAR(o->position().y, y, 1e-4) << o->name();
        EXPECT_NEAR(o->position().z, 0, 1e-4) << o->name();
    };
    // The aspect 1.78 gives a half width of 5 * 1.78 = 8.9. The burst emitters sit half a unit
    // inside the bottom corners, -8.9 + 0.5 = -8.4 and -5 + 0.5 = -4.5, while the flow emitters
    // sit exactly on the top ones.
    expectAt(b.leftObject.get(), -8.4f, -4.5f);
    expectAt(b.rightObject.get(), 8.4f, -4.5f);
    expectAt(f.leftObject.get(), -8.9f, 5);
    expectAt(f.rightObject.get(), 8.9f, 5);
}

}  // namespace

namespace {

// There is no camera here, so effects that need the screen's corners belong to the other fixture.
// The engine must stay the first member, since the platform and the systems are built from it.
class EffectBehaviours : public ::testing::Test {
protected:
    EffectBehaviours() : platform(engine), systems(engine) { engine::throwOnFailure(); }
    ~EffectBehaviours() override { engine::setFailureHandler(nullptr); }
    double now() const { return engine.clock().time; }
    engine::Engine engine;
    engine::HeadlessPlatform platform;
    engine::FrameSystems systems;  // the game's own assembly
};

// A dot made at 0 is invisible at 0, half transparent at 0.25 s and opaque from 0.5 s.
TEST_F(EffectBehaviours, ADotFadesInFromTheFrameItIsMade) {
    auto& dotTemplate = engine.world().createObject("Dot");
    dotTemplate.AddComponent<engine::SpriteRenderer>().color = {0.2f, 0.4f, 0.6f, 1};
    dotTemplate.AddComponent<tracing::DotFadeIn>();
    // Kept inactive, so the frame before cloning does not use up the fade and the copy begins its
    // own.
    dotTemplate.SetActive(false);
    platform.runFrames(1);
    auto& dot = engine.world().clone(dotTemplate);
    dot.SetActive(true);
    const double made = now();
    auto* found = dot.GetComponent<engine::SpriteRenderer>();
    if (!found) FAIL() << "the copy has its own sprite display";
    auto& sprite = *found;
    // Checked before another frame runs: the dot must already be transparent when it is switched
    // on, or it would flash at full opacity first.
    EXPECT_EQ(sprite.color.a, 0);
    std::vector<std::pair<double, float>> alpha;
    while (now() - made < 0.6) {
        platform.runFrames(1);
        alpha.push_back({now() - made, sprite.color.a});
    }
    for (auto& [t, a] : alpha) {
        // At 60 frames a second the fifteenth sample falls on 0.25 s, where the opacity is 0.25 /
        // 0.5 = 0.5.
        if (std::fabs(t - 0.25) < 1e-6) {
            EXPECT_FLOAT_EQ(a, 0.5f);
        }
        if (t < 0.5 - 1e-6) {
            EXPECT_LT(a, 1) << t;
        } else {
            EXPECT_FLOAT_EQ(a, 1) << t;
        }
    }
    EXPECT_FLOAT_EQ(sprite.color.b, 0.6f) << "the colour itself is kept";
}

TEST_F(EffectBehaviours, OneShotParticleObjectsRemoveThemselvesAfterTheirDuration) {
    auto make = [&](const char* name, bool loop) {
        auto& o = engine.world().createObject(name);
        auto& ps = o.AddComponent<engine::ParticleSystem>();
        ps.loop = loop;
        ps.duration = 0.5f;
        o.AddComponent<tracing::AutoDestroyParticles>();
        return o.handle();
    };
    engine::ObjectHandle once = make("once", false), looping = make("looping", true);
    platform.runFrames(1);
    const double started = now();
    platform.runUntil([&] { return !once; }, 2);
    EXPECT_NEAR(now() - started, 0.5, 1.0 / 60 + 1e-6);
    // Six more durations pass, so a looping system that was removed at the end of any of its early
    // rounds would be noticed.
    platform.runFor(3);
    EXPECT_TRUE(looping);
}

TEST_F(EffectBehaviours, ALineWithoutAMaterialDrawsRedAndTakesRandomColours) {
    auto& line = engine.world().createObject("line");
    auto& drawer = line.AddComponent<engine::LineRenderer>();
    auto& attributes = line.AddComponent<tracing::LineRendererAttributes>();
    platform.runFrames(1);
    ASSERT_TRUE(attributes.material);
    EXPECT_EQ(drawer.materialColor, (engine::Color{1, 0, 0, 1}));
    attributes.SetRandomColor();
    EXPECT_EQ(drawer.materialColor, (engine::Color{1, 0, 0, 1})) << "no colours: unchanged";
    const std::vector<engine::Color> colours{{0, 1, 0, 1}, {0, 0, 1, 1}};
    attributes.colors = colours;
    std::set<float> greens;
    // The green part, 1 or 0, tells the two colours apart. If both are equally likely, twenty
    // draws all give the same one about once in 500,000 runs.
    for (int i = 0; i < 20; ++i) {
        attributes.SetRandomColor();
        EXPECT_TRUE(drawer.materialColor == colours[0] || drawer.materialColor == colours[1]);
        greens.insert(drawer.materialColor.g);
    }
    EXPECT_EQ(greens.size(), 2u);

    auto& other = engine.world().createObject("other");
    auto& otherDrawer = other.AddComponent<engine::LineRenderer>();
    other.AddComponent<tracing::LineRendererAttributes>().material = attributes.material;  // shared, as from the editor
    platform.runFrames(1);
    // Only the material changes and neither component is called, so the other drawer can get the
    // yellow only by taking it from the shared material during the next frame.
    attributes.material->color = {1, 1, 0, 1};
    platform.runFrames(1);
    EXPECT_EQ(otherDrawer.materialColor, (engine::Color{1, 1, 0, 1}));
}

}  // namespace

namespace {

// Switches a sparkle set on and plays it during a frame, as the reveal does.
class SwitchOn : public engine::Behaviour {
public:
    engine::ObjectHandle set;
    engine::Handle<engine::ParticleSystem> system;
    void Update() override {
        engine::GameObject* o = set.get();
        engine::ParticleSystem* ps = system.get();
        // The activeSelf test makes this happen once: after the set is on, later frames return
        // here instead of starting the burst again.
        if (!o || !ps || o->activeSelf()) return;
        o->SetActive(true);
        ps->play();
    }
};

// A set switched on and played in the same frame bursts from the corners, not the centre.
TEST_F(EffectsTest, ASparkleSetPlayedAsItIsSwitchedOnBurstsFromTheCorners) {
    // The fixture has only the engine and the platform, so this test adds the frame systems
    // itself.
    engine::FrameSystems systems(engine);
    auto& set = engine.world().createObject("bursts");
    auto& b = set.AddComponent<tracing::Sparklesbursts>();
    auto& left = engine.world().createObject("left", &set);
    auto& ps = left.AddComponent<engine::ParticleSystem>();
    // Nothing but the explicit play may start the system, and with no steady rate the burst of 5
    // at time 0 is all it emits. Zero speed and world space leave each particle where it was born,
    // so an emitter moved to its corner too late would leave them at the centre.
    ps.playOnAwake = false;
    ps.rateOverTime = 0;
    ps.bursts = {{0, 5}};
    ps.startSpeed = 0;
    ps.simulationSpace = engine::SimulationSpace::World;
    b.leftObject = left.handle();
    b.rightObject = engine.world().createObject("right", &set).handle();
    set.SetActive(false);
    auto& switcher = engine.world().createObject("switch").AddComponent<SwitchOn>();
    switcher.set = set.handle();
    switcher.system = ps.handleAs<engine::ParticleSystem>();
    // This single frame has to switch the set on, place the emitters and emit the burst.
    platform.runFrames(1);
    ASSERT_EQ(ps.particleCount(), 5);
    // On a 1280 by 720 screen this is the top right corner, about (8.89, 5). The camera is centred
    // on the origin, so the negated values give the bottom left, and the inset of 0.5 puts the
    // emitter at about (-8.39, -4.5).
    const engine::Vec3 corner = engine::Camera::main()->screenToWorld({1280, 720, 0});
    for (const auto& p : ps.particles()) {
        EXPECT_NEAR(ps.worldPosition(p).x, 0.5f - corner.x, 1e-3);
        EXPECT_NEAR(ps.worldPosition(p).y, 0.5f - corner.y, 1e-3);
    }
}

}  // namespace
