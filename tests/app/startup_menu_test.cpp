/*
 * Runs the start-up scenes, the menu and the address filter on a headless engine with made-up
 * content. The fixture registers five small scenes and logs every load with its game time, so
 * tests start at a scene index, step frames and then read the log, the world or DataFeed. Config
 * and DataFeed are static and outlive each engine, so what one test stores there is still there
 * for the next. The launch test therefore reads the defaults before it starts anything.
 */
#include <gtest/gtest.h>

#include <deque>

#include "app/config.h"
#include "app/menu_controller.h"
#include "app/startup.h"
#include "catalogue/data_feed.h"
#include "engine/core/platform_services.h"
#include "engine/platform/headless/headless_platform.h"

namespace {

// A deque keeps its elements in place when it grows at the end, so earlier pointers stay valid.
// The static store also outlives each test's engine, which matters because DataFeed holds such
// pointers between tests.
const engine::Sprite* fakeSprite(const std::string& name) {
    static std::deque<engine::Sprite> store;
    return &store.emplace_back(engine::Sprite{.name = name, .key = name, .width = 8, .height = 8});
}
const engine::AudioClip* fakeClip(const std::string& name) {
    static std::deque<engine::AudioClip> store;
    return &store.emplace_back(engine::AudioClip{.name = name, .key = name, .length = 0.5f});
}

// Logs each address instead of opening it, so a test can compare the exact list that got through.
class RecordingPlatform : public engine::PlatformServices {
public:
    std::vector<std::string> opened;
    bool openUrl(const std::string& address) override {
        opened.push_back(address);
        return true;
    }
};

// The start-up scenes with made-up content, a menu and a tracing scene with three buttons.
class StartupTest : public ::testing::Test {
protected:
    // The order of the add calls gives the indexes that startAt uses: 0 is "pre", 2 is "menu" and
    // 3 is "Lower".
    StartupTest() : platform(engine) {
        engine::throwOnFailure();
        engine.scenes().add("pre", [](engine::World& w) { w.createObject("pre").AddComponent<app::PreInitializingSceneScript>(); });
        engine.scenes().add("init", [](engine::World& w) { fillInitializing(w.createObject("init").AddComponent<app::InitializingScript>()); });
        engine.scenes().add("menu", [](engine::World& w) { buildMenu(w, false); });
        engine.scenes().add("Lower", [](engine::World& w) { buildMenu(w, true); });
        engine.scenes().add("Numbers", [](engine::World& w) { buildMenu(w, true); });
        // The length of this log doubles as a load counter, and its times show the delay between
        // scenes.
        engine.onSceneLoaded([this](const std::string& name, int) { loads.push_back({name, engine.clock().time}); });
    }
    ~StartupTest() override { engine::setFailureHandler(nullptr); }

    // Each fake name carries its letter or number and its role, so a later check such as
    // "A_outline" proves which list and which position an entry came from.
    static void fillInitializing(app::InitializingScript& s) {
        for (int i = 0; i < 26; ++i) {
            std::string upper(1, static_cast<char>('A' + i)), lower(1, static_cast<char>('a' + i));
            s.initialLetterSprites.push_back(fakeSprite(upper + "_outline"));
            s.finalLetterSprites.push_back(fakeSprite(upper + "_colour"));
            s.initialSmallLetterSprites.push_back(fakeSprite(lower + "_outline"));
            s.finalSmallLetterSprites.push_back(fakeSprite(lower + "_colour"));
            *s.phonicField(i) = {fakeSprite(lower + "pic1"), fakeSprite(lower + "pic2")};
            s.alphabetCllipsMale.push_back(fakeClip(upper + "_male"));
            s.alphabetCllipsFemale.push_back(fakeClip(upper + "_female"));
        }
        // Numbers start at 1, so "1" sits at index 0 and "10" at index 9.
        for (int i = 1; i <= 10; ++i) {
            s.initialNumberSprites.push_back(fakeSprite(std::to_string(i) + "_outline"));
            s.finalNumberSprites.push_back(fakeSprite(std::to_string(i) + "_colour"));
            s.numbersCllipsMale.push_back(fakeClip(std::to_string(i) + "_male"));
            s.numbersCllipsFemale.push_back(fakeClip(std::to_string(i) + "_female"));
        }
        s.appreciations = {fakeClip("great"), fakeClip("welldone")};
        s.gameCompletion = {fakeClip("tada")};
    }

