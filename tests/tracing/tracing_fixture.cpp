/*
 * Builds a small tracing world for tests and plays it with a simulated pointer. The TracingTest
 * constructor fills the shared catalogue and registers buildScene under three scene names; open()
 * then sets category and input mode and starts one of them. From there the helpers wait for a
 * stroke's dots, drag along its points frame by frame, and read back dots, lines and played clips.
 * Pictures, clips and catalogue entries are static and outlive a test, while the engine and its
 * world belong to the single fixture.
 */
#include "tracing_fixture.h"

#include <cmath>
#include <deque>
#include <map>
#include <memory>

#include "catalogue/data_feed.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphics.h"
#include "tracing/effects.h"

// Returns one picture per name for the whole process, so tests can compare pictures by pointer.
// The size counts only on the first request; a later call with other numbers gets the first
// picture back.
const engine::Sprite* fakePicture(const std::string& name, int widthPx, int heightPx) {
    static std::deque<engine::Sprite> store;
    static std::map<std::string, const engine::Sprite*> byName;
    if (auto found = byName.find(name); found != byName.end()) return found->second;
    // A deque keeps its elements in place when it grows at the end, so the pointers already handed
    // out stay valid; a vector would move them.
    const engine::Sprite* made =
        &store.emplace_back(engine::Sprite{.name = name, .key = name, .width = widthPx, .height = heightPx});
    byName.emplace(name, made);
    return made;
}

// Works like fakePicture: the first request for a name fixes the clip's length.
const engine::AudioClip* fakeClip(const std::string& name, float seconds) {
    static std::deque<engine::AudioClip> store;
    static std::map<std::string, const engine::AudioClip*> byName;
    if (auto found = byName.find(name); found != byName.end()) return found->second;
    const engine::AudioClip* made = &store.emplace_back(engine::AudioClip{.name = name, .key = name, .length = seconds});
    byName.emplace(name, made);
    return made;
}

const Dots& dots() {
    static const Dots d{fakePicture("dot_home"), fakePicture("dot_next"), fakePicture("dot_next_blink"),
                        fakePicture("dot_done"), fakePicture("dot_other")};
    return d;
}

namespace {

// The two lists hold one category at a time, with the same index for a character's outline and its
// coloured picture. They are emptied first so that the previous category's pictures don't shift
// the indexes.
void addLetterPictures(Category category) {
    DataFeed::initialLetterSpritesList.clear();
    DataFeed::finalLetterSpritesList.clear();
    for (int i = 0; i < characterCount(category); ++i) {
        DataFeed::initialLetterSpritesList.push_back(fakePicture(characterName(category, i) + "_outline", 800, 800));
        DataFeed::finalLetterSpritesList.push_back(fakePicture(characterName(category, i) + "_colour", 800, 800));
    }
}

// E has six pictures, the first of them the egg plant; every other letter four.
PhonicArray phonicsOf(int index) {
    // The index counts from 0 for a, so 1 gives "bthing1" to "bthing4" and 4 is e.
    std::string small(1, static_cast<char>('a' + index));
    SpriteArray pictures;
    if (index == 4) {
        for (const char* name : {"eggplant", "egg", "elephant", "envelope", "eel", "emu"}) pictures.push_back(fakePicture(name));
    } else {
        for (int k = 1; k <= 4; ++k) pictures.push_back(fakePicture(small + "thing" + std::to_string(k)));
    }
    return std::make_shared<const SpriteArray>(std::move(pictures));
}

}  // namespace

void fillTracingCatalogue() {
    // The DataFeed lists are static and are appended to below, so a second fill would leave 52
    // letter entries instead of 26. The constructor calls this for each test, and only the first
    // call does the work.
    static bool filled = false;
    if (filled) return;
    filled = true;
    for (int i = 0; i < 26; ++i) {
        DataFeed::PhonicSprites.push_back(phonicsOf(i));
        const std::string name(DataFeed::LETTERS[static_cast<std::size_t>(i)]);
        DataFeed::alphabetCllipsMale.push_back(fakeClip(name + "_male"));
        DataFeed::alphabetCllipsFemale.push_back(fakeClip(name + "_female"));
    }
    for (int i = 0; i < 10; ++i) {
        const std::string name(DataFeed::NUMBERS[static_cast<std::size_t>(i)]);
        DataFeed::numbersCllipsMale.push_back(fakeClip(name + "_male"));
        DataFeed::numbersCllipsFemale.push_back(fakeClip(name + "_female"));
    }
    DataFeed::appreciations = {fakeClip("great"), fakeClip("welldone"), fakeClip("superb")};
    DataFeed::gameCompletion = {fakeClip("tada"), fakeClip("cheer")};
    // Each generator call follows a refill of the picture lists for its own category. Keep the
    // pairs together: the next refill discards what the lists held.
    addLetterPictures(Category::UPPER);
    DataFeed::DataGen();
    addLetterPictures(Category::LOWER);
    DataFeed::AddLowerCaseeLetters();
    addLetterPictures(Category::NUMBERS);
    DataFeed::AddNumbers();
    DataFeed::initialLetterSpritesList.clear();
    DataFeed::finalLetterSpritesList.clear();
}

