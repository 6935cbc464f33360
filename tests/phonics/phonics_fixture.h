// A tracing scene ("Upper", "Lower" or "Numbers") with the real controller, guide hand,
// menu and four phonic pictures with their cards, labels, caption and backdrop, and the
// catalogue filled once per process with made-up pictures and clips:
//   A: apple ant axe arrow          ("axe" has no name clip, "ant" no sound clip, "arrow"
//                                    speaks 1 s and sounds 3 s)
//   B: ball bat bee bus boat bell   (six: the fourth object draws from the last three)
//   E: eggplant egg elephant engine
//   other letters: <letter>thing1 .. <letter>thing4
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/menu_controller.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/input/pointer_dispatch.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/platform/headless/headless_audio.h"
#include "engine/platform/headless/headless_platform.h"
#include "engine/render/sprite_renderer.h"
#include "engine/systems/frame_systems.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphics.h"
#include "phonics/animations.h"
#include "phonics/linear_animatior.h"
#include "phonics/phonic_image.h"
#include "tracing/effects.h"
#include "tracing/game_controller.h"

namespace phonics_test {

void fillCatalogue();
void buildTracingScene(engine::World& w);  // builds by the active category's scene name
float clipLength(const std::string& name);  // of a made-up clip

constexpr double kFrame = 1.0 / 60;



// A component the fixture put there; throws (failing the test) if it is missing.
template <class T> T& part(const engine::GameObject& o) {
    T* t = o.GetComponent<T>();
    if (!t) throw std::runtime_error("no such component on " + o.name());
    return *t;
}

class PhonicsTest : public ::testing::Test {
public:
    PhonicsTest();
    ~PhonicsTest() override;

    void open(const std::string& scene);  // "Upper", "Lower" or "Numbers"; runs the first frame
    void runUntilPoppedIn();              // to the end of the first pop-in (1.5 s and 4 frames)

    engine::GameObject& obj(const std::string& name);  // fails the test if missing
    engine::GameObject& phonic(int i) { return obj("Phonic_" + std::to_string(i + 1)); }
    phonics::PhonicImage& image(int i) { return part<phonics::PhonicImage>(phonic(i)); }
    tracing::GameController& controller() { return *controller_; }
    app::MenuController& menu() { return *menu_; }
    std::string pictureOf(int i);          // sprite name shown by phonic i
    bool tappable(int i);                  // its collider is on
    bool buttonsShown() { return engine.world().find("Prev") != nullptr; }
    double now() const { return engine.clock().time; }
    engine::Vec2 screenOf(engine::Vec3 world);
    void tap(engine::Vec3 world);          // down this frame, up the next
    void tapPicture(int i) { tap(phonic(i).position()); }
    std::vector<engine::PlayRecord> playsOf(const std::string& clip) const;
    double firstPlay(const std::string& clip, double after = -1) const;  // game time, -1 if none

    engine::Engine engine;
    engine::HeadlessPlatform platform;
    engine::FrameSystems systems;  // the game's own assembly: tests step as the game does
    engine::HeadlessAudioDevice audio;

private:
    tracing::GameController* controller_ = nullptr;
    app::MenuController* menu_ = nullptr;
};

}  // namespace phonics_test
