/*
 * Checks 2D physics on a headless engine: which collider a point or ray hits, what shape a box
 * takes under its object's transform, and how bodies move in fixed steps. Collider tests place
 * named boxes and compare the name that a cast returns. Body tests run frames and compare
 * positions with a formula for the same number of steps. Two groups build their own engine, either
 * to control when physics is installed or to choose the frame length; the others share one
 * fixture.
 */
#include <cmath>
#include <functional>

#include "engine/physics/box_collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine_fixture.h"

using namespace testing_support;
using engine::BoxCollider2D;
using engine::GameObject;
using engine::Physics2D;
using engine::Rigidbody2D;
using engine::Vec2;
using engine::Vec3;

namespace {

class PhysicsTest : public EngineTest {
protected:
    GameObject& box(const std::string& name, Vec3 position, Vec2 size = {1, 1}) {
        GameObject& o = world().createObject(name);
        o.setPosition(position);
        o.AddComponent<BoxCollider2D>().size = size;
        return o;
    }
    // A miss becomes "-", so tables can list hits and misses alike as plain names.
    std::string hitAt(Vec2 p) const {
        GameObject* o = physics.raycastPoint(p);
        return o ? o->name() : "-";
    }

    // Belongs to the derived fixture, so it is built after the base fixture's engine and destroyed
    // before it.
    Physics2D physics{engine};
};

// ---- point casts

TEST_F(PhysicsTest, PointCastReportsTheNearestColliderAndTheFullScreenBackgroundIsAlwaysFarthest) {
    box("letter", {0, 0, 0}, {4, 4});
    // A smaller z is nearer. The letter covers -2 to 2 and the picture 1 to 3 on both axes, so at
    // (1.5, 1.5) both are candidates and z -1 beats z 0. The background reaches 50 units each way,
    // which leaves (60, 0) empty.
    box("picture", {2, 2, -1}, {2, 2});
    box("bg", {0, 0, 10}, {100, 100});  // enabled last, yet behind everything
    struct Case { Vec2 point; const char* expected; };
    const Case cases[] = {
        {{0, 0}, "letter"},
        {{2.5f, 2.5f}, "picture"},   // inside both: the nearer wins
        {{1.5f, 1.5f}, "picture"},
        {{2.5f, -2.5f}, "bg"},       // beside the letter
        {{-10, 20}, "bg"},
        {{60, 0}, "-"},              // outside everything
    };
    for (const Case& c : cases) EXPECT_EQ(hitAt(c.point), c.expected) << c.point.x << "," << c.point.y;

    engine::RaycastHit2D hit = physics.raycast({2.5f, 2.5f});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.point, (Vec2{2.5f, 2.5f}));
    // A cast without a direction tests a single point, so there is no way to travel.
    EXPECT_EQ(hit.distance, 0);
}

TEST_F(PhysicsTest, AtEqualDepthTheMostRecentlyEnabledColliderWins) {
    GameObject& a = box("a", {0, 0, 0});
    GameObject& b = box("b", {0.5f, 0, 0});
    // a covers x from -0.5 to 0.5 and b from 0 to 1, so 0.25 lies in both and only the order of
    // enabling can decide.
    EXPECT_EQ(hitAt({0.25f, 0}), "b");
    // Switching off and on again moves a to the end of that order, although it was created first.
    a.GetComponent<BoxCollider2D>()->setEnabled(false);
    a.GetComponent<BoxCollider2D>()->setEnabled(true);
    EXPECT_EQ(hitAt({0.25f, 0}), "a");
    b.SetActive(false);
    b.SetActive(true);  // reactivating the object counts as enabling its collider
    EXPECT_EQ(hitAt({0.25f, 0}), "b");
}

TEST_F(PhysicsTest, DisabledCollidersAndInactiveOrDestroyedObjectsAreNeverHit) {
    box("back", {0, 0, 5});
    GameObject& parent = world().createObject("parent");
    GameObject& front = box("front", {0, 0, 0});
    front.setParent(&parent);
    auto& collider = *front.GetComponent<BoxCollider2D>();
    ASSERT_EQ(hitAt({0, 0}), "front");

    collider.setEnabled(false);
    EXPECT_EQ(hitAt({0, 0}), "back");
    collider.setEnabled(true);
    front.SetActive(false);
    EXPECT_EQ(hitAt({0, 0}), "back");
    front.SetActive(true);
    // The front object's own active flag stays on here; an inactive parent is enough to take its
    // collider out of the casts.
    parent.SetActive(false);
    EXPECT_EQ(hitAt({0, 0}), "back");
    parent.SetActive(true);
    ASSERT_EQ(hitAt({0, 0}), "front");

    // The object hit is the child, so destruction must count for the whole subtree at once, before
    // anything is actually removed.
    world().destroy(parent);  // still in the world until the end of the frame
    EXPECT_EQ(hitAt({0, 0}), "back");
    platform.runFrames(1);
    EXPECT_EQ(hitAt({0, 0}), "back");
    // Only the back box is left: the child's collider has gone together with its parent.
    EXPECT_EQ(physics.colliderCount(), 1u);
}

