// Scripted play: the event log's lines, the script player's timing, and a drag made in a
// window (SDL events, dummy video driver) recorded and replayed headless.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/audio/audio_source.h"
#include "engine/core/asset_index.h"
#include "engine/core/behaviour.h"
#include "engine/core/failure.h"
#include "engine/core/resources.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/platform/headless/headless_audio.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/settings/settings_store.h"
#include "engine/systems/frame_systems.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphics.h"
#include "main/event_log.h"
#include "main/play.h"
#include "main/script_player.h"
#include "modules/game.h"
#include "platform_fixture.h"
#include "scenekit/content.h"

namespace {

using engine::Vec2;
using engine::Vec3;

// A FILE* whose text the test can read.
class MemoryFile {
public:
    // The stream keeps the addresses of data_ and size_ and writes the buffer pointer and length
    // into them on each flush or close, so both members must stay where they are for as long as
    // file_ is open.
    MemoryFile() : file_(open_memstream(&data_, &size_)) {}
    ~MemoryFile() {
        // Closing comes first because it flushes and may still move the buffer; after that the
        // buffer belongs to the caller, who has to free it.
        std::fclose(file_);
        std::free(data_);
    }
    std::FILE* get() const { return file_; }
    std::vector<std::string> lines() {
        // data_ and size_ only describe what has been written once the stream is flushed, so
        // without this the text could be stale or cut short.
        std::fflush(file_);
        std::vector<std::string> out;
        std::istringstream in(std::string(data_, size_));
        for (std::string line; std::getline(in, line);) out.push_back(line);
        return out;
    }

private:
    // Declared ahead of file_ because members are initialised in this order: the null and zero
    // must be in place before open_memstream fills them in.
    char* data_ = nullptr;
    std::size_t size_ = 0;
    std::FILE* file_;
};

// A file that can't be opened gives an empty string rather than an error, so it shows up as a
// failed comparison or search in the caller.
std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Clones its template on frame 2 and names the copy, destroys it on frame 3, loads the
// next scene on frame 4; plays, logs and writes a setting on the way.
class Actor : public engine::Behaviour {
public:
    engine::ObjectHandle templ;
    // Set on frame 2 and read on frame 3, so the clone and its destruction fall in different
    // frames and carry different times in the log.
    engine::ObjectHandle made;
    const engine::AudioClip* clip = nullptr;
    void Update() override {
        const auto frame = engine().clock().frame;
        if (frame == 2) {
            engine::GameObject& copy = world().clone(*templ.get());
            // The name is given after clone() has returned, yet the expected clone line says
            // "Made_1" and still stands before the sound line. The log therefore can't write the
            // name at the moment of cloning; it has to pick up the later one without losing the
            // order of events.
            copy.setName("Made_1");
            made = copy.handle();
            GetComponent<engine::AudioSource>()->PlayOneShot(clip);
            engine().service<engine::SettingsStore>()->setInt("ALPHABET_EASY", 2);
            engine::logInfo("made one");
        } else if (frame == 3) {
            world().destroy(*made.get());
        } else if (frame == 4) {
            engine().loadScene("two");
        }
    }
};

// Member order matters here: engine, settings and out are built before the log that uses them, and
// sounds after the log it reports to. Destruction runs the other way round, so the log is gone
// before its FILE* is closed.
class EventLogTest : public ::testing::Test {
protected:
    EventLogTest()
        : audio(engine), settings((platform_test::scratchDir("events") / "settings.txt").string()),
          log(engine, out.get()), sounds(engine, log) {
        engine::throwOnFailure();
        // Actor finds the store through engine().service, while the log hears of changes through
        // watchSettings below; both must be given the same object for a setInt in the scene to
        // appear as a "setting" line.
        engine.provide<engine::SettingsStore>(settings);
        log.watchSettings(settings);
        clip.name = "pop";
        clip.length = 0.5f;
    }
    // The failure handler is not part of the fixture's engine, so it is taken out again here and
    // doesn't carry over into whatever runs next.
    ~EventLogTest() override { engine::setFailureHandler(nullptr); }