namespace {

// Makes an object that is sure to have a SpriteRenderer, which buildScene relies on when it
// fetches the letter's. The picture may be null, as it is for the letter.
engine::GameObject& sprite(engine::World& w, const std::string& name, const engine::Sprite* picture, engine::Vec3 at,
                           int order = 0, engine::GameObject* parent = nullptr) {
    auto& o = w.createObject(name, parent);
    o.setPosition(at);
    auto& r = o.AddComponent<engine::SpriteRenderer>();
    r.sprite = picture;
    r.sortingOrder = order;
    return o;
}

engine::GameObject& sparkleSet(engine::World& w, const std::string& name, bool bursts) {
    auto& set = w.createObject(name);
    auto& left = w.createObject("Left", &set);
    auto& right = w.createObject("Right", &set);
    for (engine::GameObject* e : {&left, &right}) {
        auto& ps = e->AddComponent<engine::ParticleSystem>();
        ps.playOnAwake = false;
        // A burst set has no steady flow and emits through its burst entry alone; the other kind
        // has a steady rate of 30 and no bursts.
        ps.rateOverTime = bursts ? 0 : 30;
        if (bursts) ps.bursts = {{0, 20}};
        ps.startLifetime = 1.5f;
    }
    if (bursts) {
        auto& b = set.AddComponent<tracing::Sparklesbursts>();
        b.leftObject = left.handle();
        b.rightObject = right.handle();
    } else {
        auto& f = set.AddComponent<tracing::SparklesTopFlow>();
        f.leftObject = left.handle();
        f.rightObject = right.handle();
    }
    // Switched off last, once both handles are set, so that switching the set on later finds its
    // emitters and can place them.
    set.SetActive(false);
    return set;
}

engine::GameObject& label(engine::World& w, const std::string& name, engine::GameObject& canvas) {
    auto& o = w.createObject(name, &canvas);
    o.AddComponent<engine::UIElement>();
    o.AddComponent<engine::Text>();
    // Scale zero hides the label while the object itself stays active.
    o.setLocalScale({0, 0, 0});
    return o;
}

// Sorting orders run from -10 for the background through -4 and -3 for cards and phonics, 0 for
// the letter, 1 for dots and lines and 3 for flares to 5 for the hand. A new object needs an order
// that fits between these.
void buildScene(engine::World& w) {
    auto& cam = w.createObject("Main Camera");
    cam.setTag("MainCamera");
    cam.setPosition({0, 0, -10});
    cam.AddComponent<engine::Camera>().orthographicSize = 5;
    cam.AddComponent<engine::AudioSource>().playOnAwake = false;

    auto& letter = sprite(w, "Letter", nullptr, {0, 1.1f, 10});
    letter.AddComponent<engine::BoxCollider2D>();
    auto& bg = sprite(w, "bg", fakePicture("bg_one", 2000, 1200), {0, 0, 20}, -10);
    // The box is larger than the picture: at the letters' scale of 100 pixels to a unit, 2000 x
    // 1200 covers 20 x 12 units, against 40 x 20 here.
    bg.AddComponent<engine::BoxCollider2D>().size = {40, 20};

    auto& dot = sprite(w, "Dot", dots().other, {}, 1);
    dot.AddComponent<tracing::DotFadeIn>();
    dot.SetActive(false);
    auto& line = w.createObject("Line");
    auto& drawer = line.AddComponent<engine::LineRenderer>();
    drawer.startWidth = drawer.endWidth = 0.35f;
    drawer.startColor = drawer.endColor = {0.9f, 0.3f, 0.5f, 1};
    drawer.sortingOrder = 1;
    line.SetActive(false);
    auto& flare = sprite(w, "Flare", fakePicture("flare"), {}, 3);
    flare.AddComponent<tracing::FlareSelfDestroy>();
    flare.SetActive(false);

    auto& handObject = sprite(w, "Hand", fakePicture("hand"), {}, 5);
    handObject.AddComponent<tracing::HandMovement>();

    auto& menuObject = w.createObject("Menu");
    auto& menu = menuObject.AddComponent<app::MenuController>();
    for (const char* name : {"Previous", "Next", "Grid", "Restart"}) {
        auto& button = w.createObject(name);
        // buttonsShown() takes finding "Next" as the sign that the buttons are up, so they have to
        // start inactive.
        button.SetActive(false);
        menu.menuButtons.push_back(button.handle());
    }

    auto& canvas = w.createObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    std::vector<engine::ObjectHandle> phonics;
    // Each phonic comes with a card one unit behind it and two labels. The labels are children of
    // the canvas, not of the phonic, so moving or scaling the phonic doesn't carry them along.
    for (int i = 1; i <= 4; ++i) {
        const std::string n = std::to_string(i);
        auto& phonic = sprite(w, "Phonic_" + n, fakePicture("blank"), {0, 0, 12}, -3);
        phonic.setLocalScale({0, 0, 0});
        auto& box = phonic.AddComponent<engine::BoxCollider2D>();
        box.setEnabled(false);
        auto& source = phonic.AddComponent<engine::AudioSource>();
        source.playOnAwake = false;
        auto& fake = phonic.AddComponent<FakePhonic>();
        auto& card = sprite(w, "Card_" + n, fakePicture("card"), {0, 0, 13}, -4);
        card.setLocalScale({0, 0, 0});
        fake.Card = card.handle();
        fake.Txt_Letter = label(w, "Letter_" + n, canvas).handle();
        fake.Txt_PhonicName = label(w, "Name_" + n, canvas).handle();
        fake.PhonicSound = source.handleAs<engine::AudioSource>();
        fake.PopulateSound = fakeClip("pop");
        phonics.push_back(phonic.handle());
    }

    // Comes last because it needs handles to nearly everything above. The fields are filled after
    // AddComponent returns, so nothing that runs inside that call can see them.
    auto& gc = cam.AddComponent<tracing::GameController>();
    gc.letterObject = letter.handle();
    gc.letterRenderer = letter.GetComponent<engine::SpriteRenderer>()->handleAs<engine::SpriteRenderer>();
    gc.handObject = handObject.handle();
    gc.sparkleObjects = {sparkleSet(w, "Bursts", true).handle(), sparkleSet(w, "TopFlow", false).handle()};
    gc.PhonicObjects = phonics;
    gc.menuScript = menuObject.handle();
    gc.lineTemplate = line.handle();
    gc.dotTemplate = dot.handle();
    gc.flareTemplate = flare.handle();
    gc.homeDot = dots().home;
    gc.nextDot = dots().next;
    gc.nextDotBlink = dots().blink;
    gc.doneDot = dots().done;
    gc.otherDot = dots().other;
    gc.dotClip = fakeClip("click", 0.1f);
    gc.bg = bg.handle();
    // The first entry is the very picture the bg object already shows, since fakePicture returns
    // the same pointer for the same name.
    gc.bgSprites = {fakePicture("bg_one", 2000, 1200), fakePicture("bg_two", 2000, 1200)};
    // Longer than a name, so that the dots have to wait for them (the setting is off
    // unless a test turns it on).
    for (char small = 'a'; small <= 'z'; ++small) gc.letterSoundClips.push_back(fakeClip(std::string("sound_") + small, 1.2f));
}

}  // namespace

