// The real game, headless: launch to the menu on the real content, every scene builds
// from the assets it names, a letter traced on the real scene, and the pictures and
// navigation never leaving tracing paused.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

#include "app/grown_up_gate.h"
#include "app/menu_controller.h"
#include "catalogue/data_feed.h"
#include "engine/core/platform_services.h"
#include "engine/render/sprite_renderer.h"
#include "modules/game.h"
#include "scenekit/content.h"
#include "scenekit/phonic_list.h"
#include "tests/support/real_game.h"

namespace {

using GameTest = RealGame<>;

TEST_F(GameTest, LaunchReachesTheMenuOnTheRealContentAndItsButtonsWork) {
    engine.startAt(0);
    ASSERT_TRUE(platform.runUntil([&] { return engine.activeSceneName() == "menu"; }, 1.0f));
    EXPECT_NEAR(engine.clock().time, 0.2 + 2.0 / 60, 1.0 / 60 + 1e-6);
    EXPECT_EQ(DataFeed::data_table.rows.size(), 136u);
    for (std::size_t i = 0; i < 26; ++i) EXPECT_GE(DataFeed::PhonicSprites.at(i)->size(), 4u) << i;
    EXPECT_EQ((*DataFeed::PhonicSprites[4])[0]->name, "egg") << "word-list order (E: egg, elephant, eggplant, ...)";
    platform.runFrames(1);
    EXPECT_GT(recorder.last().items.size(), 5u) << "the menu draws its pictures";
    std::set<const engine::Sprite*> drawn;
    for (const engine::DrawItem& item : recorder.last().items)
        if (item.sprite) drawn.insert(item.sprite);
    const std::vector<const engine::Sprite*> ahead = modules::menuPictures();
    EXPECT_EQ(drawn, std::set<const engine::Sprite*>(ahead.begin(), ahead.end()))
        << "the pictures decoded ahead are the ones the menu's first frame shows";

    tap("Btn_Quit");
    EXPECT_NE(engine.world().find("ExitScreen"), nullptr);
    tap("Btn_No");
    EXPECT_EQ(engine.world().find("ExitScreen"), nullptr);

    tap("Btn_Lower");
    platform.runFrames(1);
    EXPECT_EQ(engine.activeSceneName(), "Lower");
    EXPECT_EQ(DataFeed::letterCategory, "LOWER");
    EXPECT_TRUE(audio.clipsPlayed().size() >= 1u) << "buttons click";
}

// The star opens the grown-up gate, not the store page; the page opens only once the sum
// is answered on the gate's keys.
TEST_F(GameTest, TheMenuStarOpensTheStorePageOnlyThroughTheGrownUpGate) {
    struct Recording : engine::PlatformServices {
        std::vector<std::string> opened;
        bool openUrl(const std::string& address) override {
            opened.push_back(address);
            return true;
        }
    } services;
    engine.provide<engine::PlatformServices>(services);
    engine.startAt(0);
    ASSERT_TRUE(platform.runUntil([&] { return engine.activeSceneName() == "menu"; }, 1.0f));
    platform.runFrames(1);
    tap("Btn_Rate");
    EXPECT_TRUE(services.opened.empty());
    ASSERT_NE(engine.world().find("GateScreen"), nullptr);
    tap("Btn_Upper");  // under the gate's shade: nothing happens
    platform.runFrames(2);
    EXPECT_EQ(engine.activeSceneName(), "menu");
    auto* gate = engine.world().find("GrownUpGate")->GetComponent<app::GrownUpGate>();
    ASSERT_NE(gate, nullptr);
    const std::string sum = std::to_string(gate->sum());
    tap("Key_" + sum.substr(0, 1));
    EXPECT_TRUE(services.opened.empty());
    tap("Key_" + sum.substr(1, 1));
    ASSERT_EQ(services.opened.size(), 1u);
    EXPECT_TRUE(engine::isOpenableAddress(services.opened[0])) << services.opened[0];
    EXPECT_EQ(engine.world().find("GateScreen"), nullptr);
}

// The scene list and the menu come from the table of modules: the names and indices
// scripts and logs rely on, and every button opening its own scene.
TEST_F(GameTest, TheScenesKeepTheirIndicesAndEveryMenuButtonOpensItsScene) {
    const std::vector<std::string> names = {"PreInitializing", "Initializing", "menu",          "Upper",
                                            "Lower",           "Numbers",      "AlphabetsModule", "GrownUps"};
    ASSERT_EQ(engine.scenes().count(), static_cast<int>(names.size()));
    for (int i = 0; i < engine.scenes().count(); ++i) EXPECT_EQ(engine.scenes().nameAt(i), names[static_cast<std::size_t>(i)]);

    engine.startAt(0);
    ASSERT_TRUE(platform.runUntil([&] { return engine.activeSceneName() == "menu"; }, 1.0f));
    const struct { const char* button; const char* scene; const char* category; } kButtons[] = {
        {"Btn_Upper", "Upper", "UPPER"},
        {"Btn_Lower", "Lower", "LOWER"},
        {"Btn_Numbers", "Numbers", "NUMBERS"},
        {"Btn_AlphabetsModule", "AlphabetsModule", "NUMBERS"},  // the match leaves the category alone
    };
    for (const auto& b : kButtons) {
        engine.loadScene("menu");
        platform.runFrames(1);  // the menu comes at the end of the frame
        ASSERT_EQ(engine.activeSceneName(), "menu");
        tap(b.button);
        EXPECT_TRUE(platform.runUntil([&] { return engine.activeSceneName() == b.scene; }, 1.0f)) << b.button;
        EXPECT_EQ(DataFeed::letterCategory, b.category) << b.button;
    }
}

TEST_F(GameTest, EverySceneBuildsFromTheAssetsItNames) {
    // Building fails loudly on a missing picture or sound.
    for (int i = 0; i < engine.scenes().count(); ++i) {
        // Each builder gets a world of its own, so no scene finds objects left by the one before.
        // The fixture's throwOnFailure turns a failed build into an exception, which
        // EXPECT_NO_THROW reports with the scene's name before the loop goes on to the next scene.
        engine::World world(&engine);
        world.beginBatch();
        EXPECT_NO_THROW(engine.scenes().builderAt(i)(world)) << engine.scenes().nameAt(i);
        world.destroyAll();
    }
}

TEST(PhonicsData, EveryLetterHasFourOrMorePicturesEachWithItsNameClip) {
    ASSERT_TRUE(engine::loadAssetIndex(CHALKDOTS_ASSET_DIR));
    scenekit::setAssetDirectory(CHALKDOTS_ASSET_DIR);
    int perLetter[26] = {};
    for (const auto& entry : scenekit::phonicEntries()) {
        ++perLetter[entry.letter - 'A'];
        EXPECT_EQ(entry.picture[0], entry.letter - 'A' + 'a') << entry.picture;
        EXPECT_NE(engine::assets().sprite("phonics/" + entry.picture), nullptr) << entry.picture;
        EXPECT_NE(engine::assets().clip("phonics_names/" + entry.picture), nullptr) << entry.picture;
    }
    for (int i = 0; i < 26; ++i) EXPECT_GE(perLetter[i], 4) << static_cast<char>('A' + i);
}

// A list that leaves a letter short of its four pictures is refused whole, naming the first
// such letter, as a bad line is; four or more for every letter is a list.
TEST(PhonicsData, AListThatLeavesALetterShortOfFourPicturesIsAContentFault) {
    std::string full;
    for (char letter = 'A'; letter <= 'Z'; ++letter)
        for (int k = 0; k < 4; ++k) full += std::string(1, letter) + "\t" + static_cast<char>(letter - 'A' + 'a') + std::to_string(k) + "\n";
    auto without = [&](const std::string& line) {
        std::string text = full;
        text.erase(text.find(line), line.size());
        return text;
    };
    struct Case {
        std::string text;
        std::string error;  // "" for a list
    };
    const Case cases[] = {
        {"", "letter A has no pictures (4 needed)"},
        {"# only a comment\n", "letter A has no pictures (4 needed)"},
        {without("Q\tq3\n"), "letter Q has 3 pictures (4 needed)"},
        {without("Z\tz0\n") + "Z\tz0\n", ""},  // the order does not matter
        {without("B\tb1\n") + "A\ta4\n", "letter B has 3 pictures (4 needed)"},
        {full, ""},
        {full + "Q\tquilt\n", ""},
    };
    for (const Case& c : cases) {
        std::vector<scenekit::PhonicEntry> entries;
        std::string error;
        const bool ok = scenekit::parsePhonicList(c.text, entries, error);
        EXPECT_EQ(ok, c.error.empty()) << c.text.substr(0, 40);
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(entries.empty(), !ok);
    }
}

TEST_F(GameTest, ALetterTracedOnTheRealSceneRevealsItselfAndTheNextFollows) {
    engine.startAt(0);
    ASSERT_TRUE(platform.runUntil([&] { return engine.activeSceneName() == "menu"; }, 1.0f));
    tap("Btn_Upper");
    ASSERT_TRUE(platform.runUntil([&] { return engine.activeSceneName() == "Upper"; }, 1.0f));
    auto* controller = engine.world().mainCamera()->GetComponent<tracing::GameController>();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->currentLetterIndex, 0);
    platform.runFrames(2);
    ASSERT_EQ(controller->strokeCount, 3) << "A has three strokes";
    for (int s = 0; s < 3; ++s) {
        ASSERT_TRUE(waitForDots()) << "stroke " << s;
        ASSERT_EQ(controller->currentStrokeIndex, s);
        traceStroke(controller->currentDotPositions);
    }
    EXPECT_EQ(controller->currentStrokeIndex, controller->strokeCount);
    auto clips = audio.clipsPlayed();
    EXPECT_NE(std::find(clips.begin(), clips.end(), "A"), clips.end()) << ::testing::PrintToString(clips);
    ASSERT_TRUE(platform.runUntil([&] { return controller->currentLetterIndex == 1; }, 5));
    auto* fourth = engine.world().find("Phonic_4");
    ASSERT_NE(fourth, nullptr);
    EXPECT_TRUE(platform.runUntil([&] { return fourth->localScale().x > 0.45f; }, 4)) << "B's pictures pop in";
    auto* picture = fourth->GetComponent<engine::SpriteRenderer>();
    ASSERT_NE(picture, nullptr);
    ASSERT_NE(picture->sprite, nullptr);
    EXPECT_EQ(picture->sprite->name[0], 'b') << picture->sprite->name;
}



