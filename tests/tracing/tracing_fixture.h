// A small tracing scene for tests: the camera with the controller, the letter with its
// box, "bg" behind it, inactive dot / line / flare templates, the hand, the menu with
// four navigation buttons, two sparkle sets, four fake phonic pictures and the letter
// sounds "sound_a".."sound_z" (1.2 s each; names are 0.5 s). Registered
// as "Upper", "Lower" and "Numbers"; the catalogue is the real geometry with made-up
// pictures (letters 8 x 8 units) and clips.
#pragma once

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "app/menu_controller.h"
#include "catalogue/characters.h"
#include "engine/core/engine.h"
#include "engine/physics/physics_2d.h"
#include "engine/platform/headless/headless_audio.h"
#include "engine/platform/headless/headless_platform.h"
#include "engine/platform/headless/recording_renderer.h"
#include "engine/render/render_system.h"
#include "engine/systems/frame_systems.h"
#include "engine/tween/tween.h"
#include "roles/scene_roles.h"
#include "tracing/game_controller.h"
#include "tracing/hand_movement.h"

void fillTracingCatalogue();  // once per process

// A pointer the test relies on; a missing one is a broken fixture.
template <class T>
T& must(T* p) {
    if (!p) throw std::logic_error("the fixture is missing an object or component");
    return *p;
}
inline std::string nameOf(const engine::Sprite* s) { return s ? s->name : "(none)"; }
const engine::Sprite* fakePicture(const std::string& name, int widthPx = 40, int heightPx = 40);
const engine::AudioClip* fakeClip(const std::string& name, float seconds = 0.5f);

// Stands in for the phonic picture behaviour: counts what the controller asks of it.
class FakePhonic : public roles::PhonicPicture {
public:
    int animatorInvokes = 0, animatorDisables = 0;
    void InvokeAnimatorScript() override { ++animatorInvokes; }
    void DisableAnimator() override { ++animatorDisables; }
    void RemoveCollider() override {}
    void addCollider() override {}
    void NextBtnClickedRoutine() override {}
    void EndPlayback() override {}
    engine::Behaviour* idleMotion() override { return nullptr; }
};

struct Dots {  // the dot pictures, by name
    const engine::Sprite* home;
    const engine::Sprite* next;
    const engine::Sprite* blink;
    const engine::Sprite* done;
    const engine::Sprite* other;
};
const Dots& dots();

class TracingTest : public ::testing::Test {
protected:
    TracingTest();
    ~TracingTest() override;

    // Opens a scene ("Upper", "Lower", "Numbers") with its category, on the touch path or not.
    void open(const std::string& scene, bool touch = false, const std::string& category = "");
    void frames(int n = 1) { platform.runFrames(n); }
    bool runUntil(const std::function<bool()>& done, float seconds) { return platform.runUntil(done, seconds); }
    double now() const { return engine.clock().time; }

    tracing::GameController& controller() const;
    tracing::HandMovement& hand() const;
    engine::GameObject* object(const std::string& name) const { return engine.world().find(name); }
    engine::GameObject& the(const std::string& name) const { return must(object(name)); }

    // Pointer in world units; each takes effect in the next frame.
    engine::Vec2 toScreen(engine::Vec3 world) const;
    void down(engine::Vec3 world) { platform.pointerDown(toScreen(world)); }
    void move(engine::Vec3 world) { platform.pointerMove(toScreen(world)); }
    void up() { platform.pointerUp(); }
    void dragTo(engine::Vec3 from, engine::Vec3 to, float step = 0.25f);  // a frame per step, ends on `to`

    bool waitForDots(float seconds = 6);        // until a stroke is laid out
    void traceStroke();                         // the current stroke in one drag, then lift
    void traceLetter();                         // every stroke of the current letter
    Stroke stroke() const { return controller().currentDotPositions; }
    engine::Vec3 point(int i) const { return stroke()[static_cast<std::size_t>(i)]; }

    std::string dotPicture(int i) const;        // "" when gone
    int dotOrder(int i) const;
    std::vector<std::string> lineNames() const;  // of linesList
    int countNamed(const std::string& name) const;  // live objects with that name
    std::vector<std::string> clipsSince(std::size_t from) const;
    std::size_t playCount() const { return audio.plays().size(); }
    bool buttonsShown() const { return object("Next") != nullptr; }

    mutable engine::Engine engine;
    engine::HeadlessPlatform platform;
    engine::FrameSystems systems;  // the game's own assembly: tests step as the game does
    engine::RecordingRenderer recorder;
    engine::HeadlessAudioDevice audio;
};