    engine::Engine engine;
    engine::HeadlessAudioDevice audio;
    engine::SettingsStore settings;
    MemoryFile out;
    chalkdots::EventLog log;
    chalkdots::LoggedAudioDevice sounds;
    engine::AudioClip clip;
};

TEST_F(EventLogTest, ClonesCarryTheirGivenNamesAndOnlyWhatTheGameDestroysIsLogged) {
    engine.scenes().add("one", [this](engine::World& w) {
        engine::GameObject& templ = w.createObject("Template");
        // The child gives the template's clone a child as well; the expected lines hold one clone
        // and one destroy, both for the root.
        w.createObject("Part", &templ);
        templ.SetActive(false);
        engine::GameObject& actor = w.createObject("Actor");
        auto& a = actor.AddComponent<Actor>();
        a.templ = templ.handle();
        a.clip = &clip;
        actor.AddComponent<engine::AudioSource>().playOnAwake = false;
        w.createObject("Scenery");
    });
    engine.scenes().add("two", [](engine::World& w) { w.createObject("Other"); });

    // Called before startAt so that the start line precedes the first scene line; both are stamped
    // frame 0.
    log.start(42, "1.2.3");
    engine.startAt(0);
    // Five frames cover the actor's frames 2, 3 and 4 and leave the clock at 5/60 = 0.08333 s, the
    // time on the quit line. Frame 2 is likewise 2/60 = 0.03333.
    for (int i = 0; i < 5; ++i) engine.frame(1.0f / 60);
    log.quit();

    const std::vector<std::string> expected = {
        R"({"t":0,"frame":0,"event":"start","seed":42,"version":"1.2.3"})",
        R"({"t":0,"frame":0,"event":"scene","name":"one","index":0})",
        R"({"t":0.03333,"frame":2,"event":"clone","name":"Made_1"})",
        R"({"t":0.03333,"frame":2,"event":"sound","clip":"pop","source":"Actor","mode":"oneshot"})",
        R"({"t":0.03333,"frame":2,"event":"setting","key":"ALPHABET_EASY","value":2})",
        R"({"t":0.03333,"frame":2,"event":"log","text":"made one"})",
        R"({"t":0.05,"frame":3,"event":"destroy","name":"Made_1"})",  // not its child "Part"
        R"({"t":0.06667,"frame":4,"event":"scene","name":"two","index":1})",  // nothing of "one" as destroyed
        R"({"t":0.08333,"frame":5,"event":"quit"})",
    };
    // Comparing the whole list makes an extra line fail as surely as a missing one, which is how
    // the silence about "Template", "Scenery" and "Other" is checked.
    EXPECT_EQ(out.lines(), expected);
}

// Whatever makes an object at run time, a template's clone or a named resource's copy,
// the log names it when it comes and when it goes.
TEST_F(EventLogTest, ACopyOfANamedResourceIsLoggedLikeAClone) {
    engine::resources().add("logged_burst", [](engine::World& w) -> engine::GameObject& {
        engine::GameObject& root = w.createObject("logged_burst");
        w.createObject("Emitter", &root);
        return root;
    });
    engine.scenes().add("one", [](engine::World& w) { w.createObject("Scenery"); });
    engine.startAt(0);
    engine.frame(1.0f / 60);
    // The copy is made and destroyed from the test itself, between two frames, so logging can't
    // depend on the call coming from a behaviour's Update.
    engine::GameObject& copy =
        engine::resources().instantiate("logged_burst", engine.world(), {0, 0, 0}, engine::Quat::identity());
    engine.world().destroy(copy);
    engine.frame(1.0f / 60);
    log.quit();

    std::vector<std::string> events;
    // Keeps the lines that mention the resource and cuts each one at "event", which leaves time
    // and frame out of the comparison. A line naming just the child "Emitter" would not match.
    for (const std::string& line : out.lines())
        if (line.find("logged_burst") != std::string::npos) events.push_back(line.substr(line.find("\"event\"")));
    EXPECT_EQ(events, (std::vector<std::string>{R"x("event":"clone","name":"logged_burst(Clone)"})x",
                                                R"x("event":"destroy","name":"logged_burst(Clone)"})x"}));
}

TEST_F(EventLogTest, ASnapshotListsActiveObjectsWithWhatTheyShow) {
    engine::Sprite sprite;
    sprite.name = "apple";
    engine.scenes().add("s", [&](engine::World& w) {
        engine::GameObject& card = w.createObject("Card");
        card.setLocalPosition({1, 2, 3});
        card.setLocalScale({2, 2, 1});
        // With the turn and the scale of 2, the child's local (1,0,0) becomes (2,0,0), then
        // (0,2,0), and added to (1,2,3) gives the (1,4,3) expected for Label. Its rotation is also
        // reported in world terms, while its scale stays the local (1,1,1).
        card.setLocalEulerAngles({0, 0, 90});
        auto& picture = card.AddComponent<engine::SpriteRenderer>();
        picture.sprite = &sprite;
        picture.color = {1, 0.5f, 0, 1};
        picture.sortingOrder = 3;
        // Disabled on purpose: the snapshot has to report the collider with its state,
        // "collider":false, rather than leave it out.
        card.AddComponent<engine::BoxCollider2D>().setEnabled(false);
        engine::GameObject& label = w.createObject("Label", &card);
        label.setLocalPosition({1, 0, 0});
        label.AddComponent<engine::Text>().text = "Apple";
        engine::GameObject& line = w.createObject("Line");
        line.AddComponent<engine::LineRenderer>().setPositions({{0, 0, 10}, {0.5f, -1.25f, 10}});
        // An inactive object must not appear; the expected text ends with Line.
        w.createObject("Hidden").SetActive(false);
    });
    engine.startAt(0);
    log.snapshot();
    log.flush();
    const std::vector<std::string> lines = out.lines();
    // The scene line from startAt comes first, so the snapshot is lines[1]; the assertion stops
    // the test before that index is used on a shorter log.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1],
              R"({"t":0,"frame":0,"event":"snapshot","objects":[)"
              R"({"path":"Card","name":"Card","position":[1,2,3],"scale":[2,2,1],"rotation":[0,0,90],)"
              R"("sprite":"apple","color":[1,0.5,0,1],"order":3,"collider":false},)"
              R"({"path":"Card/Label","name":"Label","position":[1,4,3],"scale":[1,1,1],"rotation":[0,0,90],)"
              R"("color":[0,0,0,1],"text":"Apple"},)"
              R"({"path":"Line","name":"Line","position":[0,0,0],"scale":[1,1,1],"rotation":[0,0,0],)"
              R"("order":0,"line":[[0,0,10],[0.5,-1.25,10]]}]})");
}

