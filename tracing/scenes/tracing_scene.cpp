// The tracing scenes "Upper", "Lower" and "Numbers": the letter in the middle of a
// cheerful background, the dot, line and flare templates the controller clones, the
// guide hand, two sparkle sets, the navigation buttons and the four phonic pictures
// with their cards and labels around the tracing area.
//
// World layout (10 units high): the letter picture is 8 x 8 units centred on (0, 1.1);
// depths: lines and dots at z 10, flares at 9, phonic pictures at 12, background at 20.
// Drawing order: background -10, letter -1, lines 0, dots 1 (home dot 2), cards 3,
// pictures 4, flares 6, sparkles 7, hand 9.
#include <string>

#include "app/calm_screen.h"
#include "app/menu_controller.h"
#include "engine/core/engine.h"
#include "engine/core/failure.h"
#include "engine/settings/settings_store.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "scenekit/building_blocks.h"
#include "scenekit/content.h"
#include "tracing/effects.h"
#include "tracing/game_controller.h"
#include "tracing/hand_movement.h"
#include "tracing/practice/practice_play.h"
#include "tracing/scenes/phonic_objects.h"
#include "tracing/scenes/scenes.h"
#include "tracing/scenes/tracing_arrangement.h"

namespace tracing {

using namespace scenekit;

namespace {

const engine::Color kPaper{0.97f, 0.95f, 0.88f, 1};

engine::GameObject& dotTemplate(engine::World& world) {
    auto& dot = makeSprite(world, "Dot", picture("tracing/dot_other"), {0, 0, 10}, 1);
    dot.setLocalScale({0.6f, 0.6f, 1});  // 0.77 units across: big enough for a small finger
    dot.AddComponent<DotFadeIn>();
    dot.SetActive(false);
    return dot;
}

engine::GameObject& lineTemplate(engine::World& world) {
    auto& line = world.createObject("Line");
    auto& drawer = line.AddComponent<engine::LineRenderer>();
    drawer.startWidth = drawer.endWidth = 0.42f;  // a thick marker
    drawer.startColor = drawer.endColor = engine::Color::white();
    drawer.numCapVertices = drawer.numCornerVertices = 8;
    drawer.sortingOrder = 0;
    auto& looks = line.AddComponent<LineRendererAttributes>();
    looks.material = std::make_shared<Material>(Material{{0.16f, 0.45f, 0.93f, 1}});  // a bright blue marker
    looks.colors = {{0.93f, 0.26f, 0.33f, 1}, {0.2f, 0.55f, 0.95f, 1}, {0.2f, 0.7f, 0.35f, 1},
                    {0.98f, 0.6f, 0.1f, 1}, {0.55f, 0.3f, 0.85f, 1}};
    line.SetActive(false);
    return line;
}

// A small burst of stars where the finger lands and at every reached dot.
engine::GameObject& flareTemplate(engine::World& world, bool calm) {
    auto& flare = world.createObject("Flare");
    flare.setPosition({0, 0, 9});
    auto& ps = flare.AddComponent<engine::ParticleSystem>();
    ps.sprite = &picture("tracing/flare");
    ps.loop = false;
    ps.duration = 0.3f;
    ps.rateOverTime = 0;
    ps.bursts = {{0, 10}};
    ps.startLifetime = {0.35f, 0.6f};
    ps.startSpeed = {1.5f, 3.0f};
    ps.startSize = {0.25f, 0.45f};
    ps.startColor = {{1, 0.95f, 0.5f, 1}, {1, 0.7f, 0.3f, 1}};
    ps.colorOverLifetime.keys = {{0, {1, 1, 1, 1}}, {1, {1, 1, 1, 0}}};
    ps.sizeOverLifetime.keys = {{0, 1}, {1, 0.3f}};
    ps.shape = engine::EmitterShape::Circle;
    ps.shapeRadius = 0.1f;
    ps.simulationSpace = engine::SimulationSpace::World;
    ps.sortingOrder = 6;
    if (calm) app::calmDown(ps);
    flare.AddComponent<FlareSelfDestroy>();
    flare.SetActive(false);
    return flare;
}

engine::ParticleSystem& sparkleEmitter(engine::GameObject& emitter, const engine::Sprite& sprite, bool burst, bool calm) {
    auto& ps = emitter.AddComponent<engine::ParticleSystem>();
    ps.sprite = &sprite;
    ps.playOnAwake = false;
    ps.loop = !burst;
    ps.duration = burst ? 2.5f : 3.0f;
    ps.rateOverTime = burst ? 0 : 28;
    if (burst) ps.bursts = {{0, 40}, {0.5f, 30}, {1.0f, 25}};
    ps.startLifetime = {1.4f, 2.4f};
    ps.startSpeed = burst ? engine::FloatRange{5, 9} : engine::FloatRange{1, 2.5f};
    ps.startSize = {0.25f, 0.5f};
    ps.startColor = {{1, 1, 1, 1}, {1, 1, 1, 1}};  // the pictures bring their own colours
    ps.colorOverLifetime.keys = {{0, {1, 1, 1, 1}}, {0.7f, {1, 1, 1, 1}}, {1, {1, 1, 1, 0}}};
    ps.gravityModifier = burst ? 0.6f : 0.15f;
    ps.shape = engine::EmitterShape::Cone;
    ps.shapeAngle = burst ? 25 : 40;
    ps.shapeRadius = 0.3f;
    ps.simulationSpace = engine::SimulationSpace::World;
    ps.sortingOrder = 7;
    if (calm) app::calmDown(ps);
    return ps;
}

// A sparkle set: two emitters that its placing behaviour puts in two screen corners,
// turned by `leftAngle` / `rightAngle` about the viewing axis.
template <class Placing>
engine::GameObject& sparkleSet(engine::World& world, const std::string& name, bool burst, bool calm, float leftAngle,
                               float rightAngle, const char* leftPicture, const char* rightPicture) {
    auto& set = world.createObject(name);
    auto& left = world.createObject("Left", &set);
    auto& right = world.createObject("Right", &set);
    left.setLocalEulerAngles({0, 0, leftAngle});
    right.setLocalEulerAngles({0, 0, rightAngle});
    sparkleEmitter(left, picture(leftPicture), burst, calm);
    sparkleEmitter(right, picture(rightPicture), burst, calm);
    auto& place = set.AddComponent<Placing>();
    place.leftObject = left.handle();
    place.rightObject = right.handle();
    set.SetActive(false);
    return set;
}

// The practice settings as the grown-up left them, read as each tracing scene opens. One
// reader for the run, so that a bad value is named once.
practice::PracticeSettings practiceSettings() {
    static practice::PracticeSettingsReader reader([](std::string_view line) { engine::logWarning(line); });
    const engine::SettingsStore* store = engine::Engine::current().service<engine::SettingsStore>();
    return store ? reader.read(*store) : practice::PracticeSettings{};
}

// The practice steps' parts, only when they are on (off, the scene is as it always was):
// the steps themselves beside the controller, the tick button beside the navigation and
// each grid cell's count of steps passed.
void addPracticeSteps(engine::World& world, engine::GameObject& camera, engine::GameObject& canvas,
                      engine::GameObject& grid, engine::Handle<engine::AudioSource> click,
                      const std::string& sceneName, const practice::PracticeSettings& settings) {
    auto& play = camera.AddComponent<practice::PracticePlay>();
    play.settings = settings;
    play.pen = &picture("tracing/pen");
    play.arrow = &picture("tracing/arrow");
    for (int i = 1; i <= 4; ++i) play.numbers.push_back(&picture("tracing/number_" + std::to_string(i)));
    play.tryAgain = &sound("voices/practice/try_again");
    auto handle = play.handleAs<practice::PracticePlay>();
    auto& done = makeButton(world, "Btn_Done", canvas, picture("buttons/done"), {1, 1}, {-42, -42}, {64, 64}, click);
    done.onClick.add(handle, &practice::PracticePlay::Done);
    done.gameObject().SetActive(false);
    play.doneButton = done.gameObject().handle();
    play.letterGrid = grid.handle();
    const bool numbers = sceneName == "Numbers";
    for (int i = 0; i < (numbers ? 10 : 26); ++i) {
        const std::string text = numbers ? std::to_string(i + 1)
                                         : std::string(1, static_cast<char>((sceneName == "Lower" ? 'a' : 'A') + i));
        engine::GameObject* cell = grid.findChild("Letter_" + text);
        if (!cell) continue;
        // in the cell's top right corner, clear of its letter
        auto& label = makeLabel(world, "Steps", *cell, "0/4", 12, {1, 1}, {-12, -9}, {24, 14});
        label.color = {0.25f, 0.5f, 0.3f, 1};
        play.gridLabels.push_back(label.gameObject().handle());
    }
}

}  // namespace

void buildTracingScene(engine::World& world, const std::string& sceneName) {
    // Read once as the scene is built: a change in the grown-ups' corner shows in the next scene.
    const practice::PracticeSettings settings = practiceSettings();
    const bool calm = app::calmScreen(engine::Engine::current());
    // The cards reach 7.25 units either side of the centre: they keep a margin on any screen.
    // The numbers have no cards, but their letter grid's cross reaches 6.9 units out.
    auto& camera = makeCamera(world, kPaper, sceneName == "Numbers" ? 7.0f : 7.55f);
    scenekit::Arrangement& arrangement = scenekit::addArrangement(camera);
    auto click = camera.GetComponent<engine::AudioSource>()->handleAs<engine::AudioSource>();

    auto& bg = makeBackground(world, "bg", picture("tracing/backgrounds/bg_1"));
    bg.AddComponent<engine::BoxCollider2D>().size = {60, 30};  // the whole play area, whatever the screen

    auto& letter = world.createObject("Letter");
    letter.setPosition({0, 1.1f, 10});
    letter.AddComponent<engine::SpriteRenderer>().sortingOrder = -1;
    letter.AddComponent<engine::BoxCollider2D>().size = {8, 8};

    auto& hand = makeSprite(world, "Hand", picture("tracing/hand"), {0, 0, 10}, 9);
    hand.setLocalScale({0.55f, 0.55f, 1});
    hand.AddComponent<HandMovement>().setLeftHanded(settings.leftHanded);

    auto& menuObject = world.createObject("MenuController");
    auto& menu = menuObject.AddComponent<app::MenuController>();
    auto menuHandle = menu.handleAs<app::MenuController>();
    auto& canvas = makeCanvas(world, "Canvas");
    TracingButtons buttons = makeNavigation(world, canvas, menuHandle, click, sceneName);
    menu.menuButtons = buttons.group;
    menu.allLettersObject = buttons.letterGrid;

    std::vector<engine::ObjectHandle> phonics;
    if (sceneName != "Numbers") phonics = makePhonicObjects(world, canvas, {hand.handle(), camera.handle(), menuObject.handle()});
    menu.phonicElements = phonics;
    if (!phonics.empty()) menu.phonicScript = phonics.front();

    auto& controller = camera.AddComponent<GameController>();
    controller.letterObject = letter.handle();
    controller.letterRenderer = letter.GetComponent<engine::SpriteRenderer>()->handleAs<engine::SpriteRenderer>();
    controller.handObject = hand.handle();
    // Confetti shooting up from the bottom corners, leaning in towards the letter; and
    // stars falling gently from the top corners, pointing down and in.
    controller.sparkleObjects = {
        sparkleSet<Sparklesbursts>(world, "SparklesBursts", true, calm, -20, 20, "tracing/confetti_1", "tracing/confetti_2")
            .handle(),
        sparkleSet<SparklesTopFlow>(world, "SparklesTopFlow", false, calm, 225, 135, "tracing/star", "tracing/sparkle")
            .handle()};
    controller.PhonicObjects = phonics;
    controller.menuScript = menuObject.handle();
    controller.lineTemplate = lineTemplate(world).handle();
    controller.dotTemplate = dotTemplate(world).handle();
    controller.flareTemplate = flareTemplate(world, calm).handle();
    controller.homeDot = &picture("tracing/dot_home");
    controller.nextDot = &picture("tracing/dot_next");
    controller.nextDotBlink = &picture("tracing/dot_next_blink");
    controller.doneDot = &picture("tracing/dot_done");
    controller.otherDot = &picture("tracing/dot_other");
    if (calm) controller.blinkHold = app::kCalmBlinkHold;
    controller.dotClip = &sound("effects/dot_click");
    // The letter's sound in the male voice, the one that names the letter as it is set up.
    if (sceneName != "Numbers")
        for (char small = 'a'; small <= 'z'; ++small)
            controller.letterSoundClips.push_back(&sound(std::string("voices/sounds_male/sound_") + small));
    controller.bg = bg.handle();
    controller.bgSprites = {&picture("tracing/backgrounds/bg_1"), &picture("tracing/backgrounds/bg_2"),
                            &picture("tracing/backgrounds/bg_3")};

    engine::GameObject* grid = buttons.letterGrid.get();
    engine::GameObject* caption = world.find("PhonicText");
    if (grid)
        arrangement.arrange = tracingArrangement(camera, *grid, caption ? caption->handle() : engine::ObjectHandle{},
                                                 sceneName == "Numbers");

    if (settings.steps)
        addPracticeSteps(world, camera, canvas, *buttons.letterGrid.get(), click, sceneName, settings);
}

}  // namespace tracing
