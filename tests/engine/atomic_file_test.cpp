/*
 * Checks that a file is replaced as a whole or left alone, and that a damaged file is moved aside
 * under a free name. Each test works in its own temporary folder, which is removed afterwards. The
 * last test kills a writing process at random moments and reads what is left.
 */
#include "engine/settings/atomic_file.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class AtomicFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "atomic_file_test_XXXXXX").string();
        // mkdtemp writes the final name over the six X characters, so it needs the string's own
        // buffer, and the folder is taken from it afterwards.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        path = (dir / "kept.json").string();
    }
    void TearDown() override {
        // With an error code the clean-up reports no failure by throwing.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    std::string read(const std::string& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    fs::path dir;
    std::string path;
};

TEST_F(AtomicFileTest, ReplacesTheFileAndLeavesNoTemp) {
    std::string problem = "old";
    std::ofstream(path + ".tmp") << "a leftover of a crash";
    ASSERT_TRUE(engine::writeFileAtomically(path, "one", problem));
    // Success clears an earlier message.
    EXPECT_EQ(problem, "");
    ASSERT_TRUE(engine::writeFileAtomically(path, "two", problem));
    EXPECT_EQ(read(path), "two");
    EXPECT_FALSE(fs::exists(path + ".tmp"));
}

TEST_F(AtomicFileTest, AFailedWriteSaysWhyAndTouchesNothing) {
    std::string problem;
    const std::string nowhere = (dir / "no-such-folder" / "kept.json").string();
    EXPECT_FALSE(engine::writeFileAtomically(nowhere, "text", problem));
    EXPECT_NE(problem.find("create \"" + nowhere + ".tmp\""), std::string::npos) << problem;
    // The target is a folder: the rename fails, the folder stays, the temp file goes.
    fs::create_directory(dir / "folder");
    fs::create_directory(dir / "folder" / "inside");
    const std::string folder = (dir / "folder").string();
    EXPECT_FALSE(engine::writeFileAtomically(folder, "text", problem));
    EXPECT_NE(problem.find("replace"), std::string::npos) << problem;
    EXPECT_TRUE(fs::is_directory(dir / "folder" / "inside"));
    EXPECT_FALSE(fs::exists(folder + ".tmp"));
}

TEST_F(AtomicFileTest, SetAsideTakesTheFirstFreeName) {
    std::ofstream(path) << "damaged";
    std::ofstream(path + ".bad") << "an older one";
    // ".bad" is taken, so the next name tried is ".bad2" and the older copy survives.
    EXPECT_EQ(engine::setAside(path), path + ".bad2");
    EXPECT_FALSE(fs::exists(path));
    EXPECT_EQ(read(path + ".bad"), "an older one");
    EXPECT_EQ(read(path + ".bad2"), "damaged");
    EXPECT_EQ(engine::setAside(path), "") << "nothing there to move";
}

// A writer killed at random moments, over and over: the file is always one whole version.
TEST_F(AtomicFileTest, AKillAtAnyMomentLeavesTheOldOrTheNewFile) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "no processes to kill in the browser build";
#else
    // The two texts differ in both letter and length, so a cut or mixed file equals neither.
    const std::string a(200000, 'a'), b(300000, 'b');
    std::string problem;
    ASSERT_TRUE(engine::writeFileAtomically(path, a, problem));
    // The fixed seed repeats the same delays on every run, though the moment of the kill still
    // depends on scheduling.
    std::mt19937 rng(5);
    for (int round = 0; round < 20; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            std::string p;
            // The child never leaves this loop, so it cannot run on into the rest of the test. It
            // starts with b, then alternates.
            for (int n = 0;; ++n) engine::writeFileAtomically(path, n % 2 ? a : b, p);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 30000)(rng)));
        ::kill(child, SIGKILL);
        // Waiting for the child to end makes sure that no writer is active when the file is read.
        int status = 0;
        ::waitpid(child, &status, 0);
        const std::string now = read(path);
        ASSERT_TRUE(now == a || now == b) << "round " << round << ": " << now.size() << " bytes";
    }
#endif
}

}  // namespace