// With a camera, what draws says where: a sprite its quad, a canvas element its rectangle
// (window pixels from the top left, to a tenth); a layout box without a picture nothing.
TEST_F(EventLogTest, ASnapshotSaysWhereEachDrawnObjectShowsInTheWindow) {
    engine::Sprite sprite;
    sprite.name = "apple";
    sprite.width = sprite.height = 100;  // one world unit: 72 px at 1280 x 720
    engine.scenes().add("s", [&](engine::World& w) {
        engine::GameObject& camera = w.createObject("Main Camera");
        camera.setTag("MainCamera");
        camera.setPosition({0, 0, -10});
        camera.AddComponent<engine::Camera>();
        engine::GameObject& card = w.createObject("Card");
        // The offset of 1.01 tests the rounding: the centre is at 640 + 72.72 = 712.72 px, the
        // left edge 36 px less at 676.72, written as 676.7. The top edge is 360 - 36 = 324.
        card.setPosition({1.01f, 0, 0});
        card.AddComponent<engine::SpriteRenderer>().sprite = &sprite;
        engine::GameObject& canvas = w.createObject("Canvas");
        canvas.AddComponent<engine::Canvas>();
        engine::GameObject& group = w.createObject("Group", &canvas);
        group.AddComponent<engine::UIElement>().sizeDelta = {100, 100};
        engine::GameObject& button = w.createObject("Button", &group);
        auto& e = button.AddComponent<engine::UIElement>();
        // The expected side of 70.4 px is 44 canvas units at 1.6 px each. Centred in the window,
        // the rectangle starts at 640 - 35.2 = 604.8 and 360 - 35.2 = 324.8.
        e.sizeDelta = {44, 44};
        button.AddComponent<engine::Image>();
    });
    engine.startAt(0);
    log.snapshot();
    log.flush();
    const std::vector<std::string> lines = out.lines();
    ASSERT_EQ(lines.size(), 2u);
    auto entry = [&](const std::string& path) {
        // The closing quote after the path keeps "Canvas" from matching "Canvas/Group". Cutting at
        // the first brace works because an object's entry holds arrays but no nested objects.
        const std::size_t at = lines[1].find("{\"path\":\"" + path + "\"");
        return at == std::string::npos ? std::string() : lines[1].substr(at, lines[1].find('}', at) - at + 1);
    };
    EXPECT_EQ(entry("Main Camera").find("screen"), std::string::npos);
    EXPECT_NE(entry("Card").find(R"("screen":[676.7,324,72,72])"), std::string::npos) << entry("Card");
    EXPECT_EQ(entry("Canvas/Group").find("screen"), std::string::npos) << entry("Canvas/Group");
    EXPECT_NE(entry("Canvas/Group/Button").find(R"("screen":[604.8,324.8,70.4,70.4])"), std::string::npos)
        << entry("Canvas/Group/Button");
}