TEST_F(PhysicsTest, ABoxFollowsRotationLossyScaleOffsetAndATurnOutOfThePlane) {
    struct Case {
        const char* what;
        std::function<void(GameObject&, BoxCollider2D&)> setup;
        Vec2 inside, outside;
    };
    // Points lie just inside and just outside the expected outline. The diamond's tip is at the
    // square root of 2, about 1.414, so (1.35, 0) is in, while (0.75, 0.75) adds up to 1.5 and is
    // out. An offset of 2 at scale 2 puts the centre at x = 4 and the box from 3 to 5. A 60 degree
    // turn narrows a width of 2 to 2 × cos 60 = 1, so the edge is at 0.5.
    const Case cases[] = {
        {"plain unit box", [](GameObject&, BoxCollider2D&) {}, {0.45f, -0.45f}, {0.55f, 0}},
        {"wide box turned 90 degrees",
         [](GameObject& o, BoxCollider2D& c) { c.size = {4, 1}; o.setEulerAngles({0, 0, 90}); },
         {0, 1.8f}, {1.8f, 0}},
        {"turned 45 degrees: a diamond",
         [](GameObject& o, BoxCollider2D& c) { c.size = {2, 2}; o.setEulerAngles({0, 0, 45}); },
         {1.35f, 0}, {0.75f, 0.75f}},
        {"stretched", [](GameObject& o, BoxCollider2D&) { o.setLocalScale({3, 1, 1}); }, {1.4f, 0}, {0, 0.6f}},
        {"scale through a parent",
         [](GameObject& o, BoxCollider2D&) {
             GameObject& p = o.world().createObject("p");
             // Parent scale 2 by 2 times own scale 1 by 0.5 gives a box of 2 by 1, with edges at x
             // = 1 and y = 0.5.
             p.setLocalScale({2, 2, 1});
             o.setParent(&p, false);
             o.setLocalScale({1, 0.5f, 1});
         },
         {0.9f, 0.45f}, {0, 0.55f}},
        {"offset in scaled units",
         [](GameObject& o, BoxCollider2D& c) { c.offset = {2, 0}; o.setLocalScale({2, 2, 1}); },
         {4.9f, 0}, {0, 0}},
        {"offset turns with the object",
         [](GameObject& o, BoxCollider2D& c) { c.offset = {1, 0}; o.setEulerAngles({0, 0, 90}); },
         {0, 1.4f}, {1, 0}},
        {"turned 60 degrees about the vertical axis: half as wide",
         [](GameObject& o, BoxCollider2D& c) { c.size = {2, 2}; o.setEulerAngles({0, 60, 0}); },
         {0.45f, 0.95f}, {0.55f, 0}},
        {"edge-on", [](GameObject& o, BoxCollider2D&) { o.setEulerAngles({0, 90, 0}); }, {}, {0, 0}},
        {"scaled to nothing", [](GameObject& o, BoxCollider2D&) { o.setLocalScale({0, 0, 0}); }, {}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject& o = box(c.what, {0, 0, 0});
        auto& collider = *o.GetComponent<BoxCollider2D>();
        c.setup(o, collider);
        // An inside point of (0, 0) marks a box without any area, so a case that does have area
        // must name some other point.
        bool hasArea = c.inside.x != 0 || c.inside.y != 0;
        if (hasArea) {
            EXPECT_TRUE(collider.containsPoint(c.inside));
        }
        EXPECT_FALSE(collider.containsPoint(c.outside));
        // Clears this case's objects, including the parent one case creates, so they cannot affect
        // the next.
        world().destroyAll();
    }
    // The cast sees the same shape.
    GameObject& turned = box("turned", {5, 5, 0}, {4, 1});
    // The 4 by 1 box now stands upright around (5, 5): x from 4.5 to 5.5 and y from 3 to 7.
    turned.setEulerAngles({0, 0, 90});
    EXPECT_EQ(hitAt({5, 6.8f}), "turned");
    EXPECT_EQ(hitAt({6.8f, 5}), "-");
}

TEST_F(PhysicsTest, ARayWithADirectionReportsTheFirstColliderAlongIt) {
    // Nearer in depth than "first" but farther along the ray. With a direction given, distance
    // along the ray decides and z does not.
    box("near-camera-far-along", {6, 0, -5});
    box("first", {3, 0, 5});
    box("behind-origin", {-3, 0, 0});
    engine::RaycastHit2D hit = physics.raycast({0, 0}, {2, 0});  // the length of the direction does not matter
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.gameObject()->name(), "first");
    // The box centred at x = 3 starts at 2.5. Had the direction's length of 2 entered into it, the
    // distance would come out differently.
    EXPECT_NEAR(hit.distance, 2.5f, 1e-5f);
    EXPECT_NEAR(hit.point.x, 2.5f, 1e-5f);
    EXPECT_FALSE(physics.raycast({0, 2}, {1, 0}));  // passes above them all
    EXPECT_EQ(physics.raycast({-3, 0}, {0, 1}).gameObject()->name(), "behind-origin");  // starts inside
}

