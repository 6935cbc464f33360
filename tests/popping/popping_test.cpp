/*
 * Plays whole runs of the popping scene on simulated frames and checks what comes out of them. A
 * test switches the reward on, lets the platform run frames, then reads the spawn log, the sounds
 * played and the components of the clones. Clones are followed through handles, since taps and
 * resets destroy them while a test is still looking. A test that plays several runs closes each
 * with endRun and one more frame, and counts on the spawn log being empty again afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/failure.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/animator.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "popping/fall.h"
#include "popping_fixture.h"

namespace popping_test {
namespace {

using engine::Vec3;

// Throws instead of returning null, so a missing component fails the test with the object's name.
// The reference holds only as long as the object lives.
template <class T> T& part(engine::GameObject& o) {
    T* t = o.GetComponent<T>();
    if (!t) throw std::runtime_error("no such component on " + o.name());
    return *t;
}

// A handle turns false once its object is destroyed, so a clone that went too early fails the test
// here instead of being read after its end.
engine::GameObject& live(const engine::ObjectHandle& h) {
    if (!h) throw std::runtime_error("the object is gone");
    return *h.get();
}

// An exact comparison is enough: small whole numbers have an exact float form.
bool isWhole(float v) { return v == std::round(v); }
// Callers take the negated value as the right edge, which holds only while the camera is centred
// on x = 0.
float screenEdge() { return engine::Camera::main()->viewportToWorld({0, 1, 0}).x; }  // the left edge
const char* templateOf(Kind k) { return k == Kind::Balloons ? "Balloon" : k == Kind::Rockets ? "Rocket" : "Fall"; }
// Gives an empty string both for an object without a renderer and for a renderer without a
// picture, where part() would throw.
std::string pictureOf(engine::GameObject& o) {
    auto* r = o.GetComponent<engine::SpriteRenderer>();
    return r && r->sprite ? r->sprite->name : "";
}

// Time of the k-th spawn (from 0) of a run that started at 0.
double balloonTime(std::size_t k) { return 0.15 * static_cast<double>(std::min<std::size_t>(k, 19)) + 0.2 * static_cast<double>(k > 19 ? k - 19 : 0); }

// ---- variants and schedules

TEST_F(PoppingTest, TheSevenVariantsAreDrawnEvenlyAndEachSpawnsItsKindAtOnce) {
    // Indexed by sceneNo itself, 1 to 7, so slot 0 stays unused.
    int count[8] = {};
    // A multiple of seven, so runs / 7 is exact. The tolerance of 120 below is about four times
    // the spread, which leaves chance failures very rare.
    const int runs = 7000;
    for (int i = 0; i < runs; ++i) {
        // Switched on directly: startRun repeats until the wanted kind is drawn, which would skew
        // the counts.
        reward().SetActive(true);
        const int n = spawner().sceneNo;
        // Must stop the test on failure, because n is the index into count on the next line.
        ASSERT_TRUE(n >= 1 && n <= 7) << n;
        ++count[n];
        // No frame has run since SetActive, so the first clone has to be made within that call.
        ASSERT_EQ(spawns.size(), 1u) << "the first object of run " << i << " comes at once";
        EXPECT_EQ(live(spawns[0].object).name(), std::string(templateOf(kindOf(n))) + "(Clone)");
        EXPECT_EQ(live(spawns[0].object).parent(), &reward());
        if (kindOf(n) != Kind::Balloons) {
            EXPECT_EQ(spawner().theObject, templateOf(kindOf(n)));
        }
        // Has to come before the next switch-on: the check for exactly one spawn relies on the log
        // starting empty.
        endRun();
        platform.runFrames(1);
    }
    // 1000 expected each; the spread of one count is about 29.
    for (int n = 1; n <= 7; ++n) EXPECT_NEAR(count[n], runs / 7, 120) << "variant " << n;
}

TEST_F(PoppingTest, ABalloonRunPutsTwentyOnTheGridThenSpreadsAcrossTheScreenAndStopsAtEighty) {
    const float edge = screenEdge();
    std::set<float> gridX, gridY;
    // One run puts only twenty balloons on the grid. Four runs give 80 draws, and with even draws
    // the chance that one of the nine columns stays empty is below one in a thousand.
    for (int run = 0; run < 4; ++run) {
        SCOPED_TRACE(run);
        startRun(Kind::Balloons);
        const double start = now();
        // The last balloon is due at 14.85 s, so the five seconds left over show that no 81st
        // follows.
        platform.runFor(20);
        ASSERT_EQ(spawns.size(), 80u);
        EXPECT_EQ(clones().size(), 80u);
        bool offGrid = false;
        std::set<std::string> seen;
        for (std::size_t k = 0; k < spawns.size(); ++k) {
            const Spawn& s = spawns[k];
            SCOPED_TRACE(k);
            // Half a frame of tolerance pins each spawn to its exact frame. The waits are 0.15 s
            // up to k = 19, at 2.85 s, and 0.2 s from then on: k = 20 comes at 3.05 s and k = 79
            // at 2.85 + 60 * 0.2 = 14.85 s.
            EXPECT_NEAR(s.time - start, balloonTime(k), kFrame / 2);
            EXPECT_TRUE(s.position.z >= -9.5f && s.position.z <= -0.5f) << s.position.z;
            // Heights stay whole numbers for the entire run; after the twentieth balloon only x
            // leaves the grid.
            EXPECT_TRUE(isWhole(s.position.y));
            if (k < 20) {
                EXPECT_TRUE(isWhole(s.position.x) && std::fabs(s.position.x) <= 4 && std::fabs(s.position.y) <= 3)
                    << s.position.x << ", " << s.position.y;
                gridX.insert(s.position.x);
                gridY.insert(s.position.y);
            } else {
                EXPECT_TRUE(s.position.x >= edge && s.position.x <= -edge && std::fabs(s.position.y) <= 4);
                // One balloon between the columns or beyond 4 is proof enough; a single one may
                // still land on a whole number by chance.
                offGrid = offGrid || !isWhole(s.position.x) || std::fabs(s.position.x) > 4;
            }
            // Each clone keeps the picture the template had when it was made.
            EXPECT_EQ(pictureOf(live(s.object)), s.picture);
            // rfind with start position 0 can match only at the very beginning, so this is a
            // starts-with test.
            EXPECT_EQ(s.picture.rfind("balloon_", 0), 0u) << s.picture;
            seen.insert(s.picture);
        }
        EXPECT_NEAR(spawns[79].time - start, 14.85, kFrame / 2);
        EXPECT_TRUE(offGrid) << "from the 21st on, balloons stand anywhere across";
        EXPECT_GE(seen.size(), 7u) << "pictures drawn from all nine";
        // The template is left with the picture of the last clone, as each new picture is put on
        // the template and copied from there.
        EXPECT_EQ(pictureOf(templ("Balloon")), spawns.back().picture);
        endRun();
        platform.runFrames(1);
    }
    // Both end values are drawn: -4..4 across, -3..3 up.
    EXPECT_EQ(gridX.size(), 9u);
    EXPECT_EQ(gridY.size(), 7u);
}

TEST_F(PoppingTest, FruitsFallFromTheTopAndRocketsRiseFromTheBottomAtTheirOwnPaceUpToTheirLimits) {
    struct Case {
        Kind kind;
        std::size_t limit;
        double wait;
        float startY;
        float speed;  // vertical, units a second
        const char* picturePrefix;
    };
    const Case cases[] = {{Kind::Fruits, 120, 0.2, 7, -2.25f, ""}, {Kind::Rockets, 80, 0.25, -7, 2.25f, "rocket_"}};
    const float edge = screenEdge();
    for (const Case& c : cases) {
        SCOPED_TRACE(nameOf(c.kind));
        startRun(c.kind);
        const double start = now();
        // Fruits run for 120 * 0.2 + 3 = 27 s with the last due at 23.8 s, rockets for 80 * 0.25 +
        // 3 = 23 s with the last due at 19.75 s. The spare time shows the limit holds and gives
        // the last clone a distance to travel.
        platform.runFor(static_cast<float>(c.wait * static_cast<double>(c.limit) + 3));
        ASSERT_EQ(spawns.size(), c.limit);
        EXPECT_EQ(clones().size(), c.limit) << "nothing leaves before the board's reset";
        for (std::size_t k = 0; k < spawns.size(); ++k) {
            const Spawn& s = spawns[k];
            EXPECT_NEAR(s.time - start, c.wait * static_cast<double>(k), kFrame / 2) << k;
            // Compared exactly, because the position was noted at cloning, before any movement.
            EXPECT_EQ(s.position.y, c.startY);
            EXPECT_TRUE(s.position.x >= edge && s.position.x <= -edge && s.position.z >= -9.5f && s.position.z <= -0.5f);
            EXPECT_EQ(pictureOf(live(s.object)), s.picture);
        }
        // The last one has moved since its first frame at its own speed, with no gravity of its own.
        engine::GameObject& last = live(spawns.back().object);
        // A clone gets its speed in its first frame, one frame after it was made, so that frame
        // does not count as travel. A fruit made at 23.8 s and read at 27 s has moved for about
        // 3.18 s, from 7 down to about -0.16.
        const double moving = now() - spawns.back().time - kFrame;
        EXPECT_NEAR(part<engine::Rigidbody2D>(last).velocity.y, c.speed, 1e-5);
        EXPECT_NEAR(last.position().y, c.startY + c.speed * moving, 0.05);
        // Sideways speed must be exactly zero: aloneInItsColumn relies on fruits and rockets
        // staying in their column.
        EXPECT_EQ(part<engine::Rigidbody2D>(last).velocity.x, 0);
        const std::string first = spawns.front().picture;
        const bool varied = std::any_of(spawns.begin(), spawns.end(), [&](const Spawn& s) { return s.picture != first; });
        EXPECT_TRUE(varied);
        // The fruits' prefix is empty and matches every name, so this line really tests only the
        // rockets.
        for (const Spawn& s : spawns) EXPECT_EQ(s.picture.rfind(c.picturePrefix, 0), 0u) << s.picture;
        endRun();
        platform.runFrames(1);
    }
}

// A phone held upright sees more above and below: fruits and rockets still come from
// beyond its edges, and across its whole width.
TEST_F(PoppingTest, OnATallViewFruitsAndRocketsStartBeyondItsTopAndBottom) {
    platform.setScreenSize(720, 1280);
    auto& camera = *engine::Camera::main();
    camera.minHalfWidth = 5;
    // With a half width of 5 on 720 x 1280 the half height is 5 * 1280 / 720, about 8.89, so the
    // clones should start at about 10.89 above or below.
    const float top = camera.halfHeight();
    // Guards the premise: on a view that is not tall, the usual start height of 7 would already
    // lie beyond the edge.
    ASSERT_GT(top, 8);
    for (Kind kind : {Kind::Fruits, Kind::Rockets}) {
        SCOPED_TRACE(nameOf(kind));
        startRun(kind);
        platform.runFor(1);
        EXPECT_FLOAT_EQ(spawner().leftX, -5);
        // The absolute value covers both kinds, fruits above the top and rockets below the bottom.
        for (const Spawn& s : spawns) EXPECT_FLOAT_EQ(std::fabs(s.position.y), top + 2);
        endRun();
        platform.runFrames(1);
    }
    // Back on a wide screen, the next run starts at 7 again.
    platform.setScreenSize(1280, 720);
    // The start height has to be worked out anew for each run, not kept from the tall view.
    startRun(Kind::Fruits);
    EXPECT_FLOAT_EQ(spawns.at(0).position.y, 7);
}

// ---- taps

TEST_F(PoppingTest, ABalloonDriftsGrowsAndCanBeTappedOnlyAfterItsFirstSecondThenPopsATenthOfASecondLater) {
    startRun(Kind::Balloons);
    const double start = now();
    engine::GameObject& first = live(spawns[0].object);
    platform.runFrames(1);  // its Start
    auto& body = part<engine::Rigidbody2D>(first);
    EXPECT_TRUE(std::fabs(body.velocity.x) <= 1 && std::fabs(body.velocity.y) <= 1);
    EXPECT_TRUE(std::fabs(body.gravityScale) <= 0.1f);
    // Tells a balloon that has drawn its drift from one whose Start never set a speed.
    EXPECT_NE(body.velocity.x, 0);

    // Together with the frame above this makes about 0.47 s, just short of the half second at
    // which growing begins.
    platform.runFor(0.45f);
    EXPECT_FLOAT_EQ(first.localScale().x, 0.3f) << "it grows from half a second on";
    // Nothing is tappable yet: the tap finds nothing and plays nothing.
    tap(first.position());
    EXPECT_TRUE(plays().empty());
    EXPECT_FALSE(first.destroyRequested());
    EXPECT_FALSE(part<engine::BoxCollider2D>(first).enabled());

    // The result needs no check: after a timeout the time would be far from the one expected on
    // the next line.
    platform.runUntil([&] { return part<engine::BoxCollider2D>(first).enabled(); }, 2);
    EXPECT_NEAR(now() - start, 1 + kFrame, kFrame / 2) << "a second after its first frame";
    tap(first.position());  // the only balloon past its first second
    ASSERT_EQ(plays().size(), 1u);
    EXPECT_EQ(plays()[0].clip.rfind("balloon_pop_", 0), 0u) << plays()[0].clip;
    EXPECT_EQ(plays()[0].source, "SoundManager/Sounds");
    EXPECT_EQ(plays()[0].mode, "oneshot");
    // Read straight after the tap, while the balloon still exists; it is gone a tenth of a second
    // later.
    EXPECT_EQ(spawner().theDestroyable, first.handle());
    const double tapped = plays()[0].time;
    // From here on only the handle may be used, since `first` refers to an object about to be
    // destroyed.
    const engine::ObjectHandle popped = first.handle();
    ASSERT_TRUE(platform.runUntil([&] { return !popped; }, 1));
    EXPECT_NEAR(now() - tapped, 0.1, kFrame / 2);

    // Grown to full size 1.5 s after its first frame.
    platform.runUntil([&] { return now() >= start + 2; }, 2);
    // The first balloon is gone, so the second stands in for it: made at 0.15 s, first frame at
    // about 0.17 s, full size at about 1.67 s, looked at after 2 s.
    engine::GameObject& second = live(spawns[1].object);
    EXPECT_FLOAT_EQ(second.localScale().x, 1);
}

TEST_F(PoppingTest, ATappedFruitStopsSplashesFadesAndGoesSixSecondsLaterAndASecondTapFindsNothing) {
    startRun(Kind::Fruits);
    platform.runFor(1);
    spawner().StopAllRoutines();  // the fruits spawned so far, and no more
    platform.runFrames(1);        // the last one's first frame
    // The second tap below must find nothing, so no other fruit may fall through this spot in the
    // meantime.
    engine::GameObject* fruit = aloneInItsColumn();
    ASSERT_NE(fruit, nullptr);
    const engine::ObjectHandle handle = fruit->handle();
    // Copied before the tap, which replaces the picture; the fruit's name is also the last part of
    // its splash's key.
    const std::string number = pictureOf(*fruit);
    auto& picture = part<engine::SpriteRenderer>(*fruit);
    EXPECT_NEAR(part<engine::Rigidbody2D>(*fruit).velocity.y, -2.25f, 1e-5);

    const Vec3 at = fruit->position();
    tap(at);
    ASSERT_EQ(plays().size(), 1u);
    EXPECT_EQ(plays()[0].clip.rfind("fruit_splash_", 0), 0u) << plays()[0].clip;
    EXPECT_EQ(plays()[0].source, "SoundManager/Sounds");
    const double tapped = plays()[0].time;
    EXPECT_EQ(picture.sprite->key, "popping/splash/" + number) << "the splash of the same fruit";
    EXPECT_EQ(picture.sortingOrder, 3);
    EXPECT_FALSE(part<engine::BoxCollider2D>(*fruit).enabled());
    EXPECT_LT(fruit->localScale().x, 0.7f) << "the splash grows from nothing";

    platform.runFor(0.3f);
    EXPECT_FLOAT_EQ(fruit->localScale().x, 0.7f);
    // Still falling, it would be about 2.25 * 0.3 = 0.68 lower by now.
    EXPECT_NEAR(fruit->position().y, at.y, 1e-4) << "stopped at once";
    EXPECT_EQ(hitAt(at), nullptr);
    tap(at);
    EXPECT_EQ(plays().size(), 1u) << "a second tap hits nothing";

    // Full strength for a second, then about twenty steps of 0.15 s.
    platform.runUntil([&] { return now() >= tapped + 0.95; }, 2);
    EXPECT_FLOAT_EQ(picture.color.a, 1);
    platform.runUntil([&] { return now() >= tapped + 2.5; }, 2);
    // About halfway through the fade: 1.5 s of steps 0.15 s apart is ten or eleven of about
    // twenty.
    EXPECT_TRUE(picture.color.a > 0.2f && picture.color.a < 0.8f) << picture.color.a;
    platform.runUntil([&] { return picture.color.a <= 0.001f; }, 3);
    // Twenty steps have nineteen waits between them, the first step coming one second after the
    // tap: 1 + 2.85 = 3.85 s.
    EXPECT_NEAR(now() - tapped, 1 + 19 * 0.15, 2 * kFrame);
    // Invisible but not yet removed: the removal is timed from the tap, not from the end of the
    // fade.
    EXPECT_TRUE(handle);
    ASSERT_TRUE(platform.runUntil([&] { return !handle; }, 3));
    EXPECT_NEAR(now() - tapped, 6, kFrame / 2);
}

TEST_F(PoppingTest, ATappedRocketLightsItsFlameAndShootsUpWithOneLaunchSoundHoweverOftenItIsTapped) {
    startRun(Kind::Rockets);
    // The sixth rocket comes at 1.25 s and has had its first frame by 1.3 s, so no extra frame is
    // needed after the spawner stops.
    platform.runFor(1.3f);
    spawner().StopAllRoutines();
    engine::GameObject* rocket = aloneInItsColumn();
    ASSERT_NE(rocket, nullptr);
    const engine::ObjectHandle handle = rocket->handle();
    engine::GameObject& flame = *rocket->findChild("Flame");
    auto& animator = part<engine::Animator>(flame);
    auto& body = part<engine::Rigidbody2D>(*rocket);
    EXPECT_FALSE(animator.enabled());
    EXPECT_EQ(part<engine::SpriteRenderer>(flame).sprite, nullptr) << "no flame before the tap";
    EXPECT_NEAR(body.velocity.y, 2.25f, 1e-5);

    tap(rocket->position());
    ASSERT_EQ(plays().size(), 1u);
    EXPECT_EQ(plays()[0].clip, "rocket_launch");
    EXPECT_EQ(plays()[0].source, "SoundManager/Sounds");
    const double tapped = plays()[0].time;
    EXPECT_TRUE(animator.enabled());
    EXPECT_FALSE(part<engine::BoxCollider2D>(*rocket).enabled());
    // A negative scale turns gravity round, so the rocket speeds up instead of falling back.
    EXPECT_EQ(body.gravityScale, -4);

    const float before = body.velocity.y;
    platform.runFor(0.5f);
    // Half a second at 4 * 9.81 adds about 19.6 units a second; the tolerance allows for 0.02 s
    // more or less of that push.
    EXPECT_NEAR(body.velocity.y - before, 4 * 9.81f * 0.5f, 4 * 9.81f * 0.02f + 1e-3) << "gravity, four times, upwards";
    ASSERT_NE(part<engine::SpriteRenderer>(flame).sprite, nullptr);
    EXPECT_EQ(part<engine::SpriteRenderer>(flame).sprite->name.rfind("flame_", 0), 0u);
    // The position is read anew for each tap because the rocket keeps moving. With its collider
    // off, neither tap can reach it.
    tap(rocket->position());
    tap(rocket->position());
    EXPECT_EQ(plays().size(), 1u);

    ASSERT_TRUE(platform.runUntil([&] { return !handle; }, 7));
    EXPECT_NEAR(now() - tapped, 6, kFrame / 2);
}

TEST_F(PoppingTest, ATapOnNothingDoesNothing) {
    for (Kind kind : {Kind::Balloons, Kind::Fruits, Kind::Rockets}) {
        SCOPED_TRACE(nameOf(kind));
        startRun(kind);
        platform.runFor(2);
        const Vec3 empty{0, -9, 0};  // below the screen's bottom edge
        ASSERT_EQ(hitAt(empty), nullptr);
        const std::size_t before = clones().size();
        tap(empty);
        EXPECT_TRUE(plays().empty());
        EXPECT_FALSE(spawner().theDestroyable);
        // Not an exact count, as the spawner goes on adding clones during the frames of the tap.
        EXPECT_GE(clones().size(), before);
        endRun();
        platform.runFrames(1);
    }
}

// ---- the splash of a fruit whose picture has no number

TEST_F(PoppingTest, AFruitPictureWithoutASplashNumberShowsNoSplashAndAWarningNamesIt) {
    std::vector<std::string> warnings;
    // The sink keeps a reference to this local list, so it is taken out again at the end of the
    // test. Each line is copied, as a string_view does not own its text.
    engine::setWarningSink([&](std::string_view line) { warnings.emplace_back(line); });
    popping::Fall& fall = part<popping::Fall>(templ("Fall"));
    struct Case {
        const char* name;
        const char* splash;  // key, or null for none
    };
    // 1 and 4 are the ends of the valid range, 0 and 5 lie just outside it. The whole name has to
    // be the number: "2x" and " 3" are refused although a lenient parser would read 2 and 3, and
    // 99999999999 does not fit a 32-bit int.
    const Case cases[] = {{"1", "popping/splash/1"}, {"4", "popping/splash/4"}, {"kiwi", nullptr}, {"0", nullptr},
                          {"5", nullptr},          {"-1", nullptr},           {"2x", nullptr},   {"", nullptr},
                          {" 3", nullptr},         {"99999999999", nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        warnings.clear();
        const engine::Sprite* splash = fall.splashFor(madeUpPicture(std::string("popping/fruit/") + c.name, 256, 256));
        if (c.splash) {
            ASSERT_NE(splash, nullptr);
            EXPECT_EQ(splash->key, c.splash);
            EXPECT_TRUE(warnings.empty());
        } else {
            EXPECT_EQ(splash, nullptr);
            ASSERT_EQ(warnings.size(), 1u);
            // The quotes belong to the search, so a short name such as 0 cannot match some other
            // part of the warning.
            EXPECT_NE(warnings[0].find(std::string("'") + c.name + "'"), std::string::npos) << warnings[0];
        }
    }

    // Tapped, such a fruit still stops, takes no more taps and fades, as itself.
    warnings.clear();
    // Set before the run starts, so that every fruit in it carries this picture.
    spawner().fruitSprites = {madeUpPicture("popping/fruit/kiwi", 256, 256)};
    startRun(Kind::Fruits);
    platform.runFor(1);
    spawner().StopAllRoutines();
    engine::GameObject* fruit = aloneInItsColumn();
    ASSERT_NE(fruit, nullptr);
    tap(fruit->position());
    EXPECT_EQ(plays().size(), 1u);
    EXPECT_EQ(pictureOf(*fruit), "kiwi");
    EXPECT_FALSE(part<engine::BoxCollider2D>(*fruit).enabled());
    // The list was cleared before the run, so this also shows that spawning several such fruits
    // warns of nothing; only the tap does.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("'kiwi'"), std::string::npos);
    platform.runFor(2.5f);
    EXPECT_LT(part<engine::SpriteRenderer>(*fruit).color.a, 0.8f);
    engine::setWarningSink(nullptr);
}

// ---- the run ends with the reward object

TEST_F(PoppingTest, SwitchingTheRewardOffEndsTheRunAndSwitchingItOnStartsANewOneAtOnce) {
    startRun(Kind::Fruits);
    platform.runFor(1);
    ASSERT_EQ(spawns.size(), 6u);  // at 0, 0.2, ... 1.0 s
    engine::GameObject* fruit = aloneInItsColumn();
    ASSERT_NE(fruit, nullptr);
    tap(fruit->position());  // its removal, 6 s later, is pending when the run ends
    endRun();
    // Longer than the six seconds of the pending removal, which thus falls due after its fruit has
    // already been destroyed.
    platform.runFor(8);
    EXPECT_TRUE(spawns.empty());
    EXPECT_TRUE(reward().children().empty());
    // Neither the spawner nor a destroyed fruit may leave a routine waiting.
    EXPECT_EQ(engine.scheduler().routineCount(), 0u);

    reward().SetActive(true);
    EXPECT_EQ(spawns.size(), 1u);
    platform.runFor(1);
    EXPECT_GE(spawns.size(), 5u);
    EXPECT_LE(spawns.size(), 6u);
}

// ---- what is drawn on top is what a tap hits

// Where colliders overlap, the clone a tap hits is the one drawn last among them: equal
// sorting orders draw far to near, and the cast takes the nearest.
TEST_F(PoppingTest, WhereClonesOverlapATapHitsTheOneDrawnOnTop) {
    // Place of a clone in the last recorded frame, where a higher index is painted later and so
    // lies on top; -1 if it was not drawn.
    auto drawIndex = [&](engine::GameObject& o) {
        const auto& items = recorder.last().items;
        for (std::size_t i = 0; i < items.size(); ++i)
            if (items[i].object == o.handle()) return static_cast<int>(i);
        return -1;
    };
    for (Kind kind : {Kind::Balloons, Kind::Fruits, Kind::Rockets}) {
        SCOPED_TRACE(nameOf(kind));
        startRun(kind);
        platform.runFor(4);
        int overlaps = 0;
        // Steps of 0.25 are exact in float, so both loops reach their end values: 65 by 37 points.
        // No frame runs in between, so clones, colliders and the recorded drawing order stay in
        // step.
        for (float x = -8; x <= 8; x += 0.25f) {
            for (float y = -4.5f; y <= 4.5f; y += 0.25f) {
                engine::GameObject* top = nullptr;
                int topIndex = -1, covering = 0;
                for (engine::GameObject* c : clones()) {
                    auto& box = part<engine::BoxCollider2D>(*c);
                    // A balloon in its first second is drawn but has its collider off, so a tap
                    // goes through to whatever lies beneath it.
                    if (!box.isActiveAndEnabled() || !box.containsPoint({x, y})) continue;
                    ++covering;
                    const int index = drawIndex(*c);
                    ASSERT_GE(index, 0) << "every clone is drawn";
                    if (index > topIndex) topIndex = index, top = c;
                }
                // A point under a single clone says nothing about the order.
                if (covering < 2) continue;
                ++overlaps;
                EXPECT_EQ(hitAt({x, y, 0}), top) << x << ", " << y;
            }
        }
        // Without enough overlapping points the loop would pass having compared nothing.
        EXPECT_GT(overlaps, 20);
        endRun();
        platform.runFrames(1);
    }
}

}  // namespace
}  // namespace popping_test