// ---- the script player

// Notes each frame's pointer edges and where they happened.
struct PointerProbe : engine::Behaviour {
    // Must be set before the first Update, since it is used unchecked; the scene builder does so
    // as it adds the probe.
    std::vector<std::string>* notes = nullptr;
    void Update() override {
        const engine::Input& in = engine().input();
        const auto frame = std::to_string(engine().clock().frame);
        const Vec2 p = in.pointerPosition();
        // Notes within one frame follow the order of these checks, not the order of the script's
        // lines: down, up, text, then backspace, enter and escape.
        if (in.pointerPressedThisFrame())
            notes->push_back(frame + " down " + std::to_string(int(p.x)) + "," + std::to_string(int(p.y)));
        if (in.pointerReleasedThisFrame()) notes->push_back(frame + " up");
        if (!in.typedText().empty()) notes->push_back(frame + " text " + in.typedText());
        if (in.textKeyPressed(engine::TextKey::Backspace)) notes->push_back(frame + " backspace");
        if (in.textKeyPressed(engine::TextKey::Enter)) notes->push_back(frame + " enter");
        if (in.textKeyPressed(engine::TextKey::Escape)) notes->push_back(frame + " escape");
    }
};

// The parameter says whether the input acts as a touch device. The expected notes don't depend on
// it, so each script must play alike with mouse and touch.
class ScriptPlayerTest : public ::testing::TestWithParam<bool> {
protected:
    ScriptPlayerTest() {
        engine::throwOnFailure();
        engine.input().setTouchDevice(GetParam());
        engine.scenes().add("s", [this](engine::World& w) {
            engine::GameObject& camera = w.createObject("Main Camera");
            camera.setTag("MainCamera");
            camera.AddComponent<engine::Camera>();  // 10 units high on 1280x720: 72 px a unit
            w.createObject("Box").setLocalPosition({2, 1, 0});
            w.find("Box")->AddComponent<engine::BoxCollider2D>();
            w.createObject("Probe").AddComponent<PointerProbe>().notes = &notes;
        });
        engine.startAt(0);
    }
    ~ScriptPlayerTest() override { engine::setFailureHandler(nullptr); }

    // Runs frames with the player in the event pump; false when it stops on an error.
    bool run(chalkdots::ScriptPlayer& player, int frames, chalkdots::ScriptRecorder* recorder = nullptr) {
        // A new feed for each run, so no pointer state is carried over from an earlier call.
        chalkdots::PointerFeed feed;
        feed.setRecorder(recorder);
        bool ok = true;
        // Once a step has failed, the short circuit keeps the player from being stepped again. The
        // frame in progress still completes, and the loop below then ends, leaving the clock at
        // the failing frame.
        engine.setEventPump([&](engine::Input&) { ok = ok && player.step(engine, feed, {}); });
        for (int i = 0; i < frames && ok; ++i) engine.frame(1.0f / 60);
        // The pump holds references to this function's locals and must be removed before they go
        // out of scope.
        engine.setEventPump(nullptr);
        return ok;
    }
    static std::vector<engine::ScriptAction> parse(const char* text) {
        auto parsed = engine::parseScript(text);
        // EXPECT rather than ASSERT, because a fatal assertion needs a function returning void.
        EXPECT_TRUE(parsed.ok()) << parsed.error;
        return parsed.actions;
    }

    engine::Engine engine;
    std::vector<std::string> notes;
};

TEST_P(ScriptPlayerTest, ATapTakesTwoFramesAndWhatFollowsItWaits) {
    // 0.0167 is frame 1 (1/60 s) to the tenth of a millisecond a script is written in.
    chalkdots::ScriptPlayer player(parse("0.0167 tap Box\n0.03 down 0 0\n0.1 move-px 100 20\n0.1 up\n"));
    // The last two actions are due at 0.1 s, which is frame 6, so eight frames are enough. The
    // move and the release share that frame; the probe notes the release and has no note for
    // moves.
    ASSERT_TRUE(run(player, 8));
    EXPECT_TRUE(player.finished());
    const std::vector<std::string> expected = {
        "1 down 784,432",  // the box's centre: (640 + 2*72, 360 + 72)
        "2 up",
        "4 down 640,360",  // due in frame 2, after the tap's up and a frame without the pointer
        "6 up",
    };
    // Coordinates here count y upwards from the bottom: a box one unit above the middle is at 432,
    // not 288. Frame 3 has no note, being the frame without the pointer between the two presses.
    EXPECT_EQ(notes, expected);
}

