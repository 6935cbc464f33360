// "AlphabetsModule", the memory match: the board's background, eight cards (a back, and
// a face child that shows the dealt picture) that fly from the centre to a grid fitted
// to the window, the three mode buttons in a column on the left, and along the top the
// home button, the level panel, the next-level control, the music switch and the small
// cross of the quit dialog. The reward object carries the popping play (popping_play.h).
//
// Drawing order: background -10, cards 0 and 1 (back over face while closed), the
// popping play 2 and 3, sparkles 7; the canvas over the world.
#include <unordered_map>

#include "app/calm_screen.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/resources.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/render/particle_system.h"
#include "match/alphabet_asset_manager.h"
#include "match/board_layout.h"
#include "match/card_handler.h"
#include "match/controls_fit.h"
#include "match/game_manager.h"
#include "match/particles_end.h"
#include "match/scenes/match_arrangement.h"
#include "match/scenes/scenes.h"
#include "match/sound_manager.h"
#include "match/ui_manager.h"
#include "popping/popping_play.h"
#include "scenekit/building_blocks.h"
#include "scenekit/content.h"

namespace match {

using namespace scenekit;

namespace {

const engine::Color kBoardColour{0.2f, 0.45f, 0.35f, 1};
constexpr int kCards = 8;
const char* const kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";

// The deck renames the pictures it deals (their pair keys), so the cards get picture
// records of their own, made once per process like any other shared picture, and the
// picture store's records (and names) stay as they are. A map's entries never move.
engine::Sprite* cardPicture(const std::string& key) {
    static std::unordered_map<std::string, engine::Sprite> made;
    auto it = made.find(key);
    if (it == made.end()) it = made.emplace(key, picture(key)).first;
    return &it->second;
}

AlphabetAssetManager& deck(engine::World& world) {
    auto& manager = world.createObject("AssetManager").AddComponent<AlphabetAssetManager>();
    AlphabetCards& pictures = manager.AlphabetSprites;
    AlphabetsClips& clips = manager.AlphabetsSounds;
    for (int i = 0; i < 26; ++i) {
        const std::string letter(1, kLetters[i]);
        pictures.CardType1.push_back(cardPicture("match/faces/type1/" + letter));
        pictures.CardType2.push_back(cardPicture("match/faces/type2/" + letter));
        pictures.CardType3.push_back(cardPicture("match/faces/type3/" + letter));
        pictures.CardType4.push_back(cardPicture("match/faces/type4/" + letter));
        clips.CardType1.push_back(&sound("match/type1/" + letter));
        clips.CardType2.push_back(&sound("match/type2/" + letter));
        clips.CardType3.push_back(&sound("match/type3/" + letter));
        clips.CardType4.push_back(&sound("match/type4/" + letter));
    }
    return manager;
}

SoundManager& soundPlayer(engine::World& world) {
    auto& player = world.createObject("SoundManager");
    auto& music = world.createObject("Music", &player).AddComponent<engine::AudioSource>();
    music.clip = &sound("background");
    music.loop = true;
    music.playOnAwake = false;  // the stored switch decides, when the player starts
    music.setVolume(0.5f);
    auto& effects = world.createObject("Sounds", &player).AddComponent<engine::AudioSource>();
    effects.playOnAwake = false;
    auto& sounds = player.AddComponent<SoundManager>();
    sounds.musicSource = music.handleAs<engine::AudioSource>();
    sounds.soundSource = effects.handleAs<engine::AudioSource>();
    sounds.clickClip = &sound("effects/button_click");
    sounds.flipClip = &sound("effects/card_flip");
    sounds.flipWrongClip = &sound("effects/wrong_pair");
    sounds.flipCorrectClip = &sound("effects/right_pair");
    sounds.isForAudioClip = &sound("match/is_for");
    for (const char* praise : {"awesome", "excellent", "good_work", "great_job", "hooray", "super_star", "well_done",
                               "you_did_it"})
        sounds.appreciationClips.push_back(&sound(std::string("praise/") + praise));
    sounds.sprOn = &picture("match/ui/music_on");
    sounds.sprOff = &picture("match/ui/music_off");
    return sounds;
}

// A closed card at the centre, switched off until a deal lays it out.
engine::GameObject& card(engine::World& world, int number, engine::Handle<GameManager> board) {
    auto& c = makeSprite(world, "Card_" + std::to_string(number), picture("match/ui/card_back"), {0, 0, 0}, 1);
    makeSprite(world, "Face", picture("match/faces/type1/A"), {0, 0, 0}, 0, &c);
    c.AddComponent<engine::BoxCollider2D>().size = {2.56f, 2.56f};
    c.AddComponent<CardHandler>().manager = board;
    c.SetActive(false);
    return c;
}

// A noiseless button: the match plays its own clicks, and only where they belong.
engine::Button& quietButton(engine::World& world, const std::string& name, engine::GameObject& parent,
                            const engine::Sprite& look, engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size) {
    return makeButton(world, name, parent, look, anchor, position, size, {});
}

engine::GameObject& quitDialog(engine::World& world, engine::GameObject& canvas, engine::Handle<UiManager> ui) {
    auto& dialog = makeElement(world, "QuitDialog", canvas, {0.5f, 0.5f}, {0, 0}, {3000, 3000});
    dialog.AddComponent<engine::Image>().color = {0, 0, 0, 0.45f};  // its shade takes every tap
    makeImage(world, "Panel", dialog, picture("menu/quit_dialog"), {0.5f, 0.5f}, {0, 0}, {300, 187});
    quietButton(world, "Btn_Yes", dialog, picture("buttons/yes"), {0.5f, 0.5f}, {-62, -52}, {100, 47})
        .onClick.add(ui, &UiManager::QuitGame);
    quietButton(world, "Btn_No", dialog, picture("buttons/no"), {0.5f, 0.5f}, {62, -52}, {100, 47})
        .onClick.add(ui, &UiManager::HideQuitDlg);
    dialog.SetActive(false);
    return dialog;
}

// A burst of stars, sparkles and confetti over the board, gone when its particles are.
// Built at each board's end, so calmer screens chosen meanwhile already show.
engine::GameObject& buildSparkles(engine::World& world) {
    const bool calm = app::calmScreen(engine::Engine::current());
    auto& root = world.createObject("sparkles");
    const char* looks[] = {"tracing/star", "tracing/sparkle", "tracing/confetti_1", "tracing/confetti_3"};
    for (const char* look : looks) {
        auto& emitter = world.createObject("Burst", &root);
        auto& ps = emitter.AddComponent<engine::ParticleSystem>();
        ps.sprite = &picture(look);
        ps.loop = false;
        ps.duration = 1.0f;
        ps.rateOverTime = 0;
        ps.bursts = {{0, 18}, {0.35f, 12}};
        ps.startLifetime = {1.0f, 1.8f};
        ps.startSpeed = {3.0f, 7.0f};
        ps.startSize = {0.3f, 0.6f};
        ps.colorOverLifetime.keys = {{0, {1, 1, 1, 1}}, {0.7f, {1, 1, 1, 1}}, {1, {1, 1, 1, 0}}};
        ps.gravityModifier = 0.5f;
        ps.shape = engine::EmitterShape::Circle;
        ps.shapeRadius = 0.5f;
        ps.simulationSpace = engine::SimulationSpace::World;
        ps.sortingOrder = 7;
        if (calm) app::calmDown(ps);
    }
    root.AddComponent<DestroyWhenParticlesEnd>();
    return root;
}

}  // namespace

void registerMatchResources() { engine::resources().add("sparkles", buildSparkles); }

void buildMemoryMatchScene(engine::World& world) {
    // The level between home and the buttons on the right always has room at the top.
    auto& camera = makeCamera(world, kBoardColour, 6.6f);
    scenekit::Arrangement& arrangement = scenekit::addArrangement(camera);
    makeBackground(world, "Background", picture("match/ui/background"));

    soundPlayer(world);
    AlphabetAssetManager& assets = deck(world);

    auto& boardObject = world.createObject("Board");
    auto& board = boardObject.AddComponent<GameManager>();
    auto boardHandle = board.handleAs<GameManager>();
    board.assetManager = assets.handleAs<AlphabetAssetManager>();
    auto& places = world.createObject("Places");
    for (int i = 1; i <= kCards; ++i) {
        board.placeHolders.push_back(world.createObject("Place_" + std::to_string(i), &places).handle());
        board.cards.push_back(card(world, i, boardHandle).handle());
    }
    auto& reward = world.createObject("Reward");  // the popping play, every fifth level
    reward.SetActive(false);
    popping::makePoppingPlay(world, reward);
    board.triggerGO = reward.handle();

    auto& uiObject = world.createObject("UiManager");
    auto& ui = uiObject.AddComponent<UiManager>();
    auto uiHandle = ui.handleAs<UiManager>();
    auto& canvas = makeCanvas(world, "Canvas");

    // Along the top: home on the left, the level in the middle, the rest on the right.
    auto& top = makeElement(world, "TopBar", canvas, {0.5f, 1}, {0, 0}, {600, 80});
    top.GetComponent<engine::UIElement>()->pivot = {0.5f, 1};
    auto& home = quietButton(world, "Btn_Home", top, picture("buttons/home"), {0, 1}, {42, -40}, {62, 62});
    home.onClick.add(uiHandle, &UiManager::GoToMenu);
    auto& panel = makeImage(world, "LevelPanel", top, picture("match/ui/level_panel"), {0.5f, 1}, {0, -38}, {190, 59});
    // Empty until the board writes the level with its first deal, at the end of the first frame.
    auto& label = makeLabel(world, "LevelLabel", panel.gameObject(), "", 26, {0.5f, 0.5f}, {0, 2}, {180, 50});
    label.color = engine::Color::white();
    board.lblScore = label.handleAs<engine::Text>();
    auto& quit = quietButton(world, "Btn_Quit", top, picture("buttons/close"), {1, 1}, {-28, -28}, {40, 40});
    quit.onClick.add(uiHandle, &UiManager::ShowQuitDlg);
    auto& music = quietButton(world, "Btn_Music", top, picture("match/ui/music_on"), {1, 1}, {-90, -40}, {62, 62});
    music.onClick.add(uiHandle, &UiManager::OnMusicBtnClick);
    auto& next = quietButton(world, "Btn_NextLevel", top, picture("buttons/next_level"), {1, 1}, {-162, -40}, {62, 62});
    next.onClick.add(uiHandle, &UiManager::OnNextLevelbtnClick);

    // The mode column on the left: the selected button stands out to the right.
    auto& modes = makeElement(world, "ModePanel", canvas, {0, 0.5f}, {4, -24}, {176, 210});
    modes.GetComponent<engine::UIElement>()->pivot = {0, 0.5f};
    auto& inRef = makeElement(world, "InPos", modes, {0.5f, 0.5f}, {-10, 0}, {1, 1});
    auto& outRef = makeElement(world, "OutPos", modes, {0.5f, 0.5f}, {14, 0}, {1, 1});
    struct Mode { const char* name; const char* look; float y; void (UiManager::*press)(); };
    const Mode modeButtons[] = {
        {"Btn_Easy", "match/ui/mode_easy", 66, &UiManager::OnEasyModeClick},
        {"Btn_Medium", "match/ui/mode_medium", 0, &UiManager::OnMediumModeClick},
        {"Btn_Hard", "match/ui/mode_hard", -66, &UiManager::OnHardModeClick},
    };
    engine::ObjectHandle* slots[] = {&ui.btnEasy, &ui.btnMedium, &ui.btnHard};
    for (int i = 0; i < 3; ++i) {
        const Mode& m = modeButtons[i];
        auto& button = quietButton(world, m.name, modes, picture(m.look), {0.5f, 0.5f}, {-10, m.y}, {148, 52});
        button.onClick.add(uiHandle, m.press);
        *slots[i] = button.gameObject().handle();
    }
    ui.inPosRef = inRef.handle();
    ui.outPosRef = outRef.handle();
    ui.grayColor = {0.62f, 0.62f, 0.7f, 1};
    ui.btnMusic = music.gameObject().handle();
    ui.quitDlg = quitDialog(world, canvas, uiHandle).handle();

    auto& fit = uiObject.AddComponent<ControlsFit>();
    fit.topBar = top.handle();
    fit.modePanel = modes.handle();

    auto& layout = boardObject.AddComponent<BoardLayout>();
    layout.board = boardHandle;
    layout.leftControls = {modes.handle()};
    layout.topControls = {home.gameObject().handle(), panel.gameObject().handle(), quit.gameObject().handle(),
                          music.gameObject().handle(), next.gameObject().handle()};

    MatchArrangement shape;
    shape.camera = camera.handle();
    shape.nextLevel = next.gameObject().handle();
    shape.music = music.gameObject().handle();
    shape.quit = quit.gameObject().handle();
    shape.canvas = canvas.handle();
    shape.home = home.gameObject().handle();
    shape.quitDialog = ui.quitDlg;
    shape.modePanel = modes.handle();
    shape.inRef = inRef.handle();
    shape.outRef = outRef.handle();
    shape.modes = {ui.btnEasy, ui.btnMedium, ui.btnHard};
    shape.ui = uiHandle;
    shape.fit = fit.handleAs<ControlsFit>();
    shape.layout = layout.handleAs<BoardLayout>();
    arrangement.arrange = shape;
}

}  // namespace match