// On the real "Upper" scene: tap each of A's pictures in turn, then change the letter in
// every way while a picture plays and while the pictures pop in. Tracing must never stay
// paused and the navigation buttons must always come back.
TEST_F(GameTest, PicturesAndNavigationOnTheRealSceneNeverLeaveTracingPaused) {
    engine.startAt(0);
    ASSERT_TRUE(platform.runUntil([&] { return engine.activeSceneName() == "menu"; }, 1.0f));
    tap("Btn_Upper");
    ASSERT_TRUE(platform.runUntil([&] { return engine.activeSceneName() == "Upper"; }, 1.0f));
    auto settled = [&] {
        return platform.runUntil([&] { return !tracing::GameController::phonicPlaying && engine.world().find("Next"); }, 12);
    };
    auto tapPicture = [&](int i) {
        engine::GameObject* p = engine.world().find("Phonic_" + std::to_string(i));
        ASSERT_NE(p, nullptr);
        platform.pointerDown(toScreen(p->position()));
        platform.runFrames(1);
        platform.pointerUp();
        platform.runFrames(1);
    };
    ASSERT_TRUE(settled());
    platform.runFor(1);
    for (int i = 1; i <= 4; ++i) {
        SCOPED_TRACE("picture " + std::to_string(i));
        tapPicture(i);
        EXPECT_TRUE(tracing::GameController::phonicPlaying);
        EXPECT_EQ(engine.world().find("Next"), nullptr) << "buttons hidden while it plays";
        ASSERT_TRUE(settled());
        platform.runFor(2);
    }
    auto* menu = engine.world().find("MenuController")->GetComponent<app::MenuController>();
    const std::function<void()> changes[] = {
        [&] { menu->NavigateToAnotherLetter(-1); }, [&] { menu->NavigateToAnotherLetter(1); },
        [&] { menu->ShowAllLetters(); menu->SelectTheLetter(4); }, [&] { menu->ResetLetter(); }};
    for (const auto& change : changes) {
        tapPicture(1);
        platform.runFor(1.2f);  // the name is being said
        change();
        ASSERT_TRUE(settled()) << "after a change while a picture played";
        platform.runFor(1.55f);  // the next pop-in runs
        change();
        ASSERT_TRUE(settled()) << "after a change during a pop-in";
        platform.runFor(3);
    }
}

}  // namespace
