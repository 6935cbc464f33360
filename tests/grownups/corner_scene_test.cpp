// The way into the grown-ups' corner on the real game: the small menu button, the gate in
// front of it, every control writing its setting at once, and the way back.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "app/grown_up_gate.h"
#include "app/sound_switches.h"
#include "engine/settings/settings_store.h"
#include "engine/ui/graphics.h"
#include "grownups/corner.h"
#include "grownups/corner_settings.h"
#include "grownups/try_replay.h"
#include "tracing/practice/progress.h"
#include "tests/support/real_game.h"

namespace {

// Stands apart from CornerFixture: it provides only the settings, with no platform for files, and
// records each change the store reports.
class CornerScene : public RealGame<> {
protected:
    CornerScene() {
        char pattern[] = "/tmp/corner_sceneXXXXXX";
        dir = mkdtemp(pattern);
        settings = std::make_unique<engine::SettingsStore>((dir / "settings.txt").string());
        engine.provide<engine::SettingsStore>(*settings);
        // The key comes as a string_view, so `written` makes its own string of it, which stays
        // valid after the call. The order of changes is kept.
        settings->setChangeListener([this](std::string_view key, int value) { written.emplace_back(key, value); });
    }
    ~CornerScene() override {
        // The engine is in the base and outlives the store, so the store is withdrawn before it is
        // destroyed, and the folder is removed last.
        engine.withdraw<engine::SettingsStore>();
        settings.reset();
        std::filesystem::remove_all(dir);
    }
    void toMenu() {
        engine.startAt(0);
        ASSERT_TRUE(platform.runUntil([&] { return engine.activeSceneName() == "menu"; }, 1.0f));
        platform.runFrames(1);
    }
    // Throws instead of using ASSERT, because gtest's fatal checks need a function returning void.
    // GoogleTest reports the exception as a failure of the test.
    app::GrownUpGate& gate() const {
        engine::GameObject* o = engine.world().find("GrownUpGate");
        app::GrownUpGate* g = o ? o->GetComponent<app::GrownUpGate>() : nullptr;
        if (!g) throw std::runtime_error("no grown-up gate");
        return *g;
    }
    // Takes two-digit numbers only: 47 taps Key_4 and then Key_7. A single digit would leave
    // nothing for the second tap.
    void answer(int sum) {
        const std::string digits = std::to_string(sum);
        tap("Key_" + digits.substr(0, 1));
        tap("Key_" + digits.substr(1, 1));
        platform.runFrames(1);  // a scene comes at the end of the frame
    }
    void toCorner() {
        toMenu();
        tap("Btn_GrownUps");
        // The sum is read from the gate that has just opened, so the answer fits whatever it asks.
        answer(gate().sum());
        ASSERT_EQ(engine.activeSceneName(), "GrownUps");
        platform.runFrames(1);
    }
    std::string words(const std::string& control) const {
        engine::GameObject* o = engine.world().find(control);
        if (!o || o->children().empty()) return "?";
        auto* t = o->children()[0]->GetComponent<engine::Text>();
        return t ? t->text : "?";
    }

