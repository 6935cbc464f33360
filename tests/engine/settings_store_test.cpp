/*
 * Checks a store of integer settings kept as sorted key=value lines in one file. Each test gets
 * its own folder and opens stores on the same path, often a second one to see what really reached
 * the disk. A change is written at once through a temporary file beside the real one, and values
 * stay usable in memory when that write fails. Damaged, oversized or non-regular files must lead
 * to defaults and a warning, not to a crash or a hang. The last tests cover how the default path
 * is chosen from the environment.
 */
#include "engine/settings/settings_store.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;
using engine::SettingsStore;

namespace {

// A fresh folder per test, and a store factory that records its warnings.
class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "settings_test_XXXXXX").string();
        // mkdtemp replaces the X characters in place, so it needs the string's own writable
        // buffer, and pattern holds the real folder name only after the call.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        path = (dir / "settings.txt").string();
    }
    void TearDown() override {
        std::error_code ec;
        // One test takes away write permission; without this the folder's contents could not be
        // removed after a failure midway. The error_code overloads keep teardown from throwing.
        fs::permissions(dir, fs::perms::owner_all, ec);
        fs::remove_all(dir, ec);
    }

    // All stores opened in a test report into the same vector, so the counts checked below are
    // totals over every store opened since the last clear.
    SettingsStore open() {
        return SettingsStore(path, [this](std::string_view w) { warnings.emplace_back(w); });
    }
    // Binary mode writes CRLF, NUL and missing final newlines exactly as given, which the
    // damaged-file cases depend on.
    void writeFile(const std::string& name, const std::string& text) {
        std::ofstream(dir / name, std::ios::binary) << text;
    }
    std::string readFile(const std::string& name) {
        std::ifstream in(dir / name, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    fs::path dir;
    std::string path;
    std::vector<std::string> warnings;
};

TEST_F(SettingsStoreTest, ValuesSurviveIntoANewStore) {
    {
        // The inner scope ends this store's life before the next one opens, so the values checked
        // below can come only from the file.
        SettingsStore s = open();
        s.setInt("ALPHABET_EASY", 3);
        s.setInt("ALPHABET_EASY", 4);  // overwrite
        s.setInt("KEY_IS_MUSIC_ON", 0);
        s.setInt("low", INT_MIN);
        s.setInt("high", INT_MAX);
        s.setInt("gone", 7);
        s.deleteKey("gone");
        // Deleting a key that was never set is no error and gives no warning.
        s.deleteKey("never.there");
    }
    SettingsStore s = open();
    EXPECT_EQ(s.getInt("ALPHABET_EASY", 1), 4);
    EXPECT_EQ(s.getInt("KEY_IS_MUSIC_ON", 1), 0);
    EXPECT_EQ(s.getInt("low", 0), INT_MIN);
    EXPECT_EQ(s.getInt("high", 0), INT_MAX);
    EXPECT_FALSE(s.hasKey("gone"));
    // After a delete the caller's default is returned, not the old 7.
    EXPECT_EQ(s.getInt("gone", -5), -5);
    EXPECT_TRUE(s.hasKey("KEY_IS_MUSIC_ON"));
    EXPECT_TRUE(warnings.empty());
}

TEST_F(SettingsStoreTest, FileIsSortedKeyValueLines) {
    SettingsStore s = open();
    s.setInt("b.key", -2);
    s.setInt("A_KEY", 10);
    s.setInt("a-key", 0);
    // The order is by byte value, so the capital A comes before both small letters, whatever the
    // order of the calls. The store is still open here: each setInt has written the file by the
    // time it returns.
    EXPECT_EQ(readFile("settings.txt"), "A_KEY=10\na-key=0\nb.key=-2\n");
    // The temporary file has been renamed over the real one, so none is left.
    EXPECT_FALSE(fs::exists(dir / "settings.txt.tmp"));
}

TEST_F(SettingsStoreTest, FirstRunIsQuietAndWritesNothingUntilAChange) {
    SettingsStore s = open();
    EXPECT_EQ(s.getInt("ALPHABET_HARD", 1), 1);
    EXPECT_TRUE(warnings.empty());
    // Opening a store and reading a default must not create the file.
    EXPECT_FALSE(fs::exists(path));
}

// One damaged file and what should be left of it after loading.
struct CorruptCase {
    const char* name;
    std::string text;
    std::vector<std::pair<std::string, int>> kept;  // everything else reads as its default
    // Keys that appear in the text but must be absent after loading.
    std::vector<std::string> lost;
    // The line number the single warning must contain, counted from 1.
    int firstBadLine;                                // 0: the file is fine, no warning
};

const CorruptCase kCorrupt[] = {
    {"comments, blank lines, CRLF", "# mine\n\nA=1\r\nB=-2\n", {{"A", 1}, {"B", -2}}, {}, 0},
    {"garbage", std::string("\x7f" "ELF\0\0\x01\xff\n", 9), {}, {}, 1},
    {"one bad value among good lines", "A=1\nB=abc\nC=3\n", {{"A", 1}, {"C", 3}}, {"B"}, 2},
    {"too big for 32 bits", "A=2147483648\nB=2147483647\n", {{"B", INT_MAX}}, {"A"}, 1},
    {"too small for 32 bits", "A=-2147483649\n", {}, {"A"}, 1},
    {"spaces", "A= 1\nB =2\nC=3 \n", {}, {"A", "B", "C"}, 1},
    {"sign, hex, fraction, empty", "A=+1\nB=0x10\nC=1.5\nD=\n", {}, {"A", "B", "C", "D"}, 1},
    {"no '=' or no key", "A\n=5\n", {}, {"A"}, 1},
    {"bad key", "ok=1\nno key=2\n", {{"ok", 1}}, {}, 2},
    {"torn last line", "A=1\nB=12", {{"A", 1}}, {"B"}, 2},
    {"key given twice", "A=1\nB=2\nA=3\n", {{"B", 2}}, {"A"}, 3},
};

TEST_F(SettingsStoreTest, CorruptFileKeepsGoodLinesAndWarnsOnce) {
    for (const CorruptCase& c : kCorrupt) {
        SCOPED_TRACE(c.name);
        // The cases share one fixture, so warnings and file are reset in each round.
        warnings.clear();
        writeFile("settings.txt", c.text);
        SettingsStore s = open();
        // 99 is no value in the table, so a key that was wrongly dropped cannot pass by its
        // default.
        for (const auto& [key, value] : c.kept) EXPECT_EQ(s.getInt(key, 99), value) << key;
        for (const std::string& key : c.lost) EXPECT_FALSE(s.hasKey(key)) << key;
        if (c.firstBadLine == 0) {
            EXPECT_TRUE(warnings.empty());
            continue;
        }
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find(path), std::string::npos) << warnings[0];
        EXPECT_NE(warnings[0].find("line " + std::to_string(c.firstBadLine)), std::string::npos) << warnings[0];
    }
}