TracingTest::TracingTest() : platform(engine), systems(engine), audio(engine) {
    engine::throwOnFailure();
    fillTracingCatalogue();
    systems.render().setRenderer(&recorder);
    // All three names share one builder; what sets the scenes apart is the category chosen in
    // open().
    for (const char* name : {"Upper", "Lower", "Numbers"}) engine.scenes().add(name, buildScene);
    // This flag is static and would carry over from one test to the next, so it is cleared here
    // and again in the destructor.
    tracing::GameController::phonicPlaying = false;
}

TracingTest::~TracingTest() {
    tracing::GameController::phonicPlaying = false;
    DataFeed::letterCategory = "UPPER";
    engine::setFailureHandler(nullptr);
}

void TracingTest::open(const std::string& scene, bool touch, const std::string& category) {
    std::string upper = scene;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // Without an explicit category the scene name in capitals is used, so "Lower" gives "LOWER".
    // Category and touch mode are set before startAt so that they are in place when the scene
    // starts.
    DataFeed::letterCategory = category.empty() ? upper : category;
    engine.input().setTouchDevice(touch);
    engine.startAt(engine.scenes().indexOf(scene));
}

tracing::GameController& TracingTest::controller() const {
    return must(must(engine.world().mainCamera()).GetComponent<tracing::GameController>());
}