TEST_P(ScriptPlayerTest, ATapOnANameNoActiveObjectHasStopsWithTheLineAndTheName) {
    // Hidden after the scene has started, so the object still exists and the error can say that it
    // is inactive rather than unknown.
    engine.world().find("Box")->SetActive(false);
    chalkdots::ScriptPlayer player(parse("# taps\n\n0.05 tap Box\n"));
    EXPECT_FALSE(run(player, 10));
    EXPECT_EQ(player.error(), "line 3: tap: no active object is named 'Box': it exists but is hidden (inactive) now");
    // 0.05 s is 3/60, so the run ends at frame 3 of the ten allowed.
    EXPECT_EQ(engine.clock().frame, 3u) << "stops in the frame the action was due";
    EXPECT_TRUE(notes.empty());
}

// Typing: in the frame it is due, the same on a touch screen; a recording writes it back
// as the script said it.
TEST_P(ScriptPlayerTest, TextAndKeysAreTypedInTheirFrameAndRecorded) {
    char* buffer = nullptr;
    std::size_t size = 0;
    std::FILE* out = open_memstream(&buffer, &size);
    ASSERT_NE(out, nullptr);
    {
        // The inner block ends the recorder's life while its FILE* is still open; the stream is
        // closed and the buffer read only afterwards.
        chalkdots::ScriptRecorder recorder(out, "typing");
        // Once C++ has resolved its escapes, the script holds a quoted text with \" inside it. The
        // # within the quotes must be typed, not taken as the start of a comment.
        chalkdots::ScriptPlayer player(
            parse("0.0167 text \"Zo\u00eb \\\"#1\\\"\"\n0.0167 key backspace\n0.05 key enter\n0.05 key escape\n"));
        ASSERT_TRUE(run(player, 4, &recorder));
        EXPECT_TRUE(player.finished());
    }
    std::fclose(out);
    const std::string recorded(buffer, size);
    std::free(buffer);
    const std::vector<std::string> expected = {"1 text Zo\u00eb \"#1\"", "1 backspace", "3 enter", "3 escape"};
    EXPECT_EQ(notes, expected);
    // Times come back with four decimals, so 0.05 is written as 0.0500, and the quotes inside the
    // text are escaped again.
    EXPECT_NE(recorded.find("0.0167 text \"Zo\u00eb \\\"#1\\\"\"\n0.0167 key backspace\n0.0500 key enter\n"), std::string::npos)
        << recorded;
}

// The generator gives the two instances readable suffixes, "mouse" and "touch", in place of
// numbers.
INSTANTIATE_TEST_SUITE_P(MouseAndTouch, ScriptPlayerTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& p) { return p.param ? "touch" : "mouse"; });

// ---- record in a window, replay headless

class RecordedDragTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(engine::loadAssetIndex(CHALKDOTS_ASSET_DIR));
        scenekit::setAssetDirectory(CHALKDOTS_ASSET_DIR);
    }
    RecordedDragTest() : dir(platform_test::scratchDir("record")) {
        // Set before playGame, because SDL reads these variables when its subsystems start; the
        // final 1 replaces a value already in the environment.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        engine::throwOnFailure();
    }
    ~RecordedDragTest() override { engine::setFailureHandler(nullptr); }

    // Each run gets its own engine and systems but the same seed, window size and settings path.
    // The size matters because the recording holds pixel positions, which mean the same place only
    // in a window of equal size. The setup is taken by value, so the caller's copy stays
    // unchanged.
    int playGame(chalkdots::PlaySetup setup) {
        engine::Engine engine;
        engine::FrameSystems systems(engine);
        modules::registerGameScenes(engine);
        setup.assetDir = CHALKDOTS_ASSET_DIR;
        setup.seed = 11;
        setup.options.windowWidth = 640;
        setup.options.windowHeight = 360;
        setup.options.settingsFile = (dir / "settings.txt").string();
        return chalkdots::play(engine, setup);
    }

    std::filesystem::path dir;
};

