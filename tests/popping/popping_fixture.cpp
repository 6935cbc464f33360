/*
 * Builds a small popping scene out of made-up pictures and sounds, then lets a test start runs in
 * it, tap it and look at what was spawned. The constructor builds the scene, finds the inactive
 * Reward with its spawner, and only then listens for clones, so the scene's own building is not in
 * the spawn list. A test calls startRun until the kind it wants is drawn, runs frames while
 * objectCloned fills that list, and reads the live objects through clones. endRun must come before
 * the next draw, since it switches Reward off and empties the list.
 */
#include "popping_fixture.h"

#include <cmath>
#include <deque>
#include <stdexcept>

#include "engine/audio/audio_source.h"
#include "engine/core/failure.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/animator.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "match/sound_manager.h"
#include "popping/destroy.h"
#include "popping/fall.h"
#include "popping/rocket.h"

namespace popping_test {

// Any number other than 1, 4, 2 and 5 counts as fruits, so an unexpected scene number does not
// show up as an error here.
Kind kindOf(int sceneNo) {
    if (sceneNo == 1 || sceneNo == 4) return Kind::Balloons;
    if (sceneNo == 2 || sceneNo == 5) return Kind::Rockets;
    return Kind::Fruits;
}

const char* nameOf(Kind kind) {
    return kind == Kind::Balloons ? "balloons" : kind == Kind::Rockets ? "rockets" : "fruits";
}

// The static deque keeps earlier elements in place as it grows, so returned pointers hold until
// the program ends. Each call adds an entry, so asking twice for one key gives two different
// pointers: compare names, not addresses.
const engine::Sprite* madeUpPicture(const std::string& key, int width, int height) {
    static std::deque<engine::Sprite> store;
    // "popping/balloons/balloon_3" gives "balloon_3". Without a slash, rfind returns npos, which
    // plus one wraps to 0 and keeps the whole key.
    const std::string name = key.substr(key.rfind('/') + 1);
    return &store.emplace_back(engine::Sprite{.name = name, .key = key, .width = width, .height = height});
}

const engine::AudioClip* madeUpClip(const std::string& name, float length) {
    static std::deque<engine::AudioClip> store;
    return &store.emplace_back(engine::AudioClip{.name = name, .key = "popping/" + name, .length = length});
}

namespace {

// Both ends are included: 0 to 5 gives six pictures. A first above last gives an empty list.
std::vector<const engine::Sprite*> pictures(const std::string& folder, const std::string& prefix, int first, int last,
                                            int width, int height) {
    std::vector<const engine::Sprite*> out;
    for (int i = first; i <= last; ++i)
        out.push_back(madeUpPicture("popping/" + folder + "/" + prefix + std::to_string(i), width, height));
    return out;
}

std::vector<const engine::AudioClip*> clips(const std::string& prefix, int count, float length) {
    std::vector<const engine::AudioClip*> out;
    for (int i = 1; i <= count; ++i) out.push_back(madeUpClip(prefix + std::to_string(i), length));
    return out;
}

// Gravity is off, so a body moves only by what its own scripts or a test do to it.
engine::GameObject& body(engine::World& w, const std::string& name, const engine::Sprite* picture, engine::Vec2 box,
                         engine::Vec2 boxOffset = {}) {
    auto& o = w.createObject(name);
    auto& sprite = o.AddComponent<engine::SpriteRenderer>();
    sprite.sprite = picture;
    sprite.sortingOrder = 2;
    o.AddComponent<engine::Rigidbody2D>().gravityScale = 0;
    auto& collider = o.AddComponent<engine::BoxCollider2D>();
    collider.size = box;
    collider.offset = boxOffset;
    return o;
}

// Templates are made before Reward because its spawner takes their handles. Templates and Reward
// all end inactive, which leaves the start of a run to startRun.
void build(engine::World& w) {
    auto& camera = w.createObject("Main Camera");
    camera.setTag("MainCamera");
    camera.setPosition({0, 0, -10});
    camera.AddComponent<engine::Camera>().orthographicSize = 5;
    auto& player = w.createObject("SoundManager");
    auto& effects = w.createObject("Sounds", &player).AddComponent<engine::AudioSource>();
    effects.playOnAwake = false;
    player.AddComponent<match::SoundManager>().soundSource = effects.handleAs<engine::AudioSource>();

    const auto balloonPictures = pictures("balloons", "balloon_", 1, 9, 256, 384);
    const auto fruitPictures = pictures("fruit", "", 1, 4, 256, 256);
    const auto splashPictures = pictures("splash", "", 1, 4, 256, 256);
    const auto rocketPictures = pictures("rockets", "rocket_", 1, 4, 160, 320);

    auto& balloon = body(w, "Balloon", balloonPictures[0], {2.2f, 2.8f}, {0, 0.4f});
    balloon.setLocalScale({0.3f, 0.3f, 1});
    // aloneInItsColumn passes over a candidate whose collider is off, as this one is at first.
    balloon.GetComponent<engine::BoxCollider2D>()->setEnabled(false);
    balloon.AddComponent<popping::Destroy>();
    balloon.SetActive(false);

    auto& fruit = body(w, "Fall", fruitPictures[0], {2.2f, 2.2f});
    fruit.setLocalScale({0.7f, 0.7f, 1});
    auto& fall = fruit.AddComponent<popping::Fall>();
    fall.splashSprites = splashPictures;
    fall.spriteRenderer = fruit.GetComponent<engine::SpriteRenderer>()->handleAs<engine::SpriteRenderer>();
    fruit.SetActive(false);

    auto& rocket = body(w, "Rocket", rocketPictures[0], {1.3f, 3.0f});
    auto& flame = w.createObject("Flame", &rocket);
    flame.setLocalPosition({0, -1.9f, 0.01f});
    flame.AddComponent<engine::SpriteRenderer>().sortingOrder = 2;
    auto& animator = flame.AddComponent<engine::Animator>();
    animator.frames = pictures("flame", "flame_", 0, 5, 64, 128);
    animator.setEnabled(false);
    rocket.AddComponent<popping::Rocket>();
    rocket.SetActive(false);

    auto& reward = w.createObject("Reward");
    auto& spawner = reward.AddComponent<popping::Random>();
    spawner.balloonPop = clips("balloon_pop_", 4, 0.15f);
    spawner.fruitPop = clips("fruit_splash_", 4, 0.9f);
    spawner.rocketPop = madeUpClip("rocket_launch", 1.6f);
    spawner.balloon = balloon.handle();
    spawner.fruit = fruit.handle();
    spawner.rocket = rocket.handle();
    spawner.balloonSprites = balloonPictures;
    spawner.fruitSprites = fruitPictures;
    spawner.rocketSprites = rocketPictures;
    reward.SetActive(false);
}

}  // namespace

// Failures are made to throw before the scene is built, so a mistake in build stops the test
// there. The recorder is also in place before the first frame.
PoppingTest::PoppingTest() : platform(engine), systems(engine), audio(engine) {
    engine::throwOnFailure();
    systems.render().setRenderer(&recorder);
    engine.scenes().add("Popping", build);
    engine.startAt(0);
    for (engine::GameObject* o : engine.world().objects())
        if (o->name() == "Reward") reward_ = o;
    if (!reward_ || !(spawner_ = reward_->GetComponent<popping::Random>())) throw std::runtime_error("the scene has no reward");
    engine.world().addObserver(this);
    platform.runFrames(1);
}

PoppingTest::~PoppingTest() {
    engine.world().removeObserver(this);
    engine::setFailureHandler(nullptr);
}

// Only objects without a parent match, so a child of Reward bearing a template's name is never
// returned.
engine::GameObject& PoppingTest::templ(const std::string& name) {
    for (engine::GameObject* o : engine.world().objects())
        if (o->name() == name && !o->parent()) return *o;
    throw std::runtime_error("no template " + name);
}

// The scene number is read after activation, which starts a new run. On success no frame has run
// yet. FAIL returns from this function only, so a caller goes on with Reward inactive unless it
// checks for the failure.
void PoppingTest::startRun(Kind kind) {
    for (int attempt = 0; attempt < 200; ++attempt) {
        reward().SetActive(true);
        if (kindOf(spawner().sceneNo) == kind) return;
        endRun();
        // Gives the world a frame to finish with the children endRun destroyed before Reward is
        // switched on again.
        platform.runFrames(1);
    }
    FAIL() << "no run of " << nameOf(kind) << " in 200 draws";
}

void PoppingTest::endRun() {
    reward().SetActive(false);
    for (engine::GameObject* child : reward().children()) engine.world().destroy(*child);
    spawns.clear();
}

std::vector<engine::GameObject*> PoppingTest::clones() {
    std::vector<engine::GameObject*> out;
    // A child can still be listed after its destruction was requested, so those are left out.
    for (engine::GameObject* child : reward().children())
        if (!child->destroyRequested()) out.push_back(child);
    return out;
}

// Finds a target whose column no other live clone overlaps, whatever their heights; null if there
// is none.
engine::GameObject* PoppingTest::aloneInItsColumn() {
    auto halfWidth = [](engine::GameObject& o) {
        auto* box = o.GetComponent<engine::BoxCollider2D>();
        // Half the width of a box at any angle is the sum of both half axes' x parts. Upright
        // boxes with half axes of 0.33 across share a column when their centres are less than 0.66
        // apart; at exactly 0.66 they do not.
        return box ? std::fabs(box->worldBox().halfU.x) + std::fabs(box->worldBox().halfV.x) : 0.0f;
    };
    for (engine::GameObject* candidate : clones()) {
        auto* own = candidate->GetComponent<engine::BoxCollider2D>();
        if (!own || !own->isActiveAndEnabled()) continue;
        bool shared = false;
        for (engine::GameObject* other : clones()) {
            const float gap = std::fabs(other->position().x - candidate->position().x);
            if (other != candidate && gap < halfWidth(*other) + halfWidth(*candidate)) shared = true;
        }
        if (!shared) return candidate;
    }
    return nullptr;
}

engine::Vec2 PoppingTest::screenOf(engine::Vec3 world) {
    return engine.world().mainCamera()->GetComponent<engine::Camera>()->worldToScreen(world).xy();
}

// Takes two frames, one pressed and one released. The screen point is worked out once beforehand,
// so it does not follow a target that moves.
void PoppingTest::tap(engine::Vec3 world) {
    platform.pointerDown(screenOf(world));
    platform.runFrames(1);
    platform.pointerUp();
    platform.runFrames(1);
}

engine::GameObject* PoppingTest::hitAt(engine::Vec3 world) { return systems.physics().raycastPoint(world.xy()); }

// Notes the place and picture as they are at this call; a root without a sprite gets an empty
// name.
void PoppingTest::objectCloned(engine::GameObject& root) {
    auto* sprite = root.GetComponent<engine::SpriteRenderer>();
    spawns.push_back({root.handle(), now(), root.position(), sprite && sprite->sprite ? sprite->sprite->name : ""});
}

}  // namespace popping_test
