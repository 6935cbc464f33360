// Keeping and moving a device's settings and progress as one file: what an export holds,
// an import replacing both or nothing, and every kind of wrong file refused with why.
#include "grownups/keep_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;
namespace practice = tracing::practice;

// Reads the bytes unchanged, so files can be compared exactly. A file that is not there reads as
// empty text, so a test that must tell the two apart asks fs::exists.
std::string read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}
// Replaces whatever the file held. The temporary stream closes at the end of the statement, so the
// text is on disk before the next line reads it.
void write(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

// The folders "from" and "to" stand for two devices, each with its settings.txt and a
// progress.json beside it. Export and import are given only the settings path and find the
// progress next to it, so the two names must stay as they are here.
class KeepFile : public ::testing::Test {
protected:
    KeepFile() {
        char pattern[] = "/tmp/keep_fileXXXXXX";
        dir = mkdtemp(pattern);
        fs::create_directories(dir / "from");
        fs::create_directories(dir / "to");
    }
    ~KeepFile() override { fs::remove_all(dir); }
    std::string settingsIn(const char* device) const { return (dir / device / "settings.txt").string(); }
    std::string progressIn(const char* device) const { return (dir / device / "progress.json").string(); }

    // A device with two settings and one child's try at A, its ink included.
    void fillFrom() {
        // Both stores live only inside this function. The tests that follow work from what reached
        // the disk, not from a store still open.
        engine::SettingsStore s(settingsIn("from"));
        s.setInt("KEY_IS_MUSIC_ON", 0);
        s.setInt("PRACTICE_STEPS", 1);
        practice::ProgressStore p(progressIn("from"));
        p.recordStep(Category::UPPER, 0, 1, true);
        practice::Verdict v;
        v.faults = {{practice::FaultKind::Direction, 3}};
        p.recordTry(Category::UPPER, 0, v, {{{0, 3, 0}, {-1, 1, 0.2f}, {-2, -1, 0.4f}}});
    }

    fs::path dir;
};

TEST_F(KeepFile, AnExportMovesTheSettingsAndProgressWholeToAnotherDevice) {
    fillFrom();
    std::string why;
    ASSERT_TRUE(grownups::exportKeepFile(settingsIn("from"), (dir / "keep.json").string(), why)) << why;
    // Neither key is in the export, so an import that merged instead of replacing would leave them
    // behind and fail the exact comparison below.
    write(settingsIn("to"), "ALPHABET_EASY=4\nVOICE=0\n");  // the other device's own, all replaced
    ASSERT_TRUE(grownups::importKeepFile(settingsIn("to"), (dir / "keep.json").string(), why)) << why;
    EXPECT_EQ(read(settingsIn("to")), "KEY_IS_MUSIC_ON=0\nPRACTICE_STEPS=1\n");
    practice::ProgressStore moved(progressIn("to"));
    practice::ProgressStore original(progressIn("from"));
    // Both books are loaded afresh from their files, so this compares what was written on each
    // side.
    EXPECT_EQ(moved.book(), original.book());
    const practice::CharacterProgress* a = moved.character(Category::UPPER, 0);
    // These two are ASSERTs because the lines after them dereference the pointer and take the
    // first try.
    ASSERT_NE(a, nullptr);
    ASSERT_EQ(a->last.size(), 1u);
    EXPECT_FALSE(a->last[0].strokes.empty()) << "the handwriting travels with it";

    // A device that never saved anything exports an empty keepsake, which imports as one.
    fs::create_directories(dir / "fresh");
    // The "fresh" folder holds neither file, and the export still succeeds. Its import goes onto
    // the device filled above, so settings and progress must both end up empty.
    ASSERT_TRUE(grownups::exportKeepFile((dir / "fresh" / "settings.txt").string(), (dir / "empty.json").string(), why)) << why;
    ASSERT_TRUE(grownups::importKeepFile(settingsIn("to"), (dir / "empty.json").string(), why)) << why;
    EXPECT_EQ(read(settingsIn("to")), "");
    EXPECT_EQ(practice::ProgressStore(progressIn("to")).book(), practice::ProgressBook{});
}

TEST_F(KeepFile, AWrongOrDamagedFileChangesNothingAndSaysWhy) {
    fillFrom();
    std::string why;
    ASSERT_TRUE(grownups::exportKeepFile(settingsIn("from"), (dir / "keep.json").string(), why)) << why;
    const std::string good = read(dir / "keep.json");
    // Makes a damaged copy of the good export by changing the first match. Text that is not found
    // fails the test, so a change in the export's format cannot leave a case quietly trying an
    // undamaged file.
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        const std::size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? text : text.replace(at, from.size(), to);
    };
    // Each row spoils one thing, and reason is a piece of the message expected for it. The
    // progress sits in the export as JSON inside a string, which is why the "char" pattern carries
    // backslashes. That row stays valid JSON but names a character "AA", and the whole import is
    // refused for it. 99999999999 is more than a 32-bit int can hold.
    const struct {
        const char* what;
        std::string text;
        const char* reason;
    } kCases[] = {
        {"empty", "", "not JSON"},
        {"cut short", good.substr(0, good.size() / 2), "not JSON"},
        {"another file", "{\"format\":\"chalkdots-progress\",\"version\":1}", "not a Chalkdots export"},
        {"not an object", "[1,2]", "not a Chalkdots export"},
        {"newer", replaced("\"version\":1,\"settings\"", "\"version\":2,\"settings\""), "newer Chalkdots"},
        {"no version", replaced("\"version\":1,", ""), "version"},
        {"bad key", replaced("\"KEY_IS_MUSIC_ON\"", "\"KEY IS=MUSIC\""), "bad setting name"},
        {"fraction", replaced("\"KEY_IS_MUSIC_ON\":0", "\"KEY_IS_MUSIC_ON\":0.5"), "bad value"},
        {"too big a value", replaced("\"KEY_IS_MUSIC_ON\":0", "\"KEY_IS_MUSIC_ON\":99999999999"), "bad value"},
        {"twice", replaced("\"KEY_IS_MUSIC_ON\":0", "\"KEY_IS_MUSIC_ON\":0,\"KEY_IS_MUSIC_ON\":1"), "twice"},
        {"no progress", replaced(",\"progress\":", ",\"other\":"), "no progress"},
        {"damaged progress", replaced("chalkdots-progress", "something-else"), "progress in the file is damaged"},
        {"progress partly bad", replaced("\\\"char\\\":\\\"A\\\"", "\\\"char\\\":\\\"AA\\\""), "progress in the file is damaged"},
    };
    const std::string settingsBefore = "VOICE=0\n", progressBefore = read(progressIn("from"));
    for (const auto& c : kCases) {
        // Both files are written again for each case, so one case that changed something cannot
        // spoil the next.
        write(settingsIn("to"), settingsBefore);
        write(progressIn("to"), progressBefore);
        write(dir / "wrong.json", c.text);
        std::string reason;
        EXPECT_FALSE(grownups::importKeepFile(settingsIn("to"), (dir / "wrong.json").string(), reason)) << c.what;
        // The message must hold the particular reason and also the promise that nothing was
        // changed; the two reads below check that promise.
        EXPECT_NE(reason.find(c.reason), std::string::npos) << c.what << ": " << reason;
        EXPECT_NE(reason.find("nothing was changed"), std::string::npos) << c.what << ": " << reason;
        EXPECT_EQ(read(settingsIn("to")), settingsBefore) << c.what;
        EXPECT_EQ(read(progressIn("to")), progressBefore) << c.what;
    }
    std::string missing;
    // A file that is not there gets its own reason, apart from the "not JSON" given for an empty
    // one.
    EXPECT_FALSE(grownups::importKeepFile(settingsIn("to"), (dir / "absent.json").string(), missing));
    EXPECT_NE(missing.find("cannot read"), std::string::npos) << missing;
}

