// The letter's sound after its name: on with the setting "LETTER_SOUNDS" at 1, it follows
// the name in the same voice and the first dots wait for it; off, by default or with any
// other value, nothing changes; a letter left before its sound never says it.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "engine/settings/settings_store.h"
#include "tracing_fixture.h"

namespace {

namespace fs = std::filesystem;

class LetterSound : public TracingTest {
protected:
    LetterSound() {
        dir = fs::temp_directory_path() /
              ("chalkdots-letter-sound-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
        fs::create_directories(dir);
        settings = std::make_unique<engine::SettingsStore>((dir / "settings.txt").string());
        engine.provide<engine::SettingsStore>(*settings);
    }
    ~LetterSound() override {
        engine.withdraw<engine::SettingsStore>();
        settings.reset();
        fs::remove_all(dir);
    }

    struct Start {
        std::vector<engine::PlayRecord> plays;  // from the scene's start to the first dots
        double dotsAt = 0;
    };
    // Does `begin` (opens a scene, sets up a letter) and runs until the dots of the first
    // stroke are laid out.
    Start until_dots(const std::function<void()>& begin) {
        const std::size_t from = playCount();
        begin();
        Start s;
        EXPECT_TRUE(waitForDots());
        s.dotsAt = now();
        s.plays.assign(audio.plays().begin() + static_cast<std::ptrdiff_t>(from), audio.plays().end());
        return s;
    }
    Start openScene(const std::string& scene) {
        return until_dots([&] { open(scene); });
    }
    Start goTo(int letter) {
        return until_dots([&] {
            controller().setLetterIndex(letter);
            controller().PopulateLetter();
        });
    }
    static std::optional<engine::PlayRecord> played(const Start& s, const std::string& clip) {
        for (const auto& p : s.plays)
            if (p.clip == clip) return p;
        return std::nullopt;
    }
    static int soundsSaid(const Start& s) {
        int n = 0;
        for (const auto& p : s.plays) n += p.clip.rfind("sound_", 0) == 0;
        return n;
    }

    fs::path dir;
    std::unique_ptr<engine::SettingsStore> settings;
};

TEST_F(LetterSound, FollowsTheNameInTheSameVoiceAndTheDotsWaitForIt) {
    settings->setInt(tracing::GameController::kLetterSoundsKey, 1);
    for (const char* scene : {"Upper", "Lower"}) {
        SCOPED_TRACE(scene);
        const Start s = openScene(scene);
        const auto name = played(s, "A_male");
        const auto sound = played(s, "sound_a");
        ASSERT_TRUE(name && sound);
        EXPECT_EQ(soundsSaid(s), 1);
        EXPECT_EQ(sound->source, name->source) << "the controller's own source, as the name";
        // After the name (0.5 s) and a breath, not over it.
        EXPECT_GE(sound->time - name->time, 0.5);
        EXPECT_LE(sound->time - name->time, 0.75);
        // The dots come once the sound (1.2 s) has been said, not at their usual 1.55 s.
        EXPECT_GE(s.dotsAt, sound->time + 1.2);
        EXPECT_LE(s.dotsAt, sound->time + 1.2 + 0.25);
    }
}

TEST_F(LetterSound, OffByDefaultAndForAnyValueButOne) {
    const Start reference = openScene("Upper");  // no LETTER_SOUNDS in the settings at all
    EXPECT_EQ(soundsSaid(reference), 0);
    const auto name = played(reference, "A_male");
    ASSERT_TRUE(name);
    const double usual = reference.dotsAt - name->time;
    EXPECT_NEAR(usual, 1.55, 0.05);
    for (int value : {0, 2, -1, 100}) {
        SCOPED_TRACE(value);
        settings->setInt(tracing::GameController::kLetterSoundsKey, value);
        const Start s = openScene("Upper");
        EXPECT_EQ(soundsSaid(s), 0);
        const auto n = played(s, "A_male");
        ASSERT_TRUE(n);
        EXPECT_DOUBLE_EQ(s.dotsAt - n->time, usual);
        EXPECT_EQ(s.plays.size(), reference.plays.size());
    }
}

TEST_F(LetterSound, NumbersHaveNone) {
    settings->setInt(tracing::GameController::kLetterSoundsKey, 1);
    const Start s = openScene("Numbers");
    EXPECT_TRUE(played(s, "1_male"));
    EXPECT_EQ(soundsSaid(s), 0);
}

TEST_F(LetterSound, ALetterLeftBeforeItsSoundNeverSaysIt) {
    settings->setInt(tracing::GameController::kLetterSoundsKey, 1);
    open("Upper");
    ASSERT_TRUE(runUntil([&] { return playCount() > 0; }, 1));  // A is being named
    frames(10);
    const Start s = goTo(1);  // to B, before A's sound
    EXPECT_FALSE(played(s, "sound_a"));
    EXPECT_TRUE(played(s, "B_male") && played(s, "sound_b"));
    EXPECT_EQ(soundsSaid(s), 1);
    frames(300);
    const auto all = clipsSince(0);
    EXPECT_EQ(std::count(all.begin(), all.end(), "sound_a"), 0) << "A's sound came after all";
}

TEST_F(LetterSound, EveryLetterSetUpSaysItsOwnAndTheSwitchCountsFromTheNextLetter) {
    const Start off = openScene("Upper");
    EXPECT_EQ(soundsSaid(off), 0);
    settings->setInt(tracing::GameController::kLetterSoundsKey, 1);  // a grown-up turns it on
    const struct { const char* how; int letter; std::function<void(tracing::GameController&)> setUp; } cases[] = {
        {"next letter", 25, [](tracing::GameController& c) { c.setLetterIndex(25); c.PopulateLetter(); }},
        {"another", 12, [](tracing::GameController& c) { c.setLetterIndex(12); c.PopulateLetter(); }},
        {"restart", 12, [](tracing::GameController& c) { c.ResetLetter(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        const Start s = until_dots([&] { c.setUp(controller()); });
        const auto name = played(s, std::string(1, static_cast<char>('A' + c.letter)) + "_male");
        const auto sound = played(s, std::string("sound_") + static_cast<char>('a' + c.letter));
        ASSERT_TRUE(name && sound);
        EXPECT_GT(sound->time, name->time);
        EXPECT_EQ(soundsSaid(s), 1);
    }
    settings->setInt(tracing::GameController::kLetterSoundsKey, 0);
    EXPECT_EQ(soundsSaid(goTo(3)), 0);
}

}  // namespace