TEST_F(PhysicsTest, GameCodeReachesThePhysicsOfTheRunningEngine) {
    box("here", {0, 0, 0});
    // The static call takes no engine; it goes to the current physics, which is the fixture's own
    // instance.
    engine::RaycastHit2D hit = Physics2D::Raycast({0, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.gameObject()->name(), "here");
    EXPECT_EQ(&Physics2D::current(), &physics);
}

TEST(PhysicsWithoutInstall, AskingForPhysicsThatIsNotInstalledIsAProgrammingError) {
    // Makes a failed check throw, so the test can catch it instead of ending the program.
    engine::throwOnFailure();
    engine::Engine bare;
    EXPECT_THROW(Physics2D::Raycast({0, 0}), engine::ProgrammingError);
    // The handler outlives this test, so it is reset for the ones that follow.
    engine::setFailureHandler(nullptr);
}

TEST(PhysicsWithoutInstall, PhysicsInstalledLaterAdoptsCollidersAndBodiesThatAlreadyExist) {
    engine::Engine e;
    // One frame is 0.02 s, exactly one physics step.
    engine::HeadlessPlatform platform(e, 0.02f);
    GameObject& o = e.world().createObject("early");
    o.AddComponent<BoxCollider2D>();
    o.AddComponent<Rigidbody2D>().gravityScale = 0;
    o.GetComponent<Rigidbody2D>()->velocity = {1, 0};
    GameObject& off = e.world().createObject("asleep");
    off.SetActive(false);
    off.AddComponent<BoxCollider2D>();
    // Created after the objects on purpose: it has to find the colliders and bodies that are
    // already in the world.
    Physics2D physics(e);
    EXPECT_EQ(physics.raycastPoint({0, 0}), &o);
    EXPECT_EQ(physics.colliderCount(), 1u);  // the sleeping one joins when it wakes
    off.SetActive(true);
    EXPECT_EQ(physics.colliderCount(), 2u);
    platform.runFrames(1);
    // One step at speed 1 for 0.02 s. Gravity is off for this body.
    EXPECT_NEAR(o.position().x, 0.02f, 1e-6f);
}

TEST_F(PhysicsTest, AClonedColliderIsHitWhileItsInactiveTemplateIsNot) {
    GameObject& templ = box("card", {0, 0, 0});
    templ.SetActive(false);
    GameObject& copy = world().clone(templ);
    copy.SetActive(true);
    // Template and copy lie at the same place, so the pointer comparison shows which of them was
    // hit. Once the copy is gone, the same cast finds nothing.
    EXPECT_EQ(physics.raycastPoint({0, 0}), &copy);
    world().destroy(copy);
    platform.runFrames(1);
    EXPECT_EQ(physics.raycastPoint({0, 0}), nullptr);
}

// ---- rigid bodies

// Position after n fixed steps h of semi-implicit Euler from p0, v0 under acceleration a:
// v_k = v0 + k·a·h and p_n = p0 + h·(v_1 + … + v_n).
float closedForm(float p0, float v0, float a, float h, int n) {
    // Velocity changes before position, so the steps add up to 1 + 2 + … + n = n(n + 1) / 2. For
    // 50 steps of 0.02 s at -9.81 the fall is 9.81 × 0.0004 × 1275, about 5.003, where continuous
    // motion gives 4.905. Working in double keeps rounding out of the expected value.
    double dn = n, dh = h;
    return static_cast<float>(p0 + dn * dh * v0 + a * dh * dh * dn * (dn + 1) / 2);
}

TEST(RigidBodyTest, FreeFallFollowsTheFixedStepSemiImplicitEulerClosedForm) {
    struct Case { float gravityScale; Vec2 v0; float frameStep; int frames; };
    const Case cases[] = {
        {1, {0, 0}, 0.02f, 50},
        {1, {1.5f, 3}, 1.0f / 60, 90},    // frames shorter than a step
        {-4, {0, 0}, 1.0f / 60, 61},      // accelerates upwards
        {0.5f, {-1, 0}, 0.03f, 17},       // one or two steps a frame
        {2, {0, -2.25f}, 0.05f, 7},       // 0.35 s: 17 steps, half a step left over
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "scale " << c.gravityScale << ", frame " << c.frameStep);
        engine::throwOnFailure();
        engine::Engine e;
        engine::HeadlessPlatform platform(e, c.frameStep);
        Physics2D physics(e);
        GameObject& o = e.world().createObject("body");
        o.setPosition({1, 2, 3});
        auto& body = o.AddComponent<Rigidbody2D>();
        body.gravityScale = c.gravityScale;
        body.velocity = c.v0;
        platform.runFrames(c.frames);

        // Whole steps that fit in the elapsed time: 7 frames of 0.05 s give 17.5, hence 17. The
        // small addition matters because 0.02f is slightly below 0.02, so 50 such frames would
        // otherwise round down to 49.
        const int n = static_cast<int>(std::floor(c.frames * static_cast<double>(c.frameStep) / 0.02 + 1e-4));
        EXPECT_EQ(physics.stepCount(), static_cast<std::uint64_t>(n));
        const float a = -9.81f * c.gravityScale, h = 0.02f;
        EXPECT_NEAR(o.position().x, closedForm(1, c.v0.x, 0, h, n), 1e-4f);
        EXPECT_NEAR(o.position().y, closedForm(2, c.v0.y, a, h, n), 1e-3f);
        EXPECT_EQ(o.position().z, 3);
        // Velocity has taken up all n steps as well, so position and velocity describe the same
        // moment.
        EXPECT_NEAR(body.velocity.y, c.v0.y + static_cast<float>(n) * a * h, 1e-4f);
        // Checks the direction without the formula, so a sign error shared by both sides would
        // still show.
        if (c.gravityScale < 0) {
            EXPECT_GT(o.position().y, 2 + 1);
        }
        engine::setFailureHandler(nullptr);
    }
}