TEST_F(SettingsStoreTest, CorruptFileIsRewrittenCleanOnTheNextChange) {
    writeFile("settings.txt", "A=1\nB=oops\n");
    SettingsStore s = open();
    s.setInt("C", 3);
    // The bad line is not carried over: the file is written from the values held in memory.
    EXPECT_EQ(readFile("settings.txt"), "A=1\nC=3\n");
}

TEST_F(SettingsStoreTest, AFolderInPlaceOfTheFileGivesDefaultsAndOneWarning) {
    fs::create_directory(path);
    SettingsStore s = open();
    EXPECT_EQ(s.getInt("A", 5), 5);
    // This write cannot succeed with a folder at the path, yet the value must be readable
    // afterwards.
    s.setInt("A", 6);
    EXPECT_EQ(s.getInt("A", 5), 6) << "kept for this run";
    ASSERT_EQ(warnings.size(), 1u) << "said once, not at every write";
    EXPECT_NE(warnings[0].find("is not a regular file"), std::string::npos) << warnings[0];
    EXPECT_TRUE(fs::is_directory(path));
}

TEST_F(SettingsStoreTest, AFifoInPlaceOfTheFileNeitherBlocksNorIsWritten) {
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
#ifdef __EMSCRIPTEN__
    if (!fs::is_fifo(path)) GTEST_SKIP() << "needs a FIFO; wasm under node writes a plain file for mkfifo";
#endif
    SettingsStore s = open();  // a blocking open would never return: no writer comes
    s.setInt("A", 1);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("is not a regular file"), std::string::npos) << warnings[0];
    // Still a FIFO, so the store did not rename a new file over it either.
    EXPECT_TRUE(fs::is_fifo(path));
}

TEST_F(SettingsStoreTest, AnOversizedFileIsSetAsideWholeAndTheDefaultsUsed) {
    std::string big;
    // Grows just past the cap using valid lines, so size is the sole reason to reject the file.
    for (int i = 0; big.size() <= SettingsStore::kMaxFileBytes; ++i) big += "KEY_" + std::to_string(i) + "=1\n";
    writeFile("settings.txt", big);
    // Takes the first set-aside name, which forces the store on to .bad2.
    writeFile("settings.txt.bad", "an older one\n");
    {
        SettingsStore s = open();
        EXPECT_EQ(s.getInt("KEY_0", 9), 9);
        EXPECT_EQ(s.setAsideAs(), path + ".bad2");
        s.setInt("A", 2);
    }
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("set aside as \"" + path + ".bad2\""), std::string::npos) << warnings[0];
    EXPECT_EQ(readFile("settings.txt.bad2"), big) << "kept whole";
    EXPECT_EQ(readFile("settings.txt.bad"), "an older one\n") << "an earlier one is not replaced";
    // The new file starts empty apart from the change; nothing from the oversized one is merged
    // in.
    EXPECT_EQ(readFile("settings.txt"), "A=2\n");
    // Exactly at the cap is still a settings file.
    warnings.clear();
    // The comment line is the cap less 5 characters, and the newline plus "B=1" and its newline
    // add those 5, which lands exactly on the cap.
    writeFile("settings.txt", std::string(SettingsStore::kMaxFileBytes - 5, '#') + "\nB=1\n");
    ASSERT_EQ(fs::file_size(dir / "settings.txt"), SettingsStore::kMaxFileBytes);
    SettingsStore atCap = open();
    EXPECT_EQ(atCap.getInt("B", 0), 1);
    EXPECT_EQ(atCap.setAsideAs(), "");
    EXPECT_TRUE(warnings.empty()) << warnings[0];
}

