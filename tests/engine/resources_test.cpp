/*
 * Exercises two lookups that go by key: builder functions registered with the resource store,
 * which make a new object tree per request, and asset entries read from a tab-separated index. The
 * index tests write a file into a folder of their own, load it, then check both the global asset
 * store and the warnings caught by a sink. The parser is also called directly on strings, with no
 * folder involved. Keys carry a prefix per test, such as ixclean or ixbad, so a lookup cannot be
 * satisfied by another test's entries.
 */
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/core/asset_index.h"
#include "engine/core/assets.h"
#include "engine/core/resources.h"
#include "engine_fixture.h"

using namespace testing_support;
using engine::GameObject;
using engine::Vec3;

namespace {

// Notes where its object stands when it wakes.
class Sparkle : public engine::Behaviour {
public:
    // The cast to int makes the journal text exact: 3.0f is logged as "awake at x=3", not
    // "3.000000".
    void Awake() override { journal().add("awake at x=" + std::to_string(static_cast<int>(gameObject().position().x))); }
};

// Builds into the world it is given and returns the root, which is the object that instantiate
// then places and renames.
GameObject& buildSparkles(engine::World& w) {
    auto& root = w.createObject("sparkles");
    root.AddComponent<Sparkle>();
    // The child lets the test see that the whole tree is made, not just the root.
    w.createObject("glow", &root);
    return root;
}

TEST_F(EngineTest, ResourcesMakeAFreshPlacedCopyOnEveryRequest) {
    engine::resources().add("sparkles", buildSparkles);
    GameObject& a = engine::resources().instantiate("sparkles", world(), {3, 0, 0}, engine::Quat::euler(0, 0, 90));
    GameObject& b = engine::resources().instantiate("sparkles", world(), {-2, 0, 0}, engine::Quat::identity());
    EXPECT_NE(&a, &b);
    EXPECT_EQ(a.name(), "sparkles(Clone)");
    EXPECT_EQ(a.children().size(), 1u);
    // The angle comes back by way of a quaternion, hence a tolerance rather than an exact match.
    EXPECT_NEAR(a.eulerAngles().z, 90, 1e-3f);
    // These lines prove the order of work: the position is set before Awake runs. Were the objects
    // woken first, the log would not show 3 and -2.
    EXPECT_EQ(journal().lines, (std::vector<std::string>{"awake at x=3", "awake at x=-2"}));
    EXPECT_TRUE(engine::resources().has("sparkles"));
    // One letter short of the registered key: an unknown key throws instead of returning some
    // empty object.
    EXPECT_THROW(engine::resources().instantiate("sparkle", world(), {}, {}), engine::ProgrammingError);
}

// An index file in a fresh folder; the loader's warnings are collected.
class AssetIndexTest : public ::testing::Test {
protected:
    // The test's own name goes into the folder name, so tests of this fixture running at the same
    // time do not share an index file.
    AssetIndexTest() {
        dir = std::filesystem::temp_directory_path() /
              ("chalkdots-index-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::create_directories(dir);
        engine::setWarningSink([this](std::string_view l) { warnings.emplace_back(l); });
    }
    ~AssetIndexTest() override {
        // The sink's lambda holds this fixture's address, so it has to be taken out before the
        // fixture is gone; a later warning would otherwise write into a dead vector.
        engine::setWarningSink(nullptr);
        std::filesystem::remove_all(dir);
    }
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // loader opens the file.
    void write(const std::string& text) { std::ofstream(dir / "index.tsv") << text; }

    std::filesystem::path dir;
    std::vector<std::string> warnings;
};

TEST_F(AssetIndexTest, ACleanIndexFillsTheStoreByKey) {
    // A header comment, one line ending in CRLF and a blank last line are mixed in; none of them
    // may cause a warning.
    write("# kind\tpath\tname\twidth\theight\tseconds\n"
          "picture\tpictures/ixclean/phonics/apple.png\tapple\t256\t128\t0\n"
          "sound\tsounds/ixclean/voices/apple.wav\tapple\t0\t0\t0.75\r\n"
          "music\tmusic/ixclean_theme.ogg\tixclean_theme\t0\t0\t24.000000\n"
          "font\tfonts/IxClean-Bold.ttf\tIxClean-Bold\t0\t0\t0\n"
          "data\tdata/ixclean.tsv\tixclean\t0\t0\t0\n"
          "\n");
    EXPECT_TRUE(engine::loadAssetIndex(dir.string()));
    EXPECT_TRUE(warnings.empty());
    // The key is the path without its kind folder and extension:
    // pictures/ixclean/phonics/apple.png becomes ixclean/phonics/apple.
    const engine::Sprite* apple = engine::assets().sprite("ixclean/phonics/apple");
    ASSERT_NE(apple, nullptr);
    EXPECT_EQ(apple->name, "apple");
    EXPECT_EQ(apple->file, "pictures/ixclean/phonics/apple.png");
    EXPECT_EQ(apple->width, 256);
    EXPECT_EQ(apple->height, 128);
    const engine::AudioClip* voice = engine::assets().clip("ixclean/voices/apple");
    ASSERT_NE(voice, nullptr);
    EXPECT_EQ(voice->name, "apple");
    // This is the CRLF line, so an exact 0.75 also shows that the carriage return is not taken as
    // part of the number.
    EXPECT_FLOAT_EQ(voice->length, 0.75f);
    const engine::AudioClip* theme = engine::assets().clip("ixclean_theme");
    ASSERT_NE(theme, nullptr);
    EXPECT_FLOAT_EQ(theme->length, 24);
    // Fonts and data files are found by kind and key together, through the index itself. The
    // ASSERT guards the dereference that follows.
    ASSERT_NE(engine::indexedFile("font", "IxClean-Bold"), nullptr);
    EXPECT_EQ(engine::indexedFile("font", "IxClean-Bold")->file, "fonts/IxClean-Bold.ttf");
    ASSERT_NE(engine::indexedFile("data", "ixclean"), nullptr);
}

// An index that is no readable file (none, a folder, a FIFO that would block the start)
// is not read: one warning that says why, and nothing is known.
TEST_F(AssetIndexTest, AnIndexThatIsNoFileIsSaidAndNotWaitedFor) {
    const std::filesystem::path index = dir / "index.tsv";
    // Each pair holds the reason expected in the warning and a step that puts the matching thing,
    // or nothing, at the index path.
    const std::vector<std::pair<std::string, std::function<void()>>> cases = {
        {"no such file", [] {}},
        {"not a regular file", [&] { std::filesystem::create_directory(index); }},
#ifndef __EMSCRIPTEN__  // node's file system under wasm makes no FIFOs
        {"not a regular file", [&] { ASSERT_EQ(::mkfifo(index.c_str(), 0600), 0); }},
#endif
    };
    for (const auto& [why, make] : cases) {
        // Clears what the previous case left; mkfifo would fail with the folder still in place.
        std::filesystem::remove_all(index);
        make();
        warnings.clear();
        EXPECT_FALSE(engine::loadAssetIndex(dir.string())) << why;
        ASSERT_EQ(warnings.size(), 1u) << why;
        EXPECT_NE(warnings[0].find("cannot read the asset index (" + why), std::string::npos) << warnings[0];
    }
}

TEST_F(AssetIndexTest, BadLinesAreNamedAndSkippedWhileTheRestLoads) {
    write("# kind\tpath\tname\twidth\theight\tseconds\n"            // 1
          "picture\tpictures/ixbad/good.png\tgood\t10\t20\t0\n"      // 2
          "picture\tpictures/ixbad/short.png\tshort\t10\n"           // 3: too few columns
          "texture\tpictures/ixbad/odd.png\todd\t1\t1\t0\n"          // 4: unknown kind
          "picture\tpictures/ixbad/wide.png\twide\tten\t20\t0\n"     // 5: not a number
          "sound\tsounds/ixbad/neg.wav\tneg\t0\t0\t-1\n"             // 6: negative length
          "sound\tpictures/ixbad/lost.wav\tlost\t0\t0\t1\n"          // 7: a sound outside sounds/
          "picture\t../ixbad/escape.png\tescape\t1\t1\t0\n"          // 8: outside the folder
          "sound\tsounds/ixbad/tick.wav\tTick\t0\t0\t0.1\n"          // 9: name differs: kept under the stem
          "sound\tsounds/ixbad/last.wav\tlast\t0\t0\t0.2\n");        // 10
    // A single bad line turns the result false, although the good lines are still loaded.
    EXPECT_FALSE(engine::loadAssetIndex(dir.string()));
    const std::string file = (dir / "index.tsv").string();
    ASSERT_EQ(warnings.size(), 7u);
    const int lines[] = {3, 4, 5, 6, 7, 8, 9};
    // Searching backwards from position 0 can match only at the start, so this checks that the
    // warning begins with "file:line: ".
    for (std::size_t i = 0; i < warnings.size(); ++i)
        EXPECT_EQ(warnings[i].rfind(file + ":" + std::to_string(lines[i]) + ": ", 0), 0u) << warnings[i];
    EXPECT_NE(engine::assets().sprite("ixbad/good"), nullptr);
    EXPECT_EQ(engine::assets().sprite("ixbad/wide"), nullptr);
    EXPECT_EQ(engine::assets().clip("ixbad/neg"), nullptr);
    ASSERT_NE(engine::assets().clip("ixbad/tick"), nullptr);
    // The name column says Tick, but the file stem wins.
    EXPECT_EQ(engine::assets().clip("ixbad/tick")->name, "tick");
    EXPECT_NE(engine::assets().clip("ixbad/last"), nullptr);
}

TEST(AssetIndexParse, SizesAndPathsFromOutsideAreBounded) {
    using namespace std::string_literals;
    struct Case { std::string line; std::string why; };
    // The s suffix keeps the bytes after an embedded NUL. Without it the string would end at the
    // NUL, and the case would test a shorter line that fails for another reason.
    const Case cases[] = {
        {"picture\tpictures/a.png\ta\t16385\t10\t0", "at most 16384"},   // once 10^6: a 3 TB texture
        {"picture\tpictures/a.png\ta\t16\t1000000\t0", "at most 16384"},
        {"picture\tpictures/a.png\ta\t16\0" "99\t16\t0"s, "whole pixels"},  // not 16, silently
        {"sound\tsounds/a.wav\ta\t0\t0\t1\0" "e9"s, "seconds"},
        {"sound\tsounds/a\x1b.wav\ta\x1b\t0\t0\t1", "not a path inside the assets folder"},
        {"picture\tpictures/a\0.png\ta\t1\t1\t0"s, "not a path inside the assets folder"},
    };
    for (const Case& c : cases) {
        // The second argument is the name that warnings start with, so no file needs to exist; the
        // one line given is reported as index.tsv:1.
        engine::AssetIndexParse p = engine::parseAssetIndex(c.line + "\n", "index.tsv");
        EXPECT_TRUE(p.entries.empty()) << c.why;
        ASSERT_EQ(p.warnings.size(), 1u) << c.why;
        EXPECT_NE(p.warnings[0].find(c.why), std::string::npos) << p.warnings[0];
        EXPECT_EQ(p.warnings[0].rfind("index.tsv:1: ", 0), 0u) << p.warnings[0];
    }
    // 16384 passes here while 16385 is refused above, which pins the limit as inclusive.
    engine::AssetIndexParse edge = engine::parseAssetIndex("picture\tpictures/b.png\tb\t16384\t1\t0", "index.tsv");
    ASSERT_EQ(edge.entries.size(), 1u) << "the cap itself, and a last line without its newline";
    EXPECT_EQ(edge.entries[0].key, "b");
    EXPECT_EQ(edge.entries[0].width, 16384);
}

TEST_F(AssetIndexTest, AMissingIndexIsOneWarningNamingTheFile) {
    EXPECT_FALSE(engine::loadAssetIndex((dir / "nowhere").string()));
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find((dir / "nowhere" / "index.tsv").string()), std::string::npos) << warnings[0];
}

}  // namespace