// Should the progress not be written, the settings go back as they were: never one
// replaced without the other.
TEST_F(KeepFile, AnImportWhoseProgressCannotBeWrittenPutsTheSettingsBack) {
    fillFrom();
    std::string why;
    ASSERT_TRUE(grownups::exportKeepFile(settingsIn("from"), (dir / "keep.json").string(), why)) << why;
    write(settingsIn("to"), "VOICE=0\n");
    // This makes progress.json itself a folder with something in it, so a file can neither be
    // opened nor renamed onto that path. The export is sound, so the import gets as far as writing
    // and fails at the progress.
    fs::create_directories(progressIn("to") + "/blocked");  // a folder where the file would go
    EXPECT_FALSE(grownups::importKeepFile(settingsIn("to"), (dir / "keep.json").string(), why));
    EXPECT_NE(why.find("settings were put back"), std::string::npos) << why;
    EXPECT_EQ(read(settingsIn("to")), "VOICE=0\n");

    // A device without a settings file is left without one.
    fs::remove(settingsIn("to"));
    EXPECT_FALSE(grownups::importKeepFile(settingsIn("to"), (dir / "keep.json").string(), why));
    // Putting back has to tell "no file" from "an empty file": writing back empty text would leave
    // a file that was not there before. read() gives the same answer for both, hence fs::exists.
    EXPECT_FALSE(fs::exists(settingsIn("to"))) << "the file's settings were kept without its progress";
}

TEST_F(KeepFile, ALiveImportReplacesBothStoresAndTellsEachChangedSetting) {
    fillFrom();
    std::string why;
    ASSERT_TRUE(grownups::exportKeepFile(settingsIn("from"), (dir / "keep.json").string(), why)) << why;
    grownups::Keepsake keep;
    // Reading is a step of its own: it turns the text into a Keepsake and touches no store, so a
    // bad file is refused before anything live is changed.
    ASSERT_TRUE(grownups::readKeepFile(read(dir / "keep.json"), keep, why)) << why;

    engine::SettingsStore settings(settingsIn("to"));
    // The music already has the value the export holds, and VOICE is not in the export: one
    // setting that should not be told as changed and one that should disappear.
    settings.setInt("KEY_IS_MUSIC_ON", 0);
    settings.setInt("VOICE", 0);
    std::vector<std::string> told;
    // The listener is set after the two writes above, so it hears only what the import does.
    settings.setChangeListener([&](std::string_view key, int) { told.emplace_back(key); });
    practice::ProgressStore progress(progressIn("to"));
    ASSERT_TRUE(grownups::importInto(settings, progress, keep, why)) << why;
    // PRACTICE_STEPS goes from absent to 1 and is told. The music goes from 0 to 0 and is not, nor
    // is the key that was dropped.
    EXPECT_EQ(told, std::vector<std::string>{"PRACTICE_STEPS"}) << "the music was off already";
    EXPECT_FALSE(settings.hasKey("VOICE")) << "replaced whole";
    EXPECT_EQ(progress.book(), keep.progress);
    // A second store on the same path shows what is on disk; the line above sees only the live
    // store's memory.
    EXPECT_EQ(practice::ProgressStore(progressIn("to")).book(), keep.progress) << "written";
}

}  // namespace
