// The start-up the desktop binary and the page share: a site without assets is said in
// the build's own words (or the index loader's), real assets give the game's scenes, and
// from then on a content fault is one line and exit 1.
#include "main/game_start.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/assets.h"
#include "engine/core/failure.h"
#include "engine/render/render_system.h"
#include "platform_fixture.h"

namespace {

struct Exited {
    int status;
};
[[noreturn]] void throwExit(int status) { throw Exited{status}; }

// One test, in this order: the asset registry only grows, so the empty folder goes first.
TEST(GameStart, WithoutAssetsSaysWhyWithThemBuildsTheScenesAndThenAFaultEndsTheRun) {
    ASSERT_TRUE(engine::assets().sprites().empty()) << "a fresh process: nothing registered yet";
    std::vector<std::string> reported, warnings;
    engine::setWarningSink([&](std::string_view line) { warnings.emplace_back(line); });
    auto report = [&](const std::string& line) { reported.push_back(line); };
    const auto empty = platform_test::scratchDir("game_start");

    EXPECT_EQ(chalkdots::startGame({empty.string(), report, "", throwExit}), nullptr);
    EXPECT_TRUE(reported.empty()) << "the loader's own warning is enough here";
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find(empty.string() + "/index.tsv"), std::string::npos) << warnings[0];

    EXPECT_EQ(chalkdots::startGame({empty.string(), report, "upload every file", throwExit}), nullptr);
    EXPECT_EQ(reported, std::vector<std::string>{"upload every file"});

    reported.clear();
    const std::unique_ptr<chalkdots::Game> game = chalkdots::startGame({CHALKDOTS_ASSET_DIR, report, "", throwExit});
    ASSERT_NE(game, nullptr);
    EXPECT_TRUE(reported.empty());
    EXPECT_GE(game->engine.scenes().indexOf("menu"), 0);
    EXPECT_NE(game->engine.service<engine::RenderSystem>(), nullptr) << "the standard systems are there";

    try {
        engine::fail("missing asset: pictures/menu/title.png");
        ADD_FAILURE() << "a fault returned";
    } catch (const Exited& e) {
        EXPECT_EQ(e.status, 1);
    }
    EXPECT_EQ(reported, std::vector<std::string>{"missing asset: pictures/menu/title.png"});

    engine::setFailureHandler(nullptr);
    engine::setWarningSink(nullptr);
    std::filesystem::remove_all(empty);
}

}  // namespace