tracing::HandMovement& TracingTest::hand() const { return must(the("Hand").GetComponent<tracing::HandMovement>()); }

engine::Vec2 TracingTest::toScreen(engine::Vec3 world) const {
    return must(must(engine.world().mainCamera()).GetComponent<engine::Camera>()).worldToScreen(world).xy();
}

// Moves the pointer in equal steps no longer than step, one frame each, ignoring depth. A distance
// of 1.1 with step 0.25 gives 4.4, rounded up to 5 moves of 0.22. Equal points still give one
// move. The button isn't touched, so call down() first for a drag; step must be above zero.
void TracingTest::dragTo(engine::Vec3 from, engine::Vec3 to, float step) {
    const float length = engine::Vec3::distance({from.x, from.y, 0}, {to.x, to.y, 0});
    const int steps = std::max(1, static_cast<int>(std::ceil(length / step)));
    for (int i = 1; i <= steps; ++i) {
        move(engine::Vec3::lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)));
        frames();
    }
}

bool TracingTest::waitForDots(float seconds) {
    return runUntil([&] { return controller().tracingStarted() && !controller().dotsList.empty(); }, seconds);
}

void TracingTest::traceStroke() {
    // A copy, because the controller may replace its current positions while the drag is still
    // running. The stroke must have at least one point.
    const Stroke s = stroke();
    down(s[0]);
    // Lets the press take effect at the first point before the pointer moves on.
    frames();
    for (std::size_t i = 1; i < s.size(); ++i) dragTo(s[i - 1], s[i]);
    up();
    frames();
}

void TracingTest::traceLetter() {
    // Read once up front, so the loop keeps to this letter's count even if the controller changes
    // it along the way.
    const int strokes = controller().strokeCount;
    for (int s = 0; s < strokes; ++s) {
        // A failed ASSERT leaves only this function; the calling test goes on unless it checks for
        // a fatal failure itself.
        ASSERT_TRUE(waitForDots()) << "stroke " << s;
        ASSERT_EQ(controller().currentStrokeIndex, s);
        traceStroke();
    }
}

// An index out of range, a destroyed dot and a dot without a picture all give an empty string, so
// a test can ask about dots that have gone.
std::string TracingTest::dotPicture(int i) const {
    const auto& list = controller().dotsList;
    if (i < 0 || static_cast<std::size_t>(i) >= list.size()) return "";
    engine::GameObject* dot = list[static_cast<std::size_t>(i)].get();
    auto* r = dot ? dot->GetComponent<engine::SpriteRenderer>() : nullptr;
    return r && r->sprite ? r->sprite->name : "";
}

// Unlike dotPicture, this throws for a bad index or a missing dot.
int TracingTest::dotOrder(int i) const {
    engine::GameObject& dot = must(controller().dotsList.at(static_cast<std::size_t>(i)).get());
    return must(dot.GetComponent<engine::SpriteRenderer>()).sortingOrder;
}

std::vector<std::string> TracingTest::lineNames() const {
    std::vector<std::string> out;
    for (const auto& h : controller().linesList) {
        engine::GameObject* o = h.get();
        // Lost lines keep their place in the result, so its indexes match linesList.
        out.push_back(o ? o->name() : "(gone)");
    }
    return out;
}

int TracingTest::countNamed(const std::string& name) const {
    int n = 0;
    for (engine::GameObject* o : engine.world().objects())
        if (o->name() == name && !o->destroyRequested()) ++n;
    return n;
}

// Take playCount() before an action and pass it here to get just the clips played since, in order.
std::vector<std::string> TracingTest::clipsSince(std::size_t from) const {
    std::vector<std::string> out;
    for (std::size_t i = from; i < audio.plays().size(); ++i) out.push_back(audio.plays()[i].clip);
    return out;
}
