// Calmer screens and the left-handed guide hand on the real game: the rule that decides
// (a grown-up's CALM over the device's wish, both ways), what a calm scene changes (fewer
// and shorter-lived particles, no blink or flicker faster than three a second) and what
// it leaves alone (the play's sounds and timings), and the mirrored hand coming in from
// the right along the same path.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>

#include "app/calm_screen.h"
#include "catalogue/data_feed.h"
#include "engine/core/platform_services.h"
#include "engine/core/resources.h"
#include "engine/render/animator.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/settings/settings_store.h"
#include "tests/support/real_game.h"

namespace {

// Lets a test choose the device's reduced-motion wish by setting a field; it never opens an
// address.
class DeviceWish : public engine::PlatformServices {
public:
    bool reducedMotion = false;
    bool openUrl(const std::string&) override { return false; }
    bool prefersReducedMotion() const override { return reducedMotion; }
};

// Runs the real game with its own settings file in a temporary folder and a DeviceWish as the
// platform services. Tests store their choice first and then call open, so each scene is loaded
// with that choice in force.
class CalmScreens : public RealGame<> {
protected:
    CalmScreens() {
        char pattern[] = "/tmp/calm_screensXXXXXX";
        dir = mkdtemp(pattern);
        settings = std::make_unique<engine::SettingsStore>((dir / "settings.txt").string());
        engine.provide<engine::SettingsStore>(*settings);
        engine.provide<engine::PlatformServices>(device);
    }
    ~CalmScreens() override {
        // Both services are withdrawn while the objects behind them still exist; only then does
        // the store go, and its folder last.
        engine.withdraw<engine::PlatformServices>();
        engine.withdraw<engine::SettingsStore>();
        settings.reset();
        std::filesystem::remove_all(dir);
    }
    // From the start-up, with the same random picks every time.
    void open(const std::string& scene) {
        // The same seed at each open lets two runs within one test be compared frame by frame.
        engine.random().reseed(11);
        engine.startAt(0);
        ASSERT_TRUE(platform.runUntil([&] { return engine.activeSceneName() == "menu"; }, 1));
        // The category is set before the scene loads. Names other than Lower and Numbers,
        // AlphabetsModule among them, get UPPER.
        DataFeed::letterCategory = scene == "Lower" ? "LOWER" : scene == "Numbers" ? "NUMBERS" : "UPPER";
        engine.loadScene(scene);
        ASSERT_TRUE(platform.runUntil([&] { return engine.activeSceneName() == scene; }, 1));
    }
    void setCalm(std::optional<int> value) {
        // Edits a copy of all the values and stores it whole, so other settings survive. No value
        // erases the key, which is a different state from a stored 0.
        std::map<std::string, int, std::less<>> values = settings->values();
        if (value) values[app::kCalmKey] = *value;
        else values.erase(app::kCalmKey);
        ASSERT_TRUE(settings->replaceAll(values));
    }
    engine::GameObject* named(const std::string& name) const {  // switched on or not
        for (engine::GameObject* o : engine.world().objects())
            if (o->name() == name) return o;
        return nullptr;
    }
    std::vector<engine::ParticleSystem*> particleSystems() const {
        std::vector<engine::ParticleSystem*> all;
        for (engine::GameObject* o : engine.world().objects())
            if (auto* ps = o->GetComponent<engine::ParticleSystem>()) all.push_back(ps);
        return all;
    }
    // Throws instead of returning null, so a missing hand fails the test at once and callers can
    // use the reference unchecked.
    engine::GameObject& hand() const {
        engine::GameObject* o = engine.world().find("Hand");
        if (!o) throw std::runtime_error("no guide hand");
        return *o;
    }
    tracing::GameController& gc() const {
        tracing::GameController* c = controller();
        if (!c) throw std::runtime_error("no tracing controller");
        return *c;
    }
    // Gives "" when the object is gone or has no renderer or sprite, so the blink loop can compare
    // names from frame to frame without checks of its own.
    static std::string pictureOf(const engine::ObjectHandle& h) {
        engine::GameObject* o = h.get();
        auto* sprite = o ? o->GetComponent<engine::SpriteRenderer>() : nullptr;
        return sprite && sprite->sprite ? sprite->sprite->name : "";
    }
    bool handShown() const { return hand().GetComponent<engine::SpriteRenderer>()->enabled(); }

