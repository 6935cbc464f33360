/*
 * Checks how practice settings are read from a settings file: absent keys, values in range, and
 * values out of range. Each test writes its text into a fresh temporary directory, opens a store
 * on it and hands that store to one reader that lives as long as the test. The reader remembers
 * what it has warned about, so the tests compare the collected warnings across several reads, not
 * only the returned settings.
 */
#include "tracing/practice/practice_settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

using namespace tracing::practice;

class PracticeSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the X's inside this buffer, so dir can be taken from it only after the
        // call.
        std::string pattern = (fs::temp_directory_path() / "practice_settings_XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    engine::SettingsStore storeWith(const std::string& text) {
        const std::string path = (dir / "settings.txt").string();
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the store opens the file.
        std::ofstream(path) << text;
        return engine::SettingsStore(path, [](std::string_view) {});
    }
    fs::path dir;
    std::vector<std::string> warnings;
    PracticeSettingsReader reader{[this](std::string_view w) { warnings.emplace_back(w); }};
};

TEST_F(PracticeSettingsTest, AbsentKeysAreTheDefaults) {
    const PracticeSettings s = reader.read(storeWith("ALPHABET_EASY=3\n"));
    EXPECT_FALSE(s.steps);
    EXPECT_EQ(s.tolerance, Tolerance::Normal);
    EXPECT_FALSE(s.leftHanded);
    EXPECT_TRUE(warnings.empty());
}

TEST_F(PracticeSettingsTest, ValuesInRangeAreRead) {
    const PracticeSettings s = reader.read(storeWith("LEFT_HANDED=1\nPRACTICE_STEPS=1\nPRACTICE_TOLERANCE=3\n"));
    EXPECT_TRUE(s.steps);
    EXPECT_EQ(s.tolerance, Tolerance::Strict);
    EXPECT_TRUE(s.leftHanded);
    EXPECT_EQ(s.checkOptions().tolerance, Tolerance::Strict);
    EXPECT_TRUE(s.checkOptions().leftHanded);
    EXPECT_EQ(reader.read(storeWith("PRACTICE_TOLERANCE=1\n")).tolerance, Tolerance::Loose);
    EXPECT_TRUE(warnings.empty());
}

TEST_F(PracticeSettingsTest, OutOfRangePlaysAsTheDefaultWithOneWarning) {
    engine::SettingsStore store = storeWith("LEFT_HANDED=2\nPRACTICE_STEPS=-1\nPRACTICE_TOLERANCE=0\n");
    // Three bad keys read three times would give nine warnings if the reader did not remember what
    // it had reported.
    for (int n = 0; n < 3; ++n) {
        const PracticeSettings s = reader.read(store);
        EXPECT_FALSE(s.steps);
        EXPECT_EQ(s.tolerance, Tolerance::Normal);
        EXPECT_FALSE(s.leftHanded);
    }
    ASSERT_EQ(warnings.size(), 3u) << "one for each key, however often it is read";
    // Tolerance comes last in the file but second here: warnings do not follow the order of the
    // file.
    EXPECT_EQ(warnings[1], "settings: PRACTICE_TOLERANCE=0 is out of range (1..3); playing with 2");
    store.setInt(kPracticeToleranceKey, 7);  // another bad value: said again
    EXPECT_EQ(reader.read(store).tolerance, Tolerance::Normal);
    EXPECT_EQ(warnings.size(), 4u);
    store.setInt(kPracticeToleranceKey, 3);
    EXPECT_EQ(reader.read(store).tolerance, Tolerance::Strict);
    EXPECT_EQ(warnings.size(), 4u);
}

}  // namespace
