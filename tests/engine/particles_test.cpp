/*
 * Runs particle systems through the headless frame loop, or steps them by hand with simulate, and
 * checks the particles they hold and the quads they draw. Most tests start from make, which gives
 * a silent emitter, then set only the fields under test before the first step. Because its
 * particles live ten seconds, a count is usually the total emitted so far. Tests that need exact
 * starting values call simulate with a tiny step and a chosen random source, since a whole frame
 * would already have moved the particles.
 */
#include "render_fixture.h"

#include "engine/render/particle_system.h"

using namespace testing_support;
using engine::Color;
using engine::EmitterShape;
using engine::ParticleSystem;
using engine::Vec2;
using engine::Vec3;

namespace {

// A quiet emitter: nothing emits until a test asks for it; particles stand still and live long.
class ParticlesTest : public RenderTest {
protected:
    // The five second cycle matters to callers: loop is on unless a test turns it off, so a longer
    // run would fire the bursts again. Settings changed on the returned system before the first
    // frame still count for that frame.
    ParticleSystem& make(const std::string& name = "fx") {
        auto& o = world().createObject(name);
        auto& ps = o.AddComponent<ParticleSystem>();
        ps.rateOverTime = 0;
        ps.startLifetime = 10;
        ps.startSpeed = 0;
        ps.shape = EmitterShape::Point;
        ps.simulationSpace = engine::SimulationSpace::World;
        ps.duration = 5;
        return ps;
    }
};

TEST_F(ParticlesTest, BurstsFireOnceEachAtTheirTime) {
    auto& ps = make();
    ps.bursts = {{0, 5}, {0.5f, 3}};
    platform.runFrames(1);
    // The burst at time 0 belongs to the first frame. The next 0.4 s stop short of the second
    // burst at 0.5 s, and the 0.2 s after that cross it, giving 5 + 3 = 8.
    EXPECT_EQ(ps.particleCount(), 5);
    platform.runFor(0.4f);
    EXPECT_EQ(ps.particleCount(), 5);
    platform.runFor(0.2f);
    EXPECT_EQ(ps.particleCount(), 8);
    platform.runFor(2);
    EXPECT_EQ(ps.particleCount(), 8);
}

TEST_F(ParticlesTest, RateOverTimeEmitsThatManyASecond) {
    auto& ps = make();
    ps.rateOverTime = 30;
    platform.runFor(1);
    // One particle of slack, because the last one may fall just before or just after the end of
    // the run.
    EXPECT_NEAR(ps.particleCount(), 30, 1);
    platform.runFor(1);
    EXPECT_NEAR(ps.particleCount(), 60, 1);
    // Without the cap the third second would bring the count to about 90; none has died yet, so it
    // stops at 70.
    ps.maxParticles = 70;
    platform.runFor(1);
    EXPECT_EQ(ps.particleCount(), 70);
}

TEST_F(ParticlesTest, ParticlesDieAtTheEndOfTheirLifetime) {
    auto& ps = make();
    ps.bursts = {{0, 4}};
    ps.startLifetime = 0.5f;
    ps.loop = false;
    ps.duration = 0.1f;
    // The cycle ended at 0.1 s but the particles live 0.5 s, so 0.45 s falls between the two ends
    // and 0.55 s lies past both.
    platform.runFor(0.45f);
    EXPECT_EQ(ps.particleCount(), 4);
    EXPECT_FALSE(ps.isEmitting());  // the cycle is over...
    EXPECT_TRUE(ps.isPlaying());    // ...but particles are still alive
    platform.runFor(0.1f);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_FALSE(ps.isPlaying());
}

TEST_F(ParticlesTest, StopLetsLiveParticlesFinishClearRemovesThem) {
    auto& ps = make();
    ps.rateOverTime = 20;
    ps.startLifetime = 1;
    platform.runFor(0.5f);
    int live = ps.particleCount();
    ASSERT_GT(live, 5);

    ps.stop();
    platform.runFrames(1);
    // At half a second no particle has reached its one second of life, so an equal count means
    // that stop both ended emission and left the living alone.
    EXPECT_EQ(ps.particleCount(), live);  // nothing new, nothing cut short
    EXPECT_TRUE(ps.isPlaying());
    // One more second outlasts even the youngest particle, born just before the stop.
    platform.runFor(1);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_FALSE(ps.isPlaying());

    ps.play();
    platform.runFor(0.5f);
    ASSERT_GT(ps.particleCount(), 5);
    // Unlike stop, clear touches only the particles: the count drops to zero at once and emission
    // goes on.
    ps.clear();
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_TRUE(ps.isPlaying());  // still emitting
    platform.runFor(0.5f);
    EXPECT_GT(ps.particleCount(), 5);
}

TEST_F(ParticlesTest, PlayOnAwakeDecidesWhetherItStartsByItself) {
    auto& on = make("on");
    auto& off = make("off");
    off.playOnAwake = false;  // set after creation, as scene code does
    on.bursts = off.bursts = {{0, 2}};
    // Asked before any frame has run, so the answer must already follow playOnAwake as it stands
    // now, not as it was when the component was added.
    EXPECT_TRUE(on.isPlaying());
    EXPECT_FALSE(off.isPlaying());
    platform.runFrames(2);
    EXPECT_EQ(on.particleCount(), 2);
    EXPECT_EQ(off.particleCount(), 0);
    off.play();
    platform.runFrames(1);
    EXPECT_EQ(off.particleCount(), 2);
}

TEST_F(ParticlesTest, LoopRestartsTheCycleAndItsBurstsNonLoopEndsAfterTheDuration) {
    auto& looping = make("looping");
    auto& once = make("once");
    once.loop = false;
    for (ParticleSystem* ps : {&looping, &once}) {
        ps->duration = 1;
        ps->bursts = {{0.25f, 2}};
    }
    // Particles outlive the run, so the counts are totals: four cycles of 2 make 8, and the single
    // cycle of the other system makes 2.
    platform.runFor(3.5f);
    EXPECT_EQ(looping.particleCount(), 8);  // bursts at 0.25, 1.25, 2.25, 3.25
    EXPECT_EQ(once.particleCount(), 2);
    EXPECT_TRUE(looping.isEmitting());
    EXPECT_FALSE(once.isEmitting());
}

TEST_F(ParticlesTest, GravityPullsDownByItsModifier) {
    auto& floating = make("floating");
    auto& falling = make("falling");
    auto& heavy = make("heavy");
    falling.gravityModifier = 1;
    heavy.gravityModifier = 2;
    for (ParticleSystem* ps : {&floating, &falling, &heavy}) ps->bursts = {{0, 1}};
    platform.runFor(1);
    const float freeFall = 0.5f * 9.81f;  // after one second
    // Particles start at rest, so the fall is half of g times t squared, about 4.9 units. The
    // tolerances leave room for stepping in frames, and the heavy one doubles along with its
    // distance.
    EXPECT_NEAR(floating.particles().at(0).position.y, 0, 1e-6f);
    EXPECT_NEAR(falling.particles().at(0).position.y, -freeFall, 0.15f);
    EXPECT_NEAR(heavy.particles().at(0).position.y, -2 * freeFall, 0.3f);
    EXPECT_NEAR(falling.particles().at(0).velocity.y, -9.81f, 0.2f);
    EXPECT_NEAR(falling.particles().at(0).position.x, 0, 1e-6f);
}

TEST_F(ParticlesTest, SizeAndColourFollowTheirCurvesOverTheLifetime) {
    auto& ps = make();
    ps.sprite = testSprite(100, 50);  // quads keep the picture's proportions
    ps.bursts = {{0, 1}};
    ps.startLifetime = 1;
    ps.startSize = 2;
    ps.startColor = Color{1, 0, 0, 1};
    ps.colorOverLifetime.keys = {{0, Color::white()}, {1, Color{1, 1, 1, 0}}};
    ps.sizeOverLifetime.keys = {{0, 1}, {1, 0}};
    // Half of the one second life: alpha has gone from 1 to 0.5 and the size factor from 1 to 0.5,
    // so the width is 2 × 0.5 = 1. The 100 by 50 sprite makes the height half of that.
    platform.runFor(0.5f);
    const auto items = recorder.itemsFrom("fx");
    ASSERT_EQ(items.size(), 1u);
    const auto& quad = items[0]->vertices;
    ASSERT_EQ(quad.size(), 6u);
    EXPECT_EQ(items[0]->sprite, ps.sprite);
    EXPECT_NEAR(quad[0].color.a, 0.5f, 0.02f);
    // Start colour and lifetime curve multiply: the curve's green is 1, but the red start colour
    // has none, so the result stays 0.
    EXPECT_EQ(quad[0].color.g, 0);
    EXPECT_NEAR(quad[1].position.x - quad[0].position.x, 1.0f, 0.04f);   // width 2 × 0.5
    EXPECT_NEAR(quad[2].position.y - quad[1].position.y, 0.5f, 0.02f);  // half as high
}

// Each shape comes with a predicate that every particle must meet. Speed is 1 throughout, so
// velocity doubles as direction: a cone particle within 30 degrees of up has a y velocity of at
// least cos 30, about 0.866.
TEST_F(ParticlesTest, EmitterShapesPlaceAndAimParticles) {
    struct Case {
        const char* what;
        EmitterShape shape;
        bool (*fits)(const ParticleSystem::Particle&);
    };
    const Case cases[] = {
        {"point", EmitterShape::Point,
         [](const ParticleSystem::Particle& p) {
             return p.position.length() < 1e-5f && std::fabs(p.velocity.length() - 1) < 1e-4f;
         }},
        {"circle", EmitterShape::Circle,
         [](const ParticleSystem::Particle& p) {  // inside the radius, heading away from the centre
             // A dot product of position and velocity that is not negative means the particle is
             // not heading back towards the centre.
             float outward = p.position.x * p.velocity.x + p.position.y * p.velocity.y;
             return p.position.length() <= 2.0001f && outward >= -1e-6f;
         }},
        {"cone", EmitterShape::Cone,
         [](const ParticleSystem::Particle& p) {  // within 30 degrees of up
             return p.position.length() < 1e-5f && p.velocity.y >= std::cos(30 * engine::kDegToRad) - 1e-4f;
         }},
        {"box", EmitterShape::Box,
         [](const ParticleSystem::Particle& p) {
             return std::fabs(p.position.x) <= 1.5f && std::fabs(p.position.y) <= 0.5f && p.velocity == Vec3{0, 1, 0};
         }},
        {"edge", EmitterShape::Edge,
         [](const ParticleSystem::Particle& p) {
             // An edge reaches shapeRadius to either side, here 2, while the box above uses half
             // of shapeBox: 1.5 across and 0.5 up.
             return std::fabs(p.position.x) <= 2 && std::fabs(p.position.y) < 1e-5f && p.velocity == Vec3{0, 1, 0};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        world().destroyAll();
        auto& ps = make();
        ps.shape = c.shape;
        ps.shapeRadius = 2;
        ps.shapeAngle = 30;
        ps.shapeBox = {3, 1, 0};
        ps.startSpeed = 1;
        ps.bursts = {{0, 200}};
        ps.startLifetime = 1;
        // At speed 1 this step moves a particle by a millionth of a unit, well inside the
        // tolerances of the predicates, yet it is enough to fire the burst at time 0.
        ps.simulate(1e-6f, engine.random());  // emit with next to no motion yet
        ASSERT_EQ(ps.particleCount(), 200);
        float spreadX = 0;
        for (const auto& p : ps.particles()) {
            ASSERT_TRUE(c.fits(p)) << p.position.x << "," << p.position.y << " v " << p.velocity.x << "," << p.velocity.y;
            // Position and velocity are added because shapes vary in different ways: a point
            // spreads only its directions, a box or an edge only its positions.
            spreadX = std::max(spreadX, std::fabs(p.position.x) + std::fabs(p.velocity.x));
        }
        EXPECT_GT(spreadX, 0.3f);  // not all from one spot in one direction
    }
}

TEST_F(ParticlesTest, LocalParticlesMoveWithTheEmitterWorldOnesStayBehind) {
    auto& local = make("local");
    local.simulationSpace = engine::SimulationSpace::Local;
    auto& worldly = make("world");
    for (ParticleSystem* ps : {&local, &worldly}) ps->bursts = {{0, 1}};
    // Both particles must be born at the origin before the emitters move; otherwise the world one
    // would start at 3 as well.
    platform.runFrames(1);
    local.gameObject().setPosition({3, 0, 0});
    worldly.gameObject().setPosition({3, 0, 0});
    platform.runFrames(1);
    EXPECT_NEAR(local.worldPosition(local.particles().at(0)).x, 3, 1e-5f);
    EXPECT_NEAR(worldly.worldPosition(worldly.particles().at(0)).x, 0, 1e-5f);
}

TEST_F(ParticlesTest, ACloneStartsWithoutTheTemplatesParticles) {
    auto& ps = make("sparkles");
    ps.bursts = {{0, 6}};
    platform.runFrames(1);
    // Cloned while six particles are alive, to show that the settings are copied and the running
    // state is not.
    auto& copy = world().clone(ps.gameObject());
    auto* copied = copy.GetComponent<ParticleSystem>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->particleCount(), 0);
    EXPECT_EQ(copied->bursts.size(), 1u);
    platform.runFrames(1);
    EXPECT_EQ(copied->particleCount(), 6);  // plays on its own awakening
    EXPECT_EQ(ps.particleCount(), 6);
}

TEST_F(ParticlesTest, InactiveSystemsNeitherRunNorDraw) {
    auto& ps = make();
    ps.rateOverTime = 60;
    platform.runFor(0.5f);
    int live = ps.particleCount();
    ps.gameObject().SetActive(false);
    platform.runFor(0.5f);
    // The count stays exactly as it was: particles are kept while the object is inactive, neither
    // aged nor added to.
    EXPECT_EQ(ps.particleCount(), live);
    EXPECT_TRUE(recorder.itemsFrom("fx").empty());
}

}  // namespace

// Thinning keeps a share of each run, the first particle always, and takes the same
// random values as a full run: what else the game picks at random stays as it was.
TEST_F(ParticlesTest, ThinningKeepsAShareOfEachRunAndTheRandomStream) {
    struct Case {
        float share;
        int burst, kept;
    };
    // The kept count is burst times share: 95 × 0.4 = 38, and 7 × 0.5 = 3.5 becomes 4. A burst of
    // 1 keeps its particle even at 0.4. Shares outside 0 to 1 act as the nearer end, so 2 keeps
    // all and -1 none.
    for (const Case c : {Case{1, 10, 10}, Case{0.4f, 10, 4}, Case{0.4f, 95, 38}, Case{0.4f, 1, 1}, Case{0.5f, 7, 4},
                         Case{0, 5, 0}, Case{2, 5, 5}, Case{-1, 5, 0}}) {
        SCOPED_TRACE(testing::Message() << "share " << c.share << ", burst " << c.burst);
        auto& full = make("full");
        auto& thin = make("thin");
        full.bursts = thin.bursts = {{0, c.burst}};
        thin.keepShare = c.share;
        // Equal seeds make the two streams comparable: if thinning skipped the draws of dropped
        // particles, the next value taken from each would differ.
        engine::Random a(7), b(7);
        full.simulate(1e-6f, a);
        thin.simulate(1e-6f, b);
        EXPECT_EQ(thin.particleCount(), c.kept);
        EXPECT_EQ(a.range(0, 1 << 30), b.range(0, 1 << 30)) << "the same random values were drawn";
        // the kept ones are particles of the full run, the first among them
        if (c.kept > 0) {
            EXPECT_EQ(thin.particles().front().position.x, full.particles().front().position.x);
            EXPECT_EQ(thin.particles().front().velocity.y, full.particles().front().velocity.y);
        }
        world().destroy(full.gameObject());
        world().destroy(thin.gameObject());
        platform.runFrames(1);
    }
}

TEST_F(ParticlesTest, ThinningStartsAfreshWithEachPlayAndOverARate) {
    auto& ps = make();
    ps.keepShare = 0.4f;
    ps.bursts = {{0, 1}};
    ps.loop = false;
    ps.duration = 0.1f;
    platform.runFrames(1);
    EXPECT_EQ(ps.particleCount(), 1);
    platform.runFor(0.2f);
    // The first run ended after 0.1 s but its particle is still alive, so a count of 2 means the
    // new run kept its own single particle instead of continuing the old tally.
    ps.play();  // a second run keeps its own first particle
    platform.runFrames(1);
    EXPECT_EQ(ps.particleCount(), 2);

    auto& flow = make("flow");
    flow.rateOverTime = 50;
    flow.keepShare = 0.4f;
    platform.runFor(2);
    // Two seconds at 50 a second make 100, of which a share of 0.4 leaves 40.
    EXPECT_NEAR(flow.particleCount(), 40, 1);
}

TEST_F(ParticlesTest, LifetimeScaleShortensEveryParticlesLife) {
    // A scale of 0 is the edge case: the particles are still there after the step that emits them,
    // with a lifetime of 0, and go in the next one.
    for (const float scale : {1.0f, 0.6f, 0.0f}) {
        SCOPED_TRACE(scale);
        auto& ps = make();
        ps.bursts = {{0, 4}};
        ps.startLifetime = 1;
        ps.lifetimeScale = scale;
        ps.simulate(1e-6f, engine.random());
        ASSERT_EQ(ps.particleCount(), 4);
        for (const auto& p : ps.particles()) EXPECT_FLOAT_EQ(p.lifetime, scale);
        ps.simulate(scale + 0.01f, engine.random());
        EXPECT_EQ(ps.particleCount(), 0) << "gone once the shorter life is over";
        world().destroy(ps.gameObject());
        platform.runFrames(1);
    }
}