TEST_F(PhysicsTest, StepsAreDueOnlyWhenAWholeStepOfGameTimeHasPassed) {
    auto& body = world().createObject("b").AddComponent<Rigidbody2D>();
    std::vector<std::uint64_t> steps;
    // The time left over after a step carries into the next frame. The first frame is too short
    // for a step, and the seventh ends before the sixth step is due at 0.12 s.
    for (int i = 0; i < 7; ++i) {
        platform.runFrames(1);
        steps.push_back(physics.stepCount());
    }
    // 1/60 s frames end at 0.017, 0.033, 0.05, 0.067, 0.083, 0.1, 0.117 s.
    EXPECT_EQ(steps, (std::vector<std::uint64_t>{0, 1, 2, 3, 4, 5, 5}));
    EXPECT_LT(body.gameObject().position().y, 0);

    // With game time standing still no step falls due, however many frames run.
    engine::Time::setTimeScale(0);
    const float y = body.gameObject().position().y;
    platform.runFrames(10);
    EXPECT_EQ(physics.stepCount(), 5u);
    EXPECT_EQ(body.gameObject().position().y, y);
}

TEST_F(PhysicsTest, BodiesThatAreNotSimulatedDisabledOrInactiveStayPut) {
    struct Case { const char* what; std::function<void(Rigidbody2D&)> stop; };
    const Case cases[] = {
        {"not simulated", [](Rigidbody2D& b) { b.simulated = false; }},
        {"disabled", [](Rigidbody2D& b) { b.setEnabled(false); }},
        {"inactive", [](Rigidbody2D& b) { b.gameObject().SetActive(false); }},
    };
    // A control body: its fall proves that physics ran, so the others staying at the origin means
    // something.
    GameObject& moving = world().createObject("moving");
    moving.AddComponent<Rigidbody2D>();
    for (const Case& c : cases) {
        auto& body = world().createObject(c.what).AddComponent<Rigidbody2D>();
        body.velocity = {1, 1};
        c.stop(body);
    }
    platform.runFor(0.5f);
    EXPECT_LT(moving.position().y, -1);
    for (const Case& c : cases) {
        GameObject* o = nullptr;
        for (GameObject* each : world().objects())
            if (each->name() == c.what) o = each;
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(o->position(), (Vec3{0, 0, 0})) << c.what;
    }
}

}  // namespace