    // The label and the dialog start inactive, and find returns null for an inactive object. The
    // tests use that as their test of visibility.
    static void buildMenu(engine::World& w, bool withButtons) {
        auto& menu = w.createObject("Menu").AddComponent<app::MenuController>();
        auto& loading = w.createObject("LoadingText");
        loading.SetActive(false);
        menu.LoadingText = loading.handle();
        auto& dialog = w.createObject("ExitScreen");
        dialog.SetActive(false);
        menu.exitScreen = dialog.handle();
        menu.storeAddress = "https://example.org/chalkdots";
        if (withButtons)
            for (const char* name : {"Prev", "Next", "Grid"}) menu.menuButtons.push_back(w.createObject(name).handle());
    }

    // Looks the controller up on every call because a scene load replaces the objects. The active
    // scene must hold a "Menu" object, which "pre" and "init" do not.
    app::MenuController& menu() { return *engine.world().find("Menu")->GetComponent<app::MenuController>(); }
    bool buttonsShown() { return engine.world().find("Prev") != nullptr; }

    // The engine must be declared before the platform, whose constructor takes it; members are
    // built in this order and destroyed in reverse.
    engine::Engine engine;
    engine::HeadlessPlatform platform;
    std::vector<std::pair<std::string, double>> loads;
};

TEST_F(StartupTest, LaunchReachesTheMenuUnaidedAfterTheDelayAndTwoLoads) {
    static bool launchedOnce = false;  // the letter table is filled once per process
    if (launchedOnce) GTEST_SKIP() << "the letter table was filled by an earlier test of this process";
    launchedOnce = true;
    // These are process-wide defaults, so they hold only while no test has opened "Lower", which
    // changes the category.
    EXPECT_EQ(app::Config::_gameMode, app::Config::GameMode::GM_Easy);
    EXPECT_EQ(app::Config::levelNumber, 0);
    EXPECT_FALSE(app::Config::isAnimating || app::Config::isGameCompleted);
    EXPECT_EQ(DataFeed::letterCategory, "UPPER");

    engine.startAt(0);
    ASSERT_TRUE(platform.runUntil([&] { return engine.activeSceneName() == "menu"; }, 2.0f));
    // Stops the test here if a load is missing, since loads[1] and loads[2] are read next.
    ASSERT_EQ(loads.size(), 3u);
    // 0.2 s of game time, rounded up to whole frames, then one more frame for the second load.
    EXPECT_NEAR(loads[1].second, 0.2, 1.0 / 60 + 1e-6);
    EXPECT_NEAR(loads[2].second - loads[1].second, 1.0 / 60, 1e-6);

    EXPECT_EQ(DataFeed::data_table.rows.size(), 136u);
    EXPECT_EQ(DataFeed::data_table.rows.front().LETTER, "A");
    // Positions are fixed across the whole table: "A" in row 0, "a" in row 61 and "10" in row 135.
    // A row inserted earlier shifts them.
    EXPECT_EQ(DataFeed::data_table.rows[61].LETTER, "a");
    EXPECT_EQ(DataFeed::data_table.rows.back().LETTER, "10");
    EXPECT_TRUE(DataFeed::initialLetterSpritesList.empty());
    EXPECT_TRUE(DataFeed::finalLetterSpritesList.empty());
    ASSERT_EQ(DataFeed::PhonicSprites.size(), 26u);
    // Each entry points to a letter's own picture list, so index 25, then 1, is the second picture
    // of z.
    EXPECT_EQ((*DataFeed::PhonicSprites[0])[0]->name, "apic1");
    EXPECT_EQ((*DataFeed::PhonicSprites[25])[1]->name, "zpic2");
    EXPECT_EQ(DataFeed::data_table.rows[0].INITIAL_IMAGE->name, "A_outline");  // kept after the lists emptied
    EXPECT_EQ(DataFeed::alphabetCllipsFemale.at(25)->name, "Z_female");
    EXPECT_EQ(DataFeed::gameCompletion.size(), 1u);

    // Launching again in the same process reaches the menu without adding a row twice.
    engine.startAt(0);
    // Three loads from the first launch plus three from this one. The scene name alone would not
    // do, as it was already "menu" before the relaunch.
    ASSERT_TRUE(platform.runUntil([&] { return loads.size() == 6; }, 2.0f));
    EXPECT_EQ(engine.activeSceneName(), "menu");
    EXPECT_EQ(DataFeed::data_table.rows.size(), 136u);
}

TEST_F(StartupTest, OpeningATracingSceneShowsTheLoadingLabelFirstAndStoresTheCategory) {
    engine.startAt(2);
    platform.runFrames(1);
    // The load is only requested here and happens in the next frame, which leaves the label one
    // frame to be seen.
    menu().LoadGameScene("Lower");
    EXPECT_TRUE(engine.world().find("LoadingText") != nullptr) << "shown before the scene is replaced";
    EXPECT_EQ(engine.activeSceneName(), "menu");
    platform.runFrames(1);
    EXPECT_EQ(engine.activeSceneName(), "Lower");
    EXPECT_EQ(DataFeed::letterCategory, "LOWER");
    // LoadScene leaves the category as it is, unlike LoadGameScene above.
    menu().LoadScene("menu");
    platform.runFrames(1);
    EXPECT_EQ(DataFeed::letterCategory, "LOWER") << "kept for the rest of the process";
}

TEST_F(StartupTest, TheQuitDialogAndQuit) {
    engine.startAt(2);
    menu().ShowQuitDialog();
    EXPECT_NE(engine.world().find("ExitScreen"), nullptr);
    menu().HideQuitDialog();
    EXPECT_EQ(engine.world().find("ExitScreen"), nullptr);
    menu().QuitGame();
    EXPECT_TRUE(engine.quitRequested());
}

TEST_F(StartupTest, RateOpensOnlyAWebAddressThroughThePlatform) {
    RecordingPlatform services;
    engine.provide<engine::PlatformServices>(services);
    engine.startAt(2);
    menu().RateTheApp();
    menu().storeAddress = "file:///etc/passwd";
    menu().RateTheApp();
    menu().storeAddress = "https://example.org/a b";
    menu().RateTheApp();
    // Comparing the whole list shows that the file address and the one with a space were dropped,
    // not merely that the first one passed.
    EXPECT_EQ(services.opened, (std::vector<std::string>{"https://example.org/chalkdots"}));
}

TEST_F(StartupTest, EveryInvokeShowsTheButtonsAtItsOwnTimeUnlessCancelled) {
    engine.startAt(3);  // "Lower"
    platform.runFrames(1);
    const double start = engine.clock().time;
    menu().DisableMenuButtons();
    menu().InvokeMenuButtons(2);
    menu().InvokeMenuButtons(3);
    platform.runUntil([&] { return buttonsShown(); }, 5);
    EXPECT_NEAR(engine.clock().time - start, 2, 1.0 / 60 + 1e-6);
    // At 2.5 s the first call has fired and the second has not, so after the next hide only the 3
    // s call can bring the buttons back.
    platform.runUntil([&] { return engine.clock().time - start >= 2.5; }, 5);
    menu().DisableMenuButtons();
    platform.runUntil([&] { return buttonsShown(); }, 5);
    EXPECT_NEAR(engine.clock().time - start, 3, 1.0 / 60 + 1e-6) << "the earlier call still fires";

    menu().InvokeMenuButtons(1);
    menu().CancelInvokeMenuButtons();
    // The buttons are still visible from the part above, so they are hidden again; running 3 s
    // then goes well past the cancelled 1 s call.
    menu().DisableMenuButtons();
    platform.runFor(3);
    EXPECT_FALSE(buttonsShown());
}

TEST(OpenableAddress, OnlyWebAndStoreAddresses) {
    struct Case { const char* address; bool ok; };
    // The scheme is matched in either case, and a scheme with nothing after it is refused. In the
    // last row the hex escape ends before "o", which is no hex digit, so the byte is 0x7f followed
    // by "org".
    const Case cases[] = {{"https://example.org/x", true}, {"HTTPS://example.org", true},
                          {"http://example.org", false}, {"HTTP://example.org/x", false},
                          {"market://details?id=org.chalkdots", true}, {"https://", false},
                          {"file:///etc/passwd", false}, {"javascript:alert(1)", false},
                          {"https://a.org/ b", false}, {"https://a.org/\"x", false}, {"", false},
                          {"market://details?id=\x7forg", false}};  // DEL, found by the fuzzer
    for (const Case& c : cases) EXPECT_EQ(engine::isOpenableAddress(c.address), c.ok) << c.address;
}

}  // namespace
