/*
 * Fills the shared catalogue with made-up pictures and clips, assembles a tracing scene by hand,
 * and gives tests the means to step, tap and inspect it. The constructor fills the catalogue and
 * registers one builder under three scene names; open() then picks the category, starts a scene,
 * runs a frame and fetches the controller and menu. Later helpers find objects by the names the
 * builder gave them and read sounds from the recorded plays. The catalogue, the letter category
 * and the phonicPlaying flag outlive a single test, so the destructor puts the last two back.
 */
#include "phonics_fixture.h"

#include <deque>
#include <map>
#include <memory>

#include "catalogue/data_feed.h"
#include "engine/core/failure.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/ui/canvas.h"
#include "tracing/hand_movement.h"

namespace phonics_test {

namespace {

// Returns the same pointer for a repeated name, in which case `pixels` is ignored and the first
// size stays. The deque matters: emplace_back leaves existing elements where they are, so pointers
// handed out earlier remain valid, which a growing vector would not promise.
const engine::Sprite* picture(const std::string& name, int pixels = 100) {
    static std::deque<engine::Sprite> store;
    static std::map<std::string, const engine::Sprite*> byName;
    if (auto it = byName.find(name); it != byName.end()) return it->second;
    const engine::Sprite* s = &store.emplace_back(engine::Sprite{.name = name, .key = name, .width = pixels, .height = pixels});
    byName.emplace(name, s);
    return s;
}

// Unlike picture(), this makes a new clip on every call, even for a name already used. The four
// "click" clips in a scene are therefore separate objects, and tests tell plays apart by name, not
// by pointer.
const engine::AudioClip* clip(const std::string& name, float length) {
    static std::deque<engine::AudioClip> store;
    return &store.emplace_back(engine::AudioClip{.name = name, .key = name, .length = length});
}

// `letter` is zero-based: 2 gives "cthing1" to "cthing4".
std::vector<std::string> picturesOf(int letter) {
    const std::string l(1, static_cast<char>('a' + letter));
    if (letter == 0) return {"apple", "ant", "axe", "arrow"};
    if (letter == 1) return {"ball", "bat", "bee", "bus", "boat", "bell"};
    if (letter == 4) return {"eggplant", "egg", "elephant", "engine"};
    return {l + "thing1", l + "thing2", l + "thing3", l + "thing4"};
}

}  // namespace

// Unlisted names, including "_sound" names such as "ball_sound", fall through to half a second.
float clipLength(const std::string& name) {
    if (name == "eggplant") return 1.25f;
    if (name == "eggplant_sound") return 0.75f;
    if (name == "apple") return 0.5f;
    if (name == "apple_sound") return 1.5f;
    if (name == "arrow") return 1.0f;
    if (name == "arrow_sound") return 3.0f;  // long enough to outlast the reveal
    return 0.5f;
}

// The lists are static and filled by appending, so a second run would double them; the flag lets
// only the first test in the process do the work.
void fillCatalogue() {
    static bool filled = false;
    if (filled) return;
    filled = true;
    for (int i = 0; i < 26; ++i) {
        SpriteArray pics;
        for (const std::string& name : picturesOf(i)) {
            pics.push_back(picture(name));
            // The skipped names leave the two lists out of step with the pictures and with each
            // other: index 1 is "ant" here but "axe_sound" in SoundAudios.
            if (name != "axe") DataFeed::NameAudios.push_back(clip(name, clipLength(name)));
            if (name != "ant") DataFeed::SoundAudios.push_back(clip(name + "_sound", clipLength(name + "_sound")));
        }
        // One array per letter, in alphabet order, so the index is the letter's number: 0 for A,
        // 25 for Z.
        DataFeed::PhonicSprites.push_back(std::make_shared<const SpriteArray>(pics));
        const std::string upper(1, static_cast<char>('A' + i));
        DataFeed::alphabetCllipsMale.push_back(clip(upper + "_male", 0.5f));
        DataFeed::alphabetCllipsFemale.push_back(clip(upper + "_female", 0.5f));
    }
    for (int i = 1; i <= 10; ++i) {
        DataFeed::numbersCllipsMale.push_back(clip(std::to_string(i) + "_male", 0.5f));
        DataFeed::numbersCllipsFemale.push_back(clip(std::to_string(i) + "_female", 0.5f));
    }
    DataFeed::appreciations = {clip("great", 1)};
    DataFeed::gameCompletion = {clip("tada", 1)};

    // Replaces the contents of both letter lists, which hold one character set at a time. Each
    // call therefore has to come right before the DataFeed call it prepares.
    auto load = [](const char* suffix, int count, bool numbers) {
        DataFeed::initialLetterSpritesList.clear();
        DataFeed::finalLetterSpritesList.clear();
        for (int i = 0; i < count; ++i) {
            // Only the first character of `suffix` counts: "a" with i = 2 gives "c". Numbers
            // ignore it and use i + 1, because stepping on from '1' would reach ':' instead of
            // "10".
            const std::string n = numbers ? std::to_string(i + 1) : std::string(1, static_cast<char>(suffix[0] + i));
            // 8 x 8 world units: the letter's box covers its dots
            DataFeed::initialLetterSpritesList.push_back(picture(n + "_outline", 800));
            DataFeed::finalLetterSpritesList.push_back(picture(n + "_colour", 800));
        }
    };
    load("A", 26, false);
    DataFeed::DataGen();
    load("a", 26, false);
    DataFeed::AddLowerCaseeLetters();
    load("1", 10, true);
    DataFeed::AddNumbers();
    DataFeed::initialLetterSpritesList.clear();
    DataFeed::finalLetterSpritesList.clear();
}

// Runs whenever one of the three scenes is built. Objects refer to each other through handles, so
// each one is created before the field that points to it is set, and the names are relied on by
// the fixture's lookups.
void buildTracingScene(engine::World& w) {
    auto& camera = w.createObject("Main Camera");
    camera.setTag("MainCamera");
    camera.setPosition({0, 0, -10});
    camera.AddComponent<engine::Camera>().orthographicSize = 5;
    camera.AddComponent<engine::AudioSource>().playOnAwake = false;
    auto& gc = camera.AddComponent<tracing::GameController>();

    auto& letter = w.createObject("Letter");
    letter.setPosition({0, 1.1f, 10});
    gc.letterObject = letter.handle();
    gc.letterRenderer = letter.AddComponent<engine::SpriteRenderer>().handleAs<engine::SpriteRenderer>();
    // Matches the 800-pixel letter pictures, which are 8 units wide and high.
    letter.AddComponent<engine::BoxCollider2D>().size = {8, 8};

    auto& bg = w.createObject("bg");
    bg.setPosition({0, 0, 50});
    bg.AddComponent<engine::SpriteRenderer>();
    bg.AddComponent<engine::BoxCollider2D>().size = {40, 20};
    gc.bg = bg.handle();
    gc.bgSprites = {picture("board")};

    auto& hand = w.createObject("Hand");
    hand.AddComponent<engine::SpriteRenderer>().sprite = picture("hand");
    hand.AddComponent<tracing::HandMovement>();
    gc.handObject = hand.handle();

    auto& sparkles = w.createObject("Sparkles");
    sparkles.AddComponent<engine::ParticleSystem>();
    sparkles.SetActive(false);
    gc.sparkleObjects = {sparkles.handle()};

    auto& dot = w.createObject("DotTemplate");
    dot.AddComponent<engine::SpriteRenderer>();
    dot.AddComponent<tracing::DotFadeIn>();
    // The dot, line and flare templates stay inactive in the scene; the controller gets only their
    // handles.
    dot.SetActive(false);
    gc.dotTemplate = dot.handle();
    auto& line = w.createObject("LineTemplate");
    line.AddComponent<engine::LineRenderer>();
    line.SetActive(false);
    gc.lineTemplate = line.handle();
    auto& flare = w.createObject("FlareTemplate");
    flare.AddComponent<tracing::FlareSelfDestroy>();
    flare.SetActive(false);
    gc.flareTemplate = flare.handle();
    gc.homeDot = picture("home");
    gc.nextDot = picture("next");
    gc.nextDotBlink = picture("nextBlink");
    gc.doneDot = picture("done");
    gc.otherDot = picture("other");
    gc.dotClip = clip("dot", 0.1f);

    auto& menuObject = w.createObject("Menu");
    auto& menu = menuObject.AddComponent<app::MenuController>();
    gc.menuScript = menuObject.handle();
    for (const char* name : {"Prev", "Next", "Grid", "Restart"}) {
        auto& b = w.createObject(name);
        // Hidden at the start: buttonsShown() takes a null result from find("Prev") to mean that
        // the buttons are not shown.
        b.SetActive(false);
        menu.menuButtons.push_back(b.handle());
    }
    auto& grid = w.createObject("AllLetters");
    grid.SetActive(false);
    menu.allLettersObject = grid.handle();

    auto& backdrop = w.createObject("AnimBg");
    backdrop.setPosition({0, 0, 13});
    // The last value, alpha, is 0, so the backdrop starts fully transparent.
    backdrop.AddComponent<engine::SpriteRenderer>().color = {0.1f, 0.2f, 0.3f, 0};
    auto& canvas = w.createObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    auto& caption = w.createObject("Caption", &canvas);
    caption.AddComponent<engine::UIElement>();
    caption.AddComponent<engine::Text>();
    caption.setLocalScale({0, 0, 0});

    // Indices count from 0 but names from 1: phonic(0) is "Phonic_1", which owns "Card_1" and the
    // labels ending in "_1". Cards, labels and pictures start at scale zero, so they exist but
    // have no visible size yet.
    for (int i = 0; i < 4; ++i) {
        const std::string n = std::to_string(i + 1);
        auto& card = w.createObject("Card_" + n);
        card.AddComponent<engine::SpriteRenderer>().sprite = picture("card");
        card.setLocalScale({0, 0, 0});
        auto& letterLabel = w.createObject("Txt_Letter_" + n, &canvas);
        letterLabel.AddComponent<engine::UIElement>();
        letterLabel.AddComponent<engine::Text>();
        letterLabel.setLocalScale({0, 0, 0});
        auto& nameLabel = w.createObject("Txt_PhonicName_" + n, &canvas);
        nameLabel.AddComponent<engine::UIElement>();
        nameLabel.AddComponent<engine::Text>();
        nameLabel.setLocalScale({0, 0, 0});

        auto& p = w.createObject("Phonic_" + n);
        p.setLocalScale({0, 0, 0});
        p.AddComponent<engine::SpriteRenderer>();
        // Off until the picture may be tapped; tappable() reads this flag, and runUntilPoppedIn()
        // waits for it.
        p.AddComponent<engine::BoxCollider2D>().setEnabled(false);
        auto& source = p.AddComponent<engine::AudioSource>();
        source.playOnAwake = false;
        auto& image = p.AddComponent<phonics::PhonicImage>();
        image.Card = card.handle();
        image.Txt_Letter = letterLabel.handle();
        image.Txt_PhonicName = nameLabel.handle();
        image.PhonicSound = source.handleAs<engine::AudioSource>();
        image.PopulateSound = clip("pop", 0.3f);
        image.ClickSound = clip("click", 0.2f);
        // The hand, backdrop, camera, menu and caption are shared by all four pictures, while the
        // card, labels and audio source belong to one picture each.
        image.guideHand = hand.handle();
        image.AnimBg = backdrop.handle();
        image.mainCamera = camera.handle();
        image.menuScript = menuObject.handle();
        image.PhonicText = caption.handle();
        p.AddComponent<phonics::Animations>();
        auto& motion = p.AddComponent<phonics::LinearAnimatior>();
        // Gives each picture its own idle motion: the first stretches in x, the second in y, the
        // third rotates, and the fourth stretches in both x and y.
        motion.sizeX = i == 0 || i == 3;
        motion.sizeY = i == 1 || i == 3;
        motion.rotZ = i == 2;
        motion.setEnabled(false);  // until its first idle motion, resting at 0.5
        // Both lists are filled in the same order, so an index means the same picture to the
        // controller and to the menu.
        gc.PhonicObjects.push_back(p.handle());
        menu.phonicElements.push_back(p.handle());
    }
    menu.phonicScript = menu.phonicElements[0];
}

// The failure handler is set before anything else runs, so a failure while filling the catalogue
// or building a scene throws too. The builder is only registered here; open() starts a scene.
PhonicsTest::PhonicsTest()
    : platform(engine), systems(engine), audio(engine) {
    engine::throwOnFailure();
    fillCatalogue();
    tracing::GameController::phonicPlaying = false;
    for (const char* scene : {"Upper", "Lower", "Numbers"}) engine.scenes().add(scene, buildTracingScene);
}

PhonicsTest::~PhonicsTest() {
    tracing::GameController::phonicPlaying = false;
    DataFeed::letterCategory = "UPPER";
    engine::setFailureHandler(nullptr);
}

// The category is set before the scene starts, so it is already right when the first frame runs.
// May be called again within a test, which replaces both stored pointers; references taken from
// controller() or menu() before that must not be kept.
void PhonicsTest::open(const std::string& scene) {
    DataFeed::letterCategory = scene == "Upper" ? "UPPER" : scene == "Lower" ? "LOWER" : "NUMBERS";
    engine.startAt(engine.scenes().indexOf(scene));
    platform.runFrames(1);
    controller_ = engine.world().find("Main Camera")->GetComponent<tracing::GameController>();
    menu_ = engine.world().find("Menu")->GetComponent<app::MenuController>();
    // ASSERT_NE returns from open() only, not from the test that called it.
    ASSERT_NE(controller_, nullptr);
    ASSERT_NE(menu_, nullptr);
}

// Waits for the first and last pictures to become tappable, for at most 3 s, then runs one more
// frame.
void PhonicsTest::runUntilPoppedIn() {
    platform.runUntil([&] { return tappable(0) && tappable(3); }, 3);
    platform.runFrames(1);
}

// Walks the full object list instead of using find(), and does not stop at a match, so the last of
// several objects with the same name is returned.
engine::GameObject& PhonicsTest::obj(const std::string& name) {
    engine::GameObject* o = nullptr;
    for (engine::GameObject* candidate : engine.world().objects())
        if (candidate->name() == name) o = candidate;
    if (!o) throw std::runtime_error("no object " + name);
    return *o;
}

// Gives an empty string when there is no renderer or no sprite, so a comparison with a picture
// name simply fails.
std::string PhonicsTest::pictureOf(int i) {
    auto* s = phonic(i).GetComponent<engine::SpriteRenderer>();
    return s && s->sprite ? s->sprite->name : std::string();
}

bool PhonicsTest::tappable(int i) {
    auto* box = phonic(i).GetComponent<engine::BoxCollider2D>();
    return box && box->enabled();
}

engine::Vec2 PhonicsTest::screenOf(engine::Vec3 world) {
    return engine::Camera::main()->worldToScreen(world).xy();
}

// Press and release get a frame each. The screen point is worked out once, before the press, so a
// picture that moves in between does not shift the tap.
void PhonicsTest::tap(engine::Vec3 world) {
    platform.pointerDown(screenOf(world));
    platform.runFrames(1);
    platform.pointerUp();
    platform.runFrames(1);
}

// Names must match exactly: "arrow" does not pick up "arrow_sound". Plays keep their recorded
// order.
std::vector<engine::PlayRecord> PhonicsTest::playsOf(const std::string& clipName) const {
    std::vector<engine::PlayRecord> out;
    for (const engine::PlayRecord& p : audio.plays())
        if (p.clip == clipName) out.push_back(p);
    return out;
}

// The comparison is strict, so passing the time of one play finds a later one, and the default of
// -1 still accepts a play at time 0.
double PhonicsTest::firstPlay(const std::string& clipName, double after) const {
    for (const engine::PlayRecord& p : audio.plays())
        if (p.clip == clipName && p.time > after) return p.time;
    return -1;
}

}  // namespace phonics_test
