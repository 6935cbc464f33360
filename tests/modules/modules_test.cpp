// A game with one module more than ours (tests/modules/fixture, added by one row to the
// game's table): its scene comes after the game's own, whose names and indices stay;
// the menu gets its button in the next place of the layout (the grown-ups' small button
// takes none), and a tap opens its scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "modules/game.h"
#include "scenekit/content.h"
#include "tests/support/real_game.h"

namespace {

using ModuleTable = RealGame<>;

TEST_F(ModuleTable, TheNewModulesSceneFollowsTheGamesOwnWhoseIndicesStay) {
    const std::vector<std::string> expected = {"PreInitializing", "Initializing", "menu",           "Upper",
                                               "Lower",           "Numbers",      "AlphabetsModule", "GrownUps",
                                               "Sandbox"};
    ASSERT_EQ(engine.scenes().count(), static_cast<int>(expected.size()));
    for (int i = 0; i < engine.scenes().count(); ++i) EXPECT_EQ(engine.scenes().nameAt(i), expected[static_cast<std::size_t>(i)]) << i;

    std::vector<std::string> modules;
    for (const app::Module& m : modules::gameModules()) modules.push_back(m.name);
    EXPECT_EQ(modules, (std::vector<std::string>{"app", "tracing", "match", "grownups", "fixture"}));
}

TEST_F(ModuleTable, TheMenuLaysOutTheNewButtonNextAndItsTapOpensTheNewScene) {
    engine.screen() = {600, 800};  // upright: the view grows taller and shows a third row
    engine.startAt(0);
    ASSERT_TRUE(platform.runUntil([&] { return engine.activeSceneName() == "menu"; }, 1.0f));

    // Two columns, row after row, in the table's order.
    const struct { const char* button; engine::Vec2 position; } kLayout[] = {
        {"Btn_Upper", {-100, 35}},    {"Btn_Lower", {100, 35}},        {"Btn_Numbers", {-100, -95}},
        {"Btn_AlphabetsModule", {100, -95}}, {"Btn_Sandbox", {-100, -225}},
    };
    for (const auto& place : kLayout) {
        engine::GameObject* button = engine.world().find(place.button);
        ASSERT_NE(button, nullptr) << place.button;
        auto* element = button->GetComponent<engine::UIElement>();
        ASSERT_NE(element, nullptr) << place.button;
        EXPECT_EQ(element->anchoredPosition().x, place.position.x) << place.button;
        EXPECT_EQ(element->anchoredPosition().y, place.position.y) << place.button;
    }
    const std::vector<const engine::Sprite*> ahead = modules::menuPictures();
    EXPECT_NE(std::find(ahead.begin(), ahead.end(), &scenekit::picture("buttons/grid_cell")), ahead.end())
        << "the new button's picture is decoded with the menu's";

    tap("Btn_Sandbox");
    ASSERT_TRUE(platform.runUntil([&] { return engine.activeSceneName() == "Sandbox"; }, 1.0f));
    EXPECT_EQ(engine.activeSceneIndex(), 8);
    EXPECT_NE(engine.world().find("SandboxPicture"), nullptr);
}

}  // namespace
