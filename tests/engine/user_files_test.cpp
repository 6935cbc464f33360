// Files handed to the user and taken back on the desktop: the documents folder, plain
// names only, and whole reads within a cap.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "engine/settings/user_files.h"

namespace {

namespace fs = std::filesystem;
using engine::UserFileChosen;

// Sets an environment variable, or unsets it for a null value, while the object lives, then puts
// back what was there. name_ keeps the caller's pointer, so the name must outlive the object; the
// tests pass literals. Copying is barred because two copies would each restore the variable.
class EnvVar {
public:
    EnvVar(const char* name, const char* value) : name_(name) {
        // The old value is copied into a string before setenv runs, as the pointer from getenv may
        // not survive a change to the environment.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) ::setenv(name, value, 1);
        else ::unsetenv(name);
    }
    ~EnvVar() {
        if (old_) ::setenv(name_, old_->c_str(), 1);
        else ::unsetenv(name_);
    }
    EnvVar(const EnvVar&) = delete;
    EnvVar& operator=(const EnvVar&) = delete;

private:
    const char* name_;
    // Empty means the variable was not set at all, which the destructor restores with unsetenv; a
    // variable set to "" is kept apart from that.
    std::optional<std::string> old_;
};

class UserFiles : public ::testing::Test {
protected:
    UserFiles() {
        // mkdtemp writes the folder's real name over the X's, so this must be a writable array and
        // not a pointer to a literal.
        char pattern[] = "/tmp/user_filesXXXXXX";
        dir = mkdtemp(pattern);
    }
    ~UserFiles() override { fs::remove_all(dir); }
    static std::string read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    fs::path dir;
};

TEST_F(UserFiles, DocumentsFolderIsXdgsThenDocumentsThenHome) {
    const fs::path home = dir / "home", docs = dir / "docs";
    fs::create_directories(home);
    fs::create_directories(docs);
    EnvVar h("HOME", home.c_str());
    {
        EnvVar x("XDG_DOCUMENTS_DIR", docs.c_str());
        EXPECT_EQ(engine::documentsFolder(), docs.string());
    }
    struct Case {
        const char* xdg;
        const char* why;
    };
    // Case holds bare pointers, so this string needs a name and a life longer than the loop.
    const std::string missing = (dir / "nowhere").string();
    for (const Case& c : {Case{nullptr, "unset"}, Case{"docs", "relative: ignored"}, Case{missing.c_str(), "missing"}}) {
        EnvVar x("XDG_DOCUMENTS_DIR", c.xdg);
        EXPECT_EQ(engine::documentsFolder(), home.string()) << c.why << ": no ~/Documents, so the home";
        fs::create_directories(home / "Documents");
        EXPECT_EQ(engine::documentsFolder(), (home / "Documents").string()) << c.why;
        // Removed again so that the next case also starts without a Documents folder and tests the
        // fall back to the home first.
        fs::remove(home / "Documents");
    }
}

TEST_F(UserFiles, SavedFileIsWrittenWholeAndReadBack) {
    // The length is given because the text holds a zero byte: built from the literal alone, the
    // string would stop after "{" and lose two of its three bytes.
    const engine::UserFileOutcome out = engine::saveUserFileIn(dir.string(), "keep.json", std::string("{\0}", 3));
    ASSERT_TRUE(out.ok) << out.message;
    EXPECT_NE(out.message.find((dir / "keep.json").string()), std::string::npos) << "says where it went: " << out.message;
    EXPECT_EQ(read(dir / "keep.json"), std::string("{\0}", 3));
    EXPECT_TRUE(engine::saveUserFileIn(dir.string(), "keep.json", "again").ok) << "an older file is replaced";

    const UserFileChosen back = engine::readUserFileIn(dir.string(), "keep.json", 100);
    EXPECT_EQ(back.result, UserFileChosen::Result::Chosen);
    EXPECT_EQ(back.bytes, "again");
}

TEST_F(UserFiles, WhatCannotBeSavedOrReadSaysWhyAndWritesNothing) {
    // Names come from the game, but nothing may turn one into a path elsewhere.
    for (const char* name : {"", ".", "..", "../up.json", "a/b.json", "a\\b.json", ".hidden", "line\nbreak.json", "c:x"}) {
        // The folder "in" is never made, so the message must blame the name and not the folder. A
        // "../up.json" that got through would aim at dir itself, where the emptiness check below
        // looks.
        const engine::UserFileOutcome out = engine::saveUserFileIn((dir / "in").string(), name, "x");
        EXPECT_FALSE(out.ok) << name;
        EXPECT_NE(out.message.find("plain file name"), std::string::npos) << out.message;
        EXPECT_EQ(engine::readUserFileIn(dir.string(), name, 100).result, UserFileChosen::Result::Failed) << name;
    }
    EXPECT_FALSE(engine::isPlainFileName(std::string(101, 'a')));
    EXPECT_TRUE(engine::isPlainFileName("chalkdots-progress.json"));
    // Has to come before big.json is written into the same folder.
    EXPECT_TRUE(fs::is_empty(dir)) << "nothing was written anywhere";

    const engine::UserFileOutcome noFolder = engine::saveUserFileIn((dir / "gone").string(), "keep.json", "x");
    EXPECT_FALSE(noFolder.ok);
    EXPECT_NE(noFolder.message.find("cannot write"), std::string::npos) << noFolder.message;
    EXPECT_FALSE(engine::saveUserFileIn("", "keep.json", "x").ok) << "no home, no documents folder";

    // One byte over the cap of 100 used below. The temporary stream closes at the end of this
    // statement, so the file is complete before it is read.
    std::ofstream(dir / "big.json") << std::string(101, 'x');
    struct Case {
        const char* name;
        const char* says;
    };
    for (const Case& c : {Case{"big.json", "larger than 100 bytes"}, Case{"missing.json", "missing.json"}}) {
        const UserFileChosen r = engine::readUserFileIn(dir.string(), c.name, 100);
        EXPECT_EQ(r.result, UserFileChosen::Result::Failed) << c.name;
        EXPECT_TRUE(r.bytes.empty()) << c.name;
        EXPECT_NE(r.message.find(c.says), std::string::npos) << r.message;
    }
}

}  // namespace
