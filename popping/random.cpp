#include "popping/random.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/animator.h"
#include "engine/ui/ui_system.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "match/sound_manager.h"
#include "popping/fall.h"

namespace popping {

using engine::Vec3;

namespace {

enum class Kind { Balloons, Rockets, Fruits };

// Of the seven variants two give balloons, two rockets and three fruits, so fruits come up more
// often. Update tests for 1 and 4 itself: a change to the balloon cases must be made there too.
Kind kindOf(int sceneNo) {
    switch (sceneNo) {
        case 1: case 4: return Kind::Balloons;
        case 2: case 5: return Kind::Rockets;
        default: return Kind::Fruits;
    }
}

// A whole number from lo to hi, both included.
float wholeBetween(int lo, int hi) { return static_cast<float>(engine::random().range(lo, hi + 1)); }

// Stays between the camera at z = -10 and the plane z = 0, so nothing spawns behind the camera.
float anyDepth() { return engine::random().range(-9.5f, -0.5f); }

// The upper end of a whole-number range is left out, so size() is never drawn as an index. An
// empty list gives null, which play() ignores.
template <class T> const T* pick(const std::vector<const T*>& list) {
    if (list.empty()) return nullptr;
    return list[static_cast<std::size_t>(engine::random().range(0, static_cast<int>(list.size())))];
}

}  // namespace

// ---- a run

void Random::OnEnable() {
    if (match::SoundManager* player = match::SoundManager::instance.get()) popSoundSource = player->soundSource;
    startY = -lowerY;
    if (engine::Camera* camera = engine::Camera::main()) {
        leftX = camera->viewportToWorld({0, 1, 0}).x;
        // A view taller than usual (a phone held upright) would see fruits and rockets
        // appear out of nothing at 7 or -7: they start beyond its edges instead.
        startY = std::max(startY, camera->halfHeight() + 2);
    }
    sceneNo = engine::random().range(1, 8);
    StartRoutine(InstantiateOverTime(sceneNo));
}

engine::Routine Random::InstantiateOverTime(int variant) {
    int count = 0;
    const Kind kind = kindOf(variant);
    currentTemplate = kind == Kind::Fruits ? fruit : kind == Kind::Balloons ? balloon : rocket;
    // A balloon run leaves the last name standing, since its taps go by sceneNo and don't read it.
    if (kind != Kind::Balloons) {
        if (engine::GameObject* t = currentTemplate.get()) theObject = t->name();
    }

    if (kind == Kind::Balloons) {
        while (count < kBalloonLimit) {
            // The first twenty stand on a grid in the middle; the rest anywhere across.
            float x = 0, y = 0;
            if (count < 20) {
                x = wholeBetween(-4, 4);
                y = wholeBetween(-3, 3);
            } else {
                x = engine::random().range(leftX, -leftX);
                y = wholeBetween(-4, 4);
            }
            const float z = anyDepth();
            showOnTemplate(balloonSprites, 9);
            spawn({x, y, z});
            ++count;
            // The count is already raised here: the first 19 waits take 0.15 s and the later ones
            // 0.2 s, so the 80th balloon comes about 15 s after the first.
            co_await engine::WaitSeconds{count <= 19 ? 0.15f : 0.2f};
        }
    } else if (kind == Kind::Fruits) {
        while (count < kFruitLimit) {
            showOnTemplate(fruitSprites, 4);
            const float x = engine::random().range(leftX, -leftX);
            const float z = anyDepth();
            spawn({x, startY, z});
            ++count;
            co_await engine::WaitSeconds{0.2f};
        }
    } else {
        while (count < kRocketLimit) {
            const float x = engine::random().range(leftX, -leftX);
            const float z = anyDepth();
            showOnTemplate(rocketSprites, 4);
            // The mirror of the fruits' start: with startY at 7 a rocket begins at y = -7, and on
            // a view of half height 8 at -10.
            spawn({x, -startY, z});
            ++count;
            co_await engine::WaitSeconds{0.25f};
        }
    }
}

// One of the first `count` pictures (fewer if the list is shorter) goes on the template.
void Random::showOnTemplate(const std::vector<const engine::Sprite*>& sprites, int count) {
    engine::GameObject* t = currentTemplate.get();
    auto* renderer = t ? t->GetComponent<engine::SpriteRenderer>() : nullptr;
    const int n = std::min(count, static_cast<int>(sprites.size()));
    // With an empty list n is 0 and the template keeps the picture it has.
    if (!renderer || n <= 0) return;
    renderer->sprite = sprites[static_cast<std::size_t>(engine::random().range(0, n))];
}

void Random::spawn(Vec3 position) {
    engine::GameObject* original = currentTemplate.get();
    if (!original) return;
    engine::GameObject& copy = world().clone(*original, position, engine::Quat::identity(), &gameObject());
    copy.SetActive(true);  // the template itself waits switched off
}

// ---- taps

void Random::Update() {
    // A press on a control (the house over the sky) is the control's alone.
    if (!engine().input().pointerPressedThisFrame() || engine::pressTakenByInterface(engine())) return;
    if (sceneNo == 1 || sceneNo == 4) {
        handleBalloonClicks();
    } else {
        handleClicks();
    }
}

// The camera looks straight along z, so its ray through the pointer, flattened onto the
// plane, is a point: the nearest collider there is hit.
engine::GameObject* Random::objectUnderPointer() const {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return nullptr;
    const engine::Vec2 pointer = engine().input().pointerPosition();
    const Vec3 at = camera->screenToWorld({pointer.x, pointer.y, 0});
    return engine::Physics2D::Raycast(at.xy()).gameObject();
}

void Random::handleBalloonClicks() {
    engine::GameObject* hit = objectUnderPointer();
    if (!hit) return;
    play(pick(balloonPop));
    theDestroyable = hit->handle();
    StartRoutine(DestroyObject(theDestroyable, 0.1f));
}

// What a hit does follows from the template's name, the same for the whole run, and not from the
// object hit.
void Random::handleClicks() {
    engine::GameObject* hit = objectUnderPointer();
    if (!hit) return;
    theDestroyable = hit->handle();
    if (theObject == "Rocket") {
        play(rocketPop);
        if (auto* box = hit->GetComponent<engine::BoxCollider2D>()) box->setEnabled(false);  // one launch only
        if (auto* flame = hit->GetComponentInChildren<engine::Animator>(true)) flame->setEnabled(true);
        if (auto* body = hit->GetComponent<engine::Rigidbody2D>()) body->gravityScale = -4;  // gravity upwards
    } else if (theObject == "Fall") {
        play(pick(fruitPop));
        if (auto* f = hit->GetComponent<Fall>()) f->SplashMe();
    }
    // For a fruit, 6 s outlasts the fade, which takes 1 s and then about 20 steps of 0.15 s, some
    // 4 s in all.
    StartRoutine(DestroyObject(theDestroyable, 6));
}

// The target is a copy of the handle, so a later tap that overwrites theDestroyable does not
// redirect a wait under way. If the object is gone by then, the handle gives null and nothing
// happens.
engine::Routine Random::DestroyObject(engine::ObjectHandle target, float delayTime) {
    co_await engine::WaitSeconds{delayTime};
    if (engine::GameObject* o = target.get()) world().destroy(*o);
}

void Random::play(const engine::AudioClip* clip) {
    engine::AudioSource* source = popSoundSource.get();
    if (source && clip) source->PlayOneShot(clip);
}

}  // namespace popping
