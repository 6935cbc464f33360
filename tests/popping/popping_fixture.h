// A small scene for the popping play: the camera, the sound manager with its sound
// source "SoundManager/Sounds", the switched-off reward object "Reward" carrying the spawner, and the
// three templates ("Balloon", "Fall", "Rocket" with its flame) built the way the game
// builds them, with made-up pictures named like the real ones and made-up clips.
// Every clone is noted with the time, place and picture it was made with.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/world.h"
#include "engine/platform/headless/headless_audio.h"
#include "engine/platform/headless/headless_platform.h"
#include "engine/platform/headless/recording_renderer.h"
#include "engine/systems/frame_systems.h"
#include "popping/random.h"

namespace popping_test {

enum class Kind { Balloons, Rockets, Fruits };
Kind kindOf(int sceneNo);
const char* nameOf(Kind kind);

constexpr double kFrame = 1.0 / 60;

const engine::Sprite* madeUpPicture(const std::string& key, int width, int height);  // named after the key's last part
const engine::AudioClip* madeUpClip(const std::string& name, float length);

struct Spawn {
    engine::ObjectHandle object;
    double time = 0;
    engine::Vec3 position;
    std::string picture;  // of the clone when it was made
};

class PoppingTest : public ::testing::Test, public engine::WorldObserver {
public:
    PoppingTest();
    ~PoppingTest() override;

    engine::GameObject& reward() { return *reward_; }  // switched off until a run
    popping::Random& spawner() { return *spawner_; }
    engine::GameObject& templ(const std::string& name);  // "Balloon", "Fall", "Rocket"

    void startRun(Kind kind);     // switches the reward on until a run of that kind is drawn
    void endRun();                // as the board's reset: off, and every child destroyed
    std::vector<engine::GameObject*> clones();  // living children of the reward, in order
    // A tappable clone that no other clone shares a column with (fruits and rockets move
    // only up or down, so nothing ever passes over it); null if there is none.
    engine::GameObject* aloneInItsColumn();

    double now() const { return engine.clock().time; }
    engine::Vec2 screenOf(engine::Vec3 world);
    void tap(engine::Vec3 world);                    // down this frame, up the next
    engine::GameObject* hitAt(engine::Vec3 world);   // what a tap there would hit
    std::vector<engine::PlayRecord> plays() const { return audio.plays(); }

    void objectCloned(engine::GameObject& root) override;

    engine::Engine engine;
    engine::HeadlessPlatform platform;
    engine::FrameSystems systems;
    engine::HeadlessAudioDevice audio;
    engine::RecordingRenderer recorder;
    std::vector<Spawn> spawns;

private:
    engine::GameObject* reward_ = nullptr;  // the scene lives as long as the test
    popping::Random* spawner_ = nullptr;
};

}  // namespace popping_test