// Pushes the mouse events of a person: a click on "Upper", then a drag along the first
// stroke of A, then closes the window. The frames they land in are up to the wall clock.
void actLikeAPerson(engine::Engine& engine) {
    // Four points in world units make three segments, which the moves below walk one after the
    // other.
    static const Vec3 stroke[] = {{0, 3.73f, 0}, {-0.42f, 2.69f, 0}, {-0.87f, 1.65f, 0}, {-1.29f, 0.61f, 0}};
    const std::uint64_t frame = engine.clock().frame;
    auto push = [&](Uint32 type, Vec2 screen) {
        SDL_Event e{};
        e.type = type;
        // Engine screen positions count y from the bottom and SDL from the top, hence the flip: in
        // a window 360 high, y = 100 becomes 260.
        const int x = static_cast<int>(screen.x), y = engine.screen().height - static_cast<int>(screen.y);
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
            // Marks the left button as held during the motion, as SDL does for a real drag.
            e.motion.state = SDL_BUTTON_LMASK;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        // SDL copies the event into its queue, so a local variable is enough.
        SDL_PushEvent(&e);
    };
    auto world = [&](Vec3 p) { return engine::Camera::main()->worldToScreen(p).xy(); };
    if (frame == 20 || frame == 22) {
        Vec2 at;
        std::string why;
        // Looks the button up afresh for both press and release. If it can't be found, the
        // assertion records the reason and leaves this function, so nothing is pushed in that
        // frame.
        ASSERT_TRUE(chalkdots::ScriptPlayer::tapPoint(engine, "Btn_Upper", at, why)) << why;
        push(frame == 20 ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP, at);
    } else if (frame == 140) {
        push(SDL_MOUSEBUTTONDOWN, world(stroke[0]));
    } else if (frame > 140 && frame <= 164) {
        // Frame 141 gives k = 0, an eighth of the way along the first segment; frame 148 gives k =
        // 7 and f = 1, exactly stroke[1]. The last, frame 164, gives k = 23: segment 2 with f = 1,
        // so the highest index used is stroke[3].
        const auto k = frame - 141;  // 24 frames, 8 moves per segment
        const float f = static_cast<float>(k % 8 + 1) / 8;
        push(SDL_MOUSEMOTION, world(Vec3::lerp(stroke[k / 8], stroke[k / 8 + 1], f)));
    } else if (frame == 166) {
        // Released where the last move ended, so letting go adds no further travel.
        push(SDL_MOUSEBUTTONUP, world(stroke[3]));
    } else if (frame == 180) {
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    }
}

TEST_F(RecordedDragTest, ADragRecordedInAWindowReplaysTwiceToTheSameEventLog) {
    chalkdots::PlaySetup window;
    window.options.recordFile = (dir / "drag.txt").string();
    window.options.eventsFile = (dir / "window.jsonl").string();
    window.options.mute = true;
    // Called with the engine as the game runs, it picks what to push from the frame number alone
    // and keeps no state between calls.
    window.eachFrame = actLikeAPerson;
    ASSERT_EQ(playGame(window), 0);

    const std::string recorded = readFile(dir / "drag.txt");
    // These checks come before the replays, so a recording without press, moves or release is
    // reported as such and not just as differing logs.
    EXPECT_NE(recorded.find(" down-px "), std::string::npos) << recorded;
    EXPECT_NE(recorded.find(" move-px "), std::string::npos) << recorded;
    EXPECT_NE(recorded.find(" up\n"), std::string::npos) << recorded;

    std::vector<std::string> logs;
    for (const char* name : {"replay1.jsonl", "replay2.jsonl"}) {
        chalkdots::PlaySetup replay;
        replay.options.headless = true;
        replay.options.scriptFile = (dir / "drag.txt").string();
        std::string error;
        // Loading is asserted with its message, so a recording the parser rejects stops the test
        // before a replay starts.
        ASSERT_TRUE(chalkdots::loadScript(replay.options.scriptFile, replay.script, error)) << error;
        replay.options.eventsFile = (dir / name).string();
        ASSERT_EQ(playGame(replay), 0);
        logs.push_back(readFile(dir / name));
    }
    const std::string original = readFile(dir / "window.jsonl");
    // Makes sure the drag had an effect in the game; otherwise the comparisons below could succeed
    // on logs in which nothing was drawn.
    EXPECT_NE(original.find(R"("event":"clone","name":"Line_L0_D2")"), std::string::npos)
        << "the drag traced three segments:\n" << original;
    // Comparing the replays with each other first separates two kinds of failure: a replay that
    // doesn't repeat itself, and one that repeats but differs from the window run. Whole files are
    // compared, so times and frame numbers must agree too.
    EXPECT_EQ(logs[0], logs[1]);
    EXPECT_EQ(logs[0], original);
}

}  // namespace
