// What each control of the corner shows and writes: the values a tap steps through, the
// value of an absent or unusable key, and calmer screens following the device until a
// grown-up chooses.
#include "grownups/corner_settings.h"

#include "app/calm_screen.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

namespace {

// Each test has its own temporary folder and a store on a settings file that is not there yet, so
// a key is absent until the test writes it. setting() finds the control for a key; taps() plays a
// grown-up tapping it and returns what was written. The tests read captions through the same
// store, so what an earlier line stored decides what a later one sees.
class CornerSettings : public ::testing::Test {
protected:
    CornerSettings() {
        // mkdtemp fills in the X's in place, so the pattern has to be a writable array and not a
        // string literal.
        char pattern[] = "/tmp/corner_settingsXXXXXX";
        dir = mkdtemp(pattern);
        store = std::make_unique<engine::SettingsStore>((dir / "settings.txt").string(), [](std::string_view) {});
    }
    ~CornerSettings() override {
        // The store goes first, so that it is gone before the folder holding its file is removed.
        store.reset();
        std::filesystem::remove_all(dir);
    }
    const grownups::CornerSetting& setting(const std::string& key) const {
        const grownups::CornerSetting* s = grownups::findCornerSetting(key);
        // A mistyped key ends the test with its name instead of dereferencing null.
        if (!s) throw std::runtime_error("no corner setting " + key);
        return *s;
    }
    // The values successive taps write, from the stored state.
    std::vector<int> taps(const std::string& key, int count, bool deviceWish = false) {
        std::vector<int> written;
        for (int i = 0; i < count; ++i) {
            const int next = grownups::nextValue(*store, setting(key), deviceWish);
            // Storing the value makes the next round step from it. An absent PRACTICE_TOLERANCE
            // stands at 2, so four taps write 3, 1, 2, 3.
            store->setInt(key, next);
            written.push_back(next);
        }
        return written;
    }

    std::filesystem::path dir;
    std::unique_ptr<engine::SettingsStore> store;
};

TEST_F(CornerSettings, EachControlStartsAtItsDefaultAndStepsThroughItsValues) {
    const struct {
        const char* key;
        const char* shown;
        std::vector<int> taps;
    } kCases[] = {
        {"PRACTICE_STEPS", "Practice steps: off", {1, 0, 1}},
        {"LETTER_SOUNDS", "Letter sounds: off", {1, 0, 1}},
        {"PRACTICE_TOLERANCE", "Tolerance: normal", {3, 1, 2, 3}},
        {"LEFT_HANDED", "Left-handed: no", {1, 0}},
        {"KEY_IS_MUSIC_ON", "Music: on", {0, 1}},
        {"SOUND_EFFECTS", "Sound effects: on", {0, 1}},
        {"VOICE", "Voice: on", {0, 1}},
        {"CALM", "Calmer screens: off (as the device asks)", {1, 0}},
    };
    // A control added to the corner without a row here fails the test, so none goes unchecked.
    ASSERT_EQ(grownups::cornerSettings().size(), std::size(kCases)) << "every control is covered";
    for (const auto& c : kCases) {
        // The caption is read before the taps, because the first tap stores a value and the
        // default no longer shows.
        EXPECT_EQ(grownups::caption(*store, setting(c.key), false), c.shown) << c.key;
        EXPECT_EQ(taps(c.key, static_cast<int>(c.taps.size())), c.taps) << c.key;
        // The fallback -1 is none of the values in the table, so a key that was not kept cannot
        // pass.
        EXPECT_EQ(store->getInt(c.key, -1), c.taps.back()) << c.key << " is kept";
    }
    // The loop left the tolerance at 3, its last tap, which reads as strict.
    EXPECT_EQ(grownups::caption(*store, setting("PRACTICE_TOLERANCE"), false), "Tolerance: strict");
}

TEST_F(CornerSettings, AStoredValueOutOfRangeShowsAndStepsFromTheDefault) {
    // 9 lies outside 1 to 3. It counts as the default 2, so the next value is 3; had it been
    // clamped to 3, the next would be 1.
    store->setInt("PRACTICE_TOLERANCE", 9);
    store->setInt("VOICE", -4);
    EXPECT_EQ(grownups::caption(*store, setting("PRACTICE_TOLERANCE"), false), "Tolerance: normal");
    EXPECT_EQ(grownups::nextValue(*store, setting("PRACTICE_TOLERANCE"), false), 3);
    EXPECT_EQ(grownups::caption(*store, setting("VOICE"), false), "Voice: on");
    // The unusable -4 counts as voice on here too, in step with the caption above.
    EXPECT_FALSE(grownups::voiceIsOff(*store));
    store->setInt("VOICE", 0);
    EXPECT_TRUE(grownups::voiceIsOff(*store));
}

TEST_F(CornerSettings, CalmerScreensFollowTheDeviceUntilAGrownUpChooses) {
    EXPECT_EQ(grownups::currentValue(*store, setting("CALM"), true), 1);
    EXPECT_EQ(grownups::caption(*store, setting("CALM"), true), "Calmer screens: on (as the device asks)");
    // A stored 1 would count as a grown-up's choice, and later changes on the device would no
    // longer be followed.
    EXPECT_FALSE(store->hasKey("CALM")) << "following the device writes nothing";
    EXPECT_EQ(taps("CALM", 1, true), std::vector<int>{0}) << "the first tap turns off what the device asked";
    EXPECT_EQ(grownups::caption(*store, setting("CALM"), true), "Calmer screens: off") << "the choice overrides the device";
}

// The corner shows what the scenes do: one rule (app::calmScreen) for both. A stored
// value that is no choice (neither 0 nor 1) leaves it to the device, and says so.
TEST_F(CornerSettings, CalmerScreensShowWhatTheScenesFollow) {
    const struct {
        int stored;  // -99: absent
        bool device;
        const char* shown;
    } kCases[] = {
        {-99, false, "Calmer screens: off (as the device asks)"}, {-99, true, "Calmer screens: on (as the device asks)"},
        {0, true, "Calmer screens: off"},                         {1, false, "Calmer screens: on"},
        {7, true, "Calmer screens: on (as the device asks)"},     {7, false, "Calmer screens: off (as the device asks)"},
    };
    // The store is carried from row to row and no row removes the key, so the rows with an absent
    // key must come first.
    for (const auto& c : kCases) {
        SCOPED_TRACE(testing::Message() << "CALM " << c.stored << ", device " << c.device);
        if (c.stored != -99) store->setInt("CALM", c.stored);
        EXPECT_EQ(grownups::caption(*store, setting("CALM"), c.device), c.shown);
        EXPECT_EQ(grownups::currentValue(*store, setting("CALM"), c.device) == 1, app::calmScreen(store.get(), c.device));
    }
    // The last row left 7 stored. With the device asking for calm the control stands at 1, so the
    // tap writes 0.
    EXPECT_EQ(taps("CALM", 1, true), std::vector<int>{0}) << "from a value that is no choice, a tap turns the device's wish off";
}

}  // namespace
