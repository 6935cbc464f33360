// The controls around the board on the real scene: the mode buttons' slide and colours
// (also as the scene opens), the music switch and its stored state, the quit dialog and
// the way home.
#include "engine/audio/audio_source.h"
#include "match_fixture.h"

namespace {

using ControlsTest = MatchGame;


// Adds to the game fixture what the mode buttons show: their place along x and their colour. Each
// button rests at one of two marker objects, so the expected places are read from the scene and
// not written here as numbers.
class ModeButtons : public MatchGame {
protected:
    float x(const std::string& name) const { return obj(name).localPosition().x; }
    engine::Color colour(const std::string& name) const { return part<engine::Image>(obj(name)).color; }
    void expectSelected(const std::string& selected) const {
        for (const char* name : {"Btn_Easy", "Btn_Medium", "Btn_Hard"}) {
            // The name is compared with a std::string, so this compares the text and not the
            // pointers.
            const bool chosen = name == selected;
            // Exactly one button may stand at OutPos in white; the other two must be at InPos in
            // the gray that the UI object itself holds.
            EXPECT_NEAR(x(name), x(chosen ? "OutPos" : "InPos"), 1e-3) << name;
            EXPECT_EQ(colour(name), chosen ? engine::Color::white() : ui().grayColor) << name;
        }
    }
};

TEST_F(ModeButtons, ChangingModeSlidesTwoButtonsForOneSecondAndRecoloursAllThree) {
    writeSetting("ALPHABET_HARD", 7);
    open();
    expectSelected("Btn_Easy");
    const float in = x("InPos"), out = x("OutPos");
    ASSERT_GT(out, in) << "the selected button stands out";
    const std::size_t before = played();
    tap("Btn_Hard");
    EXPECT_EQ(clipsSince(before), std::vector<std::string>{"button_click"});
    // Colour and place are checked apart, because the colour changes with the tap while the slide
    // has only begun.
    EXPECT_EQ(colour("Btn_Hard"), engine::Color::white()) << "recoloured at once";
    EXPECT_EQ(colour("Btn_Easy"), ui().grayColor);
    platform.runFor(0.4f);
    // After 0.4 s of a one-second slide the button must have left one end without reaching the
    // other. The further 0.7 s make 1.1 s, just past the end.
    EXPECT_GT(x("Btn_Hard"), in + 0.1f);
    EXPECT_LT(x("Btn_Hard"), out - 0.01f) << "still sliding";
    EXPECT_LT(x("Btn_Easy"), out - 0.1f);
    platform.runFor(0.7f);
    expectSelected("Btn_Hard");
    EXPECT_EQ(label(), "LEVEL : 7");
    EXPECT_EQ(activeCards().size(), 8u);

    const std::size_t again = played();
    tap("Btn_Hard");
    // An empty list shows that the handler returns before its click sound when the mode is already
    // chosen.
    EXPECT_EQ(clipsSince(again), std::vector<std::string>{}) << "the mode in play: not even the click";
    EXPECT_EQ(board().mode(), app::Config::GameMode::GM_Hard);
}

TEST_F(ModeButtons, TheSceneOpensShowingTheModeChosenBefore) {
    // The mode is set before the scene opens, so buttons, label and deal must all take it from
    // there without any tap.
    app::Config::_gameMode = app::Config::GameMode::GM_Medium;
    writeSetting("ALPHABET_MEDIUM", 3);
    openFromMenu();
    expectSelected("Btn_Medium");
    EXPECT_EQ(label(), "LEVEL : 3");
    EXPECT_EQ(activeCards().size(), 6u);
    EXPECT_NE(deck().GetCardType(), 0);
}

TEST_F(ControlsTest, TheMusicSwitchStoresItsStateAndSwitchingOnBringsTheMusicBack) {
    open();
    engine::AudioSource& music = part<engine::AudioSource>(obj("Music"));
    const engine::Image& button = part<engine::Image>(obj("Btn_Music"));
    EXPECT_TRUE(music.isPlaying()) << "on by default";
    EXPECT_EQ(button.sprite->name, "music_on");

    std::size_t before = played();
    tap("Btn_Music");
    // The two directions differ: switching off is silent, while switching on is heard as a click.
    EXPECT_EQ(clipsSince(before), std::vector<std::string>{}) << "switching off: no click";
    EXPECT_EQ(setting("KEY_IS_MUSIC_ON"), 0);
    EXPECT_EQ(button.sprite->name, "music_off");
    EXPECT_FALSE(music.isPlaying());
    // Four things have to agree after a tap: the stored setting, the button's picture, the playing
    // source and the player's own flag.
    EXPECT_FALSE(sounds().IsMusicOn);

    before = played();
    tap("Btn_Music");
    EXPECT_EQ(clipsSince(before), std::vector<std::string>{"button_click"});
    EXPECT_EQ(setting("KEY_IS_MUSIC_ON"), 1);
    EXPECT_EQ(button.sprite->name, "music_on");
    EXPECT_TRUE(music.isPlaying()) << "resumed";
}

TEST_F(ControlsTest, AStoredMusicOffIsAppliedWhenTheSceneOpens) {
    writeSetting("KEY_IS_MUSIC_ON", 0);
    open();
    EXPECT_FALSE(part<engine::AudioSource>(obj("Music")).isPlaying());
    EXPECT_EQ(part<engine::Image>(obj("Btn_Music")).sprite->name, "music_off");
    // The value -1 means the music never started at all, which is stricter than having been
    // started and then stopped.
    EXPECT_EQ(playTime("background"), -1);
    tap("Btn_Music");
    // The source must be able to start from this state too, although it has not played before in
    // this scene.
    EXPECT_TRUE(part<engine::AudioSource>(obj("Music")).isPlaying());
}

TEST_F(ControlsTest, TheQuitDialogAndTheWayHome) {
    open();
    std::size_t before = played();
    tap("Btn_Quit");
    EXPECT_TRUE(obj("QuitDialog").activeSelf());
    EXPECT_EQ(clipsSince(before), std::vector<std::string>{"button_click"});
    tap("Btn_No");
    EXPECT_FALSE(obj("QuitDialog").activeSelf());
    before = played();
    tap("Btn_Home");
    // One more frame is run before the active scene's name is read.
    platform.runFrames(1);
    EXPECT_EQ(engine.activeSceneName(), "menu");
    EXPECT_EQ(clipsSince(before), std::vector<std::string>{}) << "home goes without a sound";
    EXPECT_EQ(match::SoundManager::instance.get(), nullptr) << "the player went with its scene";
    // The listener list is static and outlives the scene, so a board that stayed in it could still
    // be called after it was destroyed.
    EXPECT_EQ(match::UiManager::changeGameModeListeners(), 0u) << "the board stopped listening";
}

TEST_F(ControlsTest, TheQuitDialogsYesEndsTheGame) {
    open();
    tap("Btn_Quit");
    // Opening the dialog must not request the end by itself; only the answer does.
    EXPECT_FALSE(engine.quitRequested());
    tap("Btn_Yes");
    EXPECT_TRUE(engine.quitRequested());
}

}  // namespace