TEST_F(SettingsStoreTest, InvalidKeysAreRefusedAndNeverWritten) {
    // An '=', a line break or a '#' in a key would change how the line reads back, so such keys
    // are refused at setInt.
    const std::string bad[] = {"", "two words", "a=b", "line\nbreak", "hash#", "caf\xc3\xa9", "slash/"};
    SettingsStore s = open();
    // A valid key goes in first, both to show the punctuation that is allowed and to give a file
    // whose contents the refused keys must not alter.
    s.setInt("good_key.v-2", 1);
    for (const std::string& key : bad) {
        SCOPED_TRACE(key);
        warnings.clear();
        s.setInt(key, 42);
        EXPECT_EQ(warnings.size(), 1u);
        EXPECT_FALSE(s.hasKey(key));
        EXPECT_EQ(s.getInt(key, 7), 7);
        // Deleting a refused key must also leave the file alone, as the final comparison shows.
        s.deleteKey(key);
    }
    EXPECT_EQ(readFile("settings.txt"), "good_key.v-2=1\n");
}

// A crash between writing the temp file and renaming it leaves a half-written temp file.
TEST_F(SettingsStoreTest, InterruptedWriteLeavesThePreviousValue) {
    // A temporary store: it writes the value and is gone at the end of the statement.
    open().setInt("ALPHABET_EASY", 5);
    // The leftover holds 9 for the same key, so reading it by mistake would show up as 9 instead
    // of 5.
    writeFile("settings.txt.tmp", "ALPHABET_EASY=9\nKEY_IS_MU");

    SettingsStore s = open();
    EXPECT_EQ(s.getInt("ALPHABET_EASY", 1), 5);
    EXPECT_TRUE(warnings.empty());

    s.setInt("KEY_IS_MUSIC_ON", 1);  // the next write replaces the leftover
    EXPECT_EQ(readFile("settings.txt"), "ALPHABET_EASY=5\nKEY_IS_MUSIC_ON=1\n");
    EXPECT_FALSE(fs::exists(dir / "settings.txt.tmp"));
}

// The temp file cannot be created (a folder sits in its place): the write fails cleanly.
TEST_F(SettingsStoreTest, FailedWriteKeepsTheOldFileAndCanBeRetried) {
    SettingsStore s = open();
    s.setInt("ALPHABET_EASY", 5);
    fs::create_directory(dir / "settings.txt.tmp");

    s.setInt("ALPHABET_EASY", 6);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("previous file is unchanged"), std::string::npos) << warnings[0];
    EXPECT_EQ(s.getInt("ALPHABET_EASY", 1), 6);       // this run goes on with the new value
    EXPECT_EQ(open().getInt("ALPHABET_EASY", 1), 5);  // the file still holds the old one

    fs::remove(dir / "settings.txt.tmp");
    // save() writes the values already in memory, so a failed write can be retried without setting
    // anything again.
    EXPECT_TRUE(s.save());
    EXPECT_EQ(open().getInt("ALPHABET_EASY", 1), 6);
}

TEST_F(SettingsStoreTest, UnwritableFolderKeepsTheOldFile) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    SettingsStore s = open();
    s.setInt("A", 1);
    // Read and execute still let the folder be entered and the old file be read, but no temporary
    // file can be created in it.
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
    s.setInt("A", 2);
    EXPECT_FALSE(s.save());
    fs::permissions(dir, fs::perms::owner_all);
    // One warning from setInt and one from save(): a failed write is reported each time, unlike a
    // path that is not a regular file, which is reported once.
    EXPECT_EQ(warnings.size(), 2u);
    EXPECT_EQ(open().getInt("A", 0), 1);
    EXPECT_FALSE(fs::exists(dir / "settings.txt.tmp"));
}