    std::filesystem::path dir;
    std::unique_ptr<engine::SettingsStore> settings;
    std::vector<std::pair<std::string, int>> written;
};

TEST_F(CornerScene, TheSmallMenuButtonOpensTheCornerOnlyThroughTheGate) {
    toMenu();
    auto* button = engine.world().find("Btn_GrownUps");
    ASSERT_NE(button, nullptr);
    const engine::Rect key = button->GetComponent<engine::UIElement>()->screenRect();
    const engine::Rect big = engine.world().find("Btn_Numbers")->GetComponent<engine::UIElement>()->screenRect();
    // The height is compared as drawn on the screen, while the next check uses the element's own
    // size.
    EXPECT_LT(key.size().y, big.size().y / 2) << "not a fifth big button";
    EXPECT_GE(button->GetComponent<engine::UIElement>()->size().y, 44.0f) << "a grown-up's control";

    tap("Btn_GrownUps");
    ASSERT_NE(engine.world().find("GateScreen"), nullptr) << "the gate opens first";
    EXPECT_EQ(engine.activeSceneName(), "menu");
    // The wrong answer must still have two digits for answer() to type it whole. A sum of 14 is
    // answered with 15, but 99 with 98, because 100 would not fit.
    answer(gate().sum() == 99 ? 98 : (gate().sum() + 1));  // a wrong answer closes the gate
    EXPECT_EQ(engine.world().find("GateScreen"), nullptr);
    EXPECT_EQ(engine.activeSceneName(), "menu");

    tap("Btn_GrownUps");
    // The gate was closed and opened again, so its sum is read anew and not reused.
    answer(gate().sum());
    EXPECT_EQ(engine.activeSceneName(), "GrownUps");

    // The star, past the same gate afterwards, still goes to its own place and not here.
    engine.loadScene("menu");
    // The menu is loaded directly here, and the frames let the scene change happen before the star
    // is tapped.
    platform.runFrames(2);
    tap("Btn_Rate");
    answer(gate().sum());
    EXPECT_EQ(engine.activeSceneName(), "menu") << "the star's pass opens no scene";
}

// Goes through the corner's own list of settings, so a setting added there is tested without a
// change here. Its control must be named "Set_" followed by its key.
TEST_F(CornerScene, EveryControlWritesItsSettingAtOnceAndShowsIt) {
    toCorner();
    for (const grownups::CornerSetting& s : grownups::cornerSettings()) {
        // Emptied for every control, so the size check proves that one tap makes exactly one
        // write.
        written.clear();
        const std::string before = words("Set_" + s.key);
        tap("Set_" + s.key);
        ASSERT_EQ(written.size(), 1u) << s.key;
        EXPECT_EQ(written[0].first, s.key);
        EXPECT_EQ(settings->getInt(s.key, -1), written[0].second) << s.key << " kept in the file's store";
        EXPECT_NE(words("Set_" + s.key), before) << s.key << " shows its new value";
    }
    // Fixed values after a single tap each, starting from a new settings file: they pin the
    // starting value and the step together, so changing either one shows up here.
    EXPECT_EQ(settings->getInt("PRACTICE_TOLERANCE", -1), 3);
    EXPECT_EQ(settings->getInt("VOICE", -1), 0);
    // A second store opened on the same path while the first is still alive, so the value must
    // already be on disk and not wait for the game to close.
    engine::SettingsStore reread(settings->path());
    EXPECT_EQ(reread.getInt("VOICE", -1), 0) << "written to the file";

    tap("Btn_Leave");
    platform.runFrames(1);
    EXPECT_EQ(engine.activeSceneName(), "menu");
}

TEST_F(CornerScene, TheVoiceWarningShowsWhileTheVoiceIsOff) {
    toCorner();
    EXPECT_EQ(engine.world().find("VoiceWarning"), nullptr);
    // The first tap turns the voice off and the second turns it on again, so the warning has to
    // come and go without leaving the page.
    tap("Set_VOICE");
    ASSERT_NE(engine.world().find("VoiceWarning"), nullptr);
    tap("Set_VOICE");
    EXPECT_EQ(engine.world().find("VoiceWarning"), nullptr);
}

// Off is silent at once, with every play (and so its timing and log line) as it was.
TEST_F(CornerScene, TheVoiceAndEffectsSwitchesSilenceTheirClipsAndKeepThePlays) {
    // A local of the test, so it is destroyed before the fixture's destructor takes the settings
    // away from the engine.
    app::SoundSwitches switches(engine);
    toCorner();
    tap("Set_SOUND_EFFECTS");  // off; its own click played before the write
    // Drops the plays made on the way here, so the leaving click is the only one in the list.
    audio.clearPlays();
    tap("Btn_Leave");
    platform.runFrames(1);
    ASSERT_EQ(audio.clipsPlayed(), std::vector<std::string>{"button_click"}) << "the click still plays, silent";
    EXPECT_EQ(audio.plays()[0].volume, 0.0f);

    // Now the other way round and written straight to the store: effects on, voice off. The two
    // switches must work separately and follow the store, not just the corner's buttons.
    settings->setInt("VOICE", 0);
    settings->setInt("SOUND_EFFECTS", 1);
    audio.clearPlays();
    tap("Btn_Upper");
    // The letter's name follows the click by some time, so the test waits for the second play
    // before looking at either.
    ASSERT_TRUE(platform.runUntil([&] { return audio.plays().size() >= 2; }, 2.0f));
    EXPECT_EQ(audio.plays()[0].clip, "button_click");
    EXPECT_GT(audio.plays()[0].volume, 0.0f) << "effects on";
    EXPECT_EQ(audio.plays()[1].clip, "A") << "the letter's name";
    EXPECT_EQ(audio.plays()[1].volume, 0.0f) << "voice off";
}

// The progress page shows each character's highest step and tries; a tap replays the
// last written tries at the child's pace, with the findings in words.
TEST_F(CornerScene, ACellShowsItsProgressAndItsTapReplaysTheLastTriesAtTheChildsPace) {
    namespace practice = tracing::practice;
    {
        practice::ProgressStore progress(practice::ProgressStore::pathBeside(settings->path()));
        // Three passed steps and the one failed try below add up to the "4 tries" the cell shows.
        // Only the failed try comes with ink, so the replay has one try to show.
        progress.recordStep(Category::UPPER, 0, 1, true);
        progress.recordStep(Category::UPPER, 0, 2, true);
        progress.recordStep(Category::UPPER, 0, 3, true);
        practice::Verdict verdict;
        verdict.ok = false;
        verdict.faults = {{practice::FaultKind::Direction, 3}};
        practice::Ink ink;
        for (int s = 0; s < 3; ++s) {  // three strokes, each drawn over a second
            practice::InkStroke stroke;
            // Eleven points, 0.1 seconds apart. Stroke 0 runs from 0.0 to 1.0 seconds, stroke 1
            // from 1.5 to 2.5 and stroke 2 from 3.0 to 4.0, so there is half a second of pause
            // between strokes.
            for (int k = 0; k <= 10; ++k)
                stroke.push_back({static_cast<float>(s) - 1 + 0.2f * static_cast<float>(k), 2.0f - 0.3f * static_cast<float>(k),
                                  static_cast<float>(s) * 1.5f + 0.1f * static_cast<float>(k)});
            ink.push_back(stroke);
        }
        progress.recordTry(Category::UPPER, 0, verdict, ink);
    }
    toCorner();
    tap("Btn_Progress");
    ASSERT_NE(engine.world().find("Progress_UPPER_A"), nullptr);
    auto cellText = [&](const std::string& cell) {
        engine::GameObject* o = engine.world().find(cell);
        // The progress words are the cell's second child object.
        return o ? o->children().at(1)->GetComponent<engine::Text>()->text : std::string("?");
    };
    EXPECT_EQ(cellText("Progress_UPPER_A"), "faded guide\n4 tries");
    EXPECT_EQ(cellText("Progress_UPPER_B"), "-");
    EXPECT_EQ(engine.world().find("Progress_LOWER_a"), nullptr) << "one group at a time";
    tap("Btn_Group_NUMBERS");
    ASSERT_NE(engine.world().find("Progress_NUMBERS_10"), nullptr);
    tap("Btn_Group_LOWER");
    ASSERT_NE(engine.world().find("Progress_LOWER_a"), nullptr);
    // Back to the capitals, because only the chosen group's cells exist and the next tap needs the
    // A.
    tap("Btn_Group_UPPER");

    tap("Progress_UPPER_A");
    auto* replay = engine.world().find("Replay")->GetComponent<grownups::TryReplay>();
    ASSERT_NE(replay, nullptr);
    EXPECT_EQ(replay->showing(), 0);
    EXPECT_EQ(engine.world().find("ReplayHeading")->GetComponent<engine::Text>()->text, "A: try 1 of 1, not passed");
    EXPECT_NE(engine.world().find("ReplayFindings")->GetComponent<engine::Text>()->text.find("drawn right to left"),
              std::string::npos);
    EXPECT_EQ(engine.world().find("Btn_Progress"), nullptr) << "the tabs make room for the letter";
    // Counted right after the tap, then about 1 second and 4 seconds into the replay. The first
    // stroke ends at 1.0 and the last at 4.0, so a replay that showed everything at once would
    // fail both comparisons.
    const int early = replay->inkPointsShown();
    platform.runFor(1.0f);
    const int middle = replay->inkPointsShown();
    platform.runFor(3.0f);
    const int done = replay->inkPointsShown();
    EXPECT_LT(early, middle) << "the strokes grow";
    EXPECT_LT(middle, done) << "the later strokes come as late as the child drew them";
    // 33 points were drawn, but only 15 are asked for, five a stroke, so the check does not depend
    // on exactly how many the store keeps.
    EXPECT_GE(done, 3 * 5) << "every kept point shows in the end";

    tap("Btn_CloseTries");
    EXPECT_NE(engine.world().find("Progress_UPPER_A"), nullptr);
    // The drawn lines are objects of their own in the world, so closing has to remove them as well
    // as the page.
    EXPECT_EQ(engine.world().find("Ink_1"), nullptr) << "the lines go with the replay";
}

}  // namespace