    std::filesystem::path dir;
    // Held by pointer so that it can be made after the folder exists and destroyed before the
    // folder is removed.
    std::unique_ptr<engine::SettingsStore> settings;
    DeviceWish device;
};

TEST_F(CalmScreens, AGrownUpsChoiceOverridesTheDevicesWishBothWays) {
    const struct {
        std::optional<int> stored;
        bool device, calm;
    } kCases[] = {
        {std::nullopt, false, false}, {std::nullopt, true, true},  // no choice: as the device asks
        {0, true, false},             {1, false, true},            // a choice wins either way
        {0, false, false},            {1, true, true},
        {7, true, true},              {-1, false, false},          // not a choice: as the device asks
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(testing::Message() << "CALM " << (c.stored ? std::to_string(*c.stored) : "absent") << ", device "
                                        << c.device);
        setCalm(c.stored);
        device.reducedMotion = c.device;
        // The rule is checked by itself before the scene opens; the checks after open are on its
        // effects.
        EXPECT_EQ(app::calmScreen(engine), c.calm);
        open("Upper");
        const std::vector<engine::ParticleSystem*> all = particleSystems();
        // The count is asserted first, or the loop below would pass on an empty list.
        ASSERT_EQ(all.size(), 5u) << "the flare and the two sparkle sets' four emitters";
        for (const engine::ParticleSystem* ps : all) {
            EXPECT_FLOAT_EQ(ps->keepShare, c.calm ? app::kCalmParticleShare : 1) << ps->gameObject().path();
            EXPECT_FLOAT_EQ(ps->lifetimeScale, c.calm ? app::kCalmLifetimeScale : 1) << ps->gameObject().path();
        }
        EXPECT_FLOAT_EQ(gc().blinkHold, c.calm ? app::kCalmBlinkHold : 0.3f);
        EXPECT_EQ(settings->hasKey(app::kCalmKey), c.stored.has_value()) << "following the device writes nothing";
    }
}

// One letter traced, with the times the next dot changed its picture, the sparkles seen
// and every sound of the play.
struct TracedLetter {
    // Clock times in seconds, each taken on the first frame that showed a different picture.
    std::vector<double> blinkChanges;
    int flareParticles = 0;
    int sparklePeak = 0;
    float longestSparkle = 0;
    // Seconds from the scene's opening to the next letter, so the runs compare whatever the clock
    // read at the start.
    double nextLetterAt = 0;
    // Clip name and frame number counted from the scene's opening.
    std::vector<std::pair<std::string, std::uint64_t>> sounds;
};

// Plays the same letter twice, first with CALM 0 and then with 1, and gathers a TracedLetter from
// each. The looks must differ between the two, while the sounds and the time of the next letter
// must be equal.
TEST_F(CalmScreens, ACalmTracingSceneHasFewerShorterSparksAndASlowerBlinkAndTheSamePlay) {
    TracedLetter runs[2];
    for (const bool calm : {false, true}) {
        SCOPED_TRACE(calm ? "calm" : "as it always was");
        setCalm(calm ? 1 : 0);
        audio.clearPlays();
        open("Upper");
        const double opened = engine.clock().time;
        const std::uint64_t openedFrame = engine.clock().frame;
        TracedLetter& run = runs[calm];
        ASSERT_TRUE(waitForDots());
        // The finger rests on the first dot: a flare there, and the second dot blinks.
        platform.pointerDown(toScreen(gc().currentDotPositions[0]));
        platform.runFrames(2);
        for (engine::ParticleSystem* ps : particleSystems())
            if (ps->gameObject().name().rfind("Flare", 0) == 0 && ps->gameObject().activeInHierarchy())
                run.flareParticles += ps->particleCount();
        const engine::ObjectHandle next = gc().dotsList.at(1);
        std::string was = pictureOf(next);
        // The finger stays down throughout. At 60 frames a second this is 3 s: a hold of 0.3 s
        // gives about ten changes, of which eight are asked for below, and a calm blink must still
        // manage four.
        for (int f = 0; f < 180; ++f) {
            platform.runFrames(1);
            const std::string now = pictureOf(next);
            if (now != was) run.blinkChanges.push_back(engine.clock().time);
            was = now;
        }
        platform.pointerUp();
        platform.runFrames(1);

        // The whole letter, then its sparkles until the next letter is laid out.
        for (int s = 0; s < gc().strokeCount; ++s) {
            // Each stroke has its own dots, so the positions are read afresh once they are ready.
            ASSERT_TRUE(waitForDots());
            traceStroke(gc().currentDotPositions);
        }
        // The condition also does the measuring: each time it is asked, it counts the live
        // particles outside the flares and keeps the highest count and the longest lifetime. It
        // ends when the second letter, index 1, becomes current.
        ASSERT_TRUE(platform.runUntil([&] {
            int live = 0;
            for (engine::ParticleSystem* ps : particleSystems()) {
                if (ps->gameObject().name().rfind("Flare", 0) == 0) continue;
                live += ps->particleCount();
                for (const auto& p : ps->particles()) run.longestSparkle = std::max(run.longestSparkle, p.lifetime);
            }
            run.sparklePeak = std::max(run.sparklePeak, live);
            return gc().currentLetterIndex == 1;
        }, 10));
        run.nextLetterAt = engine.clock().time - opened;
        for (const engine::PlayRecord& p : audio.plays())
            if (p.frame >= openedFrame) run.sounds.emplace_back(p.clip, p.frame - openedFrame);
    }
    const TracedLetter &usual = runs[0], &calm = runs[1];

    EXPECT_EQ(usual.flareParticles, 10);
    EXPECT_EQ(calm.flareParticles, 4);
    ASSERT_GT(usual.sparklePeak, 0);
    EXPECT_GT(calm.sparklePeak, 0);
    // Whole-number division makes the limit strict: a usual peak of 41 allows 20.
    EXPECT_LE(calm.sparklePeak, usual.sparklePeak / 2);
    EXPECT_GT(usual.longestSparkle, 1.44f);
    EXPECT_LE(calm.longestSparkle, 2.4f * app::kCalmLifetimeScale + 1e-4f);

    // The smallest gap between neighbouring changes. With fewer than two changes it returns 1e9,
    // which would pass a "no faster than" check, so the number of changes is asserted before each
    // use.
    auto shortestHold = [](const std::vector<double>& changes) {
        double shortest = 1e9;
        for (std::size_t i = 1; i < changes.size(); ++i) shortest = std::min(shortest, changes[i] - changes[i - 1]);
        return shortest;
    };
    ASSERT_GE(usual.blinkChanges.size(), 8u);
    // A change is seen only on a frame, about 0.017 s apart at 60 a second, hence the tolerance of
    // 0.02.
    EXPECT_NEAR(shortestHold(usual.blinkChanges), 0.3, 0.02) << "today's blink is untouched";
    ASSERT_GE(calm.blinkChanges.size(), 4u) << "a calm dot still blinks";
    EXPECT_GE(shortestHold(calm.blinkChanges), 1.0 / 3) << "no blink faster than three a second";

    // Compares whole lists, so an extra, missing, reordered or shifted sound fails.
    EXPECT_EQ(calm.sounds, usual.sounds) << "every sound of the play, at the same frame";
    EXPECT_DOUBLE_EQ(calm.nextLetterAt, usual.nextLetterAt) << "the next letter comes when it always did";
}

TEST_F(CalmScreens, TheMatchsSparklesAndTheRocketsFlameFollowTheScreenAsTheyAreMade) {
    for (const bool calm : {false, true}) {
        SCOPED_TRACE(calm ? "calm" : "as it always was");
        setCalm(calm ? 1 : 0);
        open("AlphabetsModule");
        engine::GameObject* rocket = named("Rocket");
        ASSERT_NE(rocket, nullptr);
        const auto* flame = rocket->GetComponentInChildren<engine::Animator>(true);
        ASSERT_NE(flame, nullptr);
        // Three pictures a second hold each one for a third of a second, the same limit the calm
        // blink is held to.
        EXPECT_FLOAT_EQ(flame->framesPerSecond, calm ? 3.0f : 18.0f);

        // The end-of-board burst is built when it is wanted: a change since the scene
        // opened already shows in it.
        setCalm(calm ? 0 : 1);
        engine::GameObject& burst = engine::resources().instantiate("sparkles", engine.world(), {}, engine::Quat::identity());
        const auto emitters = burst.GetComponentsInChildren<engine::ParticleSystem>();
        ASSERT_EQ(emitters.size(), 4u);
        // The expectation is turned round because the setting was flipped after the scene opened:
        // the pass that opened calm now wants the full share.
        for (const engine::ParticleSystem* ps : emitters)
            EXPECT_FLOAT_EQ(ps->keepShare, calm ? 1 : app::kCalmParticleShare);
    }
}

// Left-handed: the picture mirrored about the fingertip, brought in from beyond the view's
// right edge during the last second of the wait, then the same run as a right hand's.
TEST_F(CalmScreens, TheLeftHandedGuideHandIsMirroredAndComesInFromTheRight) {
    // One frame of the hand, with t in seconds since the dots were ready. The position is recorded
    // even while the hand is hidden.
    struct Sample {
        double t;
        bool shown;
        engine::Vec3 at;
    };
    std::vector<Sample> samples[2];
    // The right hand must go first: LEFT_HANDED is stored in the second pass and never cleared.
    for (const bool left : {false, true}) {
        SCOPED_TRACE(left ? "left-handed" : "as it always was");
        if (left) settings->setInt("LEFT_HANDED", 1);
        open("Upper");
        ASSERT_TRUE(waitForDots());
        // Both runs count from the moment the dots are ready, so samples with the same index can
        // be compared directly.
        const double t0 = engine.clock().time;
        EXPECT_EQ(hand().localScale().x < 0, left);
        for (int f = 0; f < 6 * 60; ++f) {
            platform.runFrames(1);
            samples[left].push_back({engine.clock().time - t0, handShown(), hand().position()});
        }
        // Drawn mirrored about its position: the fingertip stays where the hand points.
        engine::Vec2 corners[4];
        hand().GetComponent<engine::SpriteRenderer>()->corners(corners);
        const float leftEdge = corners[0].x - hand().position().x, rightEdge = corners[1].x - hand().position().x;
        EXPECT_EQ(leftEdge > 0, left) << "a mirrored quad's first corner is on the right";
        // The two distances add up to the width only if the hand's position lies between the
        // edges. Edges at -0.2 and 0.8 give 1.0, the true width; 0.3 and 1.3 would give 1.6 and
        // fail.
        EXPECT_NEAR(std::fabs(leftEdge) + std::fabs(rightEdge), std::fabs(corners[1].x - corners[0].x), 1e-4f);
    }
    const auto& usual = samples[0];
    const auto& left = samples[1];
    ASSERT_EQ(usual.size(), left.size());
    // Viewport x 1 is the right edge of the view, here turned into world units to compare with the
    // hand's position.
    const float edge = engine::Camera::main()->viewportToWorld({1, 0.5f, 0}).x;

    // firstShown is found in the left hand's samples and runStart in the usual hand's. A search
    // that finds nothing stops at the size, and the two assertions below catch that before either
    // is used as an index.
    std::size_t firstShown = 0, runStart = 0;
    while (firstShown < left.size() && !left[firstShown].shown) ++firstShown;
    while (runStart < usual.size() && !usual[runStart].shown) ++runStart;
    ASSERT_LT(runStart, usual.size()) << "the usual hand showed";
    ASSERT_LT(firstShown, runStart) << "the left hand shows before the run, coming in";
    EXPECT_NEAR(usual[runStart].t - left[firstShown].t, 1.0, 0.05) << "a second's glide";
    EXPECT_GT(left[firstShown].at.x, edge) << "from out of sight on the right";
    // Starts one past firstShown because each sample is compared with the one before it. Equal x
    // is allowed, so the hand may pause but not turn back.
    for (std::size_t i = firstShown + 1; i < runStart; ++i) {
        EXPECT_TRUE(left[i].shown);
        EXPECT_LE(left[i].at.x, left[i - 1].at.x) << "always leftwards, towards the start";
        EXPECT_FLOAT_EQ(left[i].at.y, left[firstShown].at.y) << "level with the start dot";
    }
    // From here the runs must agree on every frame, including when the hand hides and shows again.
    for (std::size_t i = runStart; i < usual.size(); ++i) {
        EXPECT_EQ(left[i].shown, usual[i].shown) << "at " << usual[i].t;
        EXPECT_LT(engine::Vec3::distance(left[i].at, usual[i].at), 1e-4f) << "the same path at " << usual[i].t;
    }
}

}  // namespace