// Sets or clears an environment variable for one scope.
class EnvVar {
public:
    EnvVar(const char* name, const char* value) : name_(name) {
        // The old value is copied, because the pointer from getenv may no longer be valid after
        // setenv.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) ::setenv(name, value, 1);
        else ::unsetenv(name);
    }
    // An empty old_ means the variable was unset before, which differs from being set to an empty
    // string; each state is put back as it was. Nested instances unwind in reverse order.
    ~EnvVar() {
        if (old_) ::setenv(name_, old_->c_str(), 1);
        else ::unsetenv(name_);
    }
    // A copy would restore the variable a second time, at the end of its own scope.
    EnvVar(const EnvVar&) = delete;
    EnvVar& operator=(const EnvVar&) = delete;

private:
    // Just the pointer is kept, so the name must outlive the object; the callers pass literals.
    const char* name_;
    std::optional<std::string> old_;
};

TEST_F(SettingsStoreTest, DefaultPathFollowsXdgAndMakesTheFolder) {
    const std::string xdg = (dir / "xdg").string();
    const std::string home = (dir / "home").string();
    // HOME points into the test folder for the whole test, so the fallback path never reaches the
    // real home.
    EnvVar h("HOME", home.c_str());
    {
        EnvVar x("XDG_DATA_HOME", xdg.c_str());
        EXPECT_EQ(SettingsStore::defaultPath("chalkdots"), xdg + "/chalkdots/settings.txt");
        // defaultPath does more than compose a string: the folder exists once it returns.
        EXPECT_TRUE(fs::is_directory(xdg + "/chalkdots"));
    }
    const std::string underHome = home + "/.local/share/chalkdots/settings.txt";
    {
        EnvVar x("XDG_DATA_HOME", nullptr);
        EXPECT_EQ(SettingsStore::defaultPath("chalkdots"), underHome);
        EXPECT_TRUE(fs::is_directory(home + "/.local/share/chalkdots"));
    }
    {
        EnvVar x("XDG_DATA_HOME", "relative/dir");  // not absolute: ignored
        EXPECT_EQ(SettingsStore::defaultPath("chalkdots"), underHome);
    }
    // The path it gives works.
    SettingsStore(underHome).setInt("A", 1);
    EXPECT_EQ(SettingsStore(underHome).getInt("A", 0), 1);
}

// Without a usable HOME the home comes from the password database, else there is none; a
// relative HOME or XDG_DATA_HOME never puts the settings in the folder the game was
// started in.
TEST_F(SettingsStoreTest, DefaultPathIsNeverRelativeToTheStartingFolder) {
    // Where the password database has no entry either (wasm under node), no home is found.
    const struct passwd* account = ::getpwuid(::getuid());
    // The expected path is empty when the account has no entry or its home is not absolute.
    const std::string accountPath =
        account && account->pw_dir[0] == '/' ? std::string(account->pw_dir) + "/.local/share/chalkdots/settings.txt" : "";
    struct Case {
        const char* home;  // nullptr: unset
        const char* xdg;
    };
    // No case offers an absolute path in either variable, so all must give the same answer, taken
    // from the account.
    const Case cases[] = {
        {nullptr, nullptr}, {"", nullptr}, {"", ""}, {"relative/home", nullptr},
        {nullptr, "relative/data"}, {"", "relative/data"}, {".", "."},
    };
    for (const Case& c : cases) {
        EnvVar h("HOME", c.home);
        EnvVar x("XDG_DATA_HOME", c.xdg);
        EXPECT_EQ(SettingsStore::defaultPath("chalkdots"), accountPath)
            << "HOME=" << (c.home ? c.home : "(unset)") << " XDG_DATA_HOME=" << (c.xdg ? c.xdg : "(unset)");
    }
}

// Where no home is found the settings live in memory: they work for the run, nothing is
// written anywhere, and one warning says so.
TEST_F(SettingsStoreTest, NoPathKeepsTheSettingsForThisRunOnly) {
    const fs::path before = fs::current_path();
    // The working folder is moved into the empty test folder, so a stray relative write would be
    // caught by the is_empty check below.
    fs::current_path(dir);
    {
        SettingsStore s("", [this](std::string_view w) { warnings.emplace_back(w); });
        s.setInt("MUSIC", 0);
        s.setInt("ALPHABET_EASY", 4);
        s.deleteKey("MUSIC");
        EXPECT_EQ(s.getInt("ALPHABET_EASY", 1), 4);
        EXPECT_FALSE(s.hasKey("MUSIC"));
        // With no path there is nothing to save to, so save() reports failure although the values
        // are in use.
        EXPECT_FALSE(s.save());
    }
    // Moved back before teardown removes the folder, which would otherwise be the process's
    // current one.
    fs::current_path(before);
    EXPECT_TRUE(fs::is_empty(dir)) << "nothing written in the starting folder";
    // Two sets, a delete and a save still give one warning in total.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("kept for this run only"), std::string::npos) << warnings[0];
}

}  // namespace
