// The popping play, on the memory match's reward object. Each time the object is switched
// on it draws one of seven variants and spawns, one after another, balloons that grow and
// drift (1, 4), rockets that rise from the bottom (2, 5) or fruits that fall from the top
// (3, 6, 7), each a child of the reward object. A tap pops a balloon 0.1 s later, splashes
// a fruit, or lights a rocket and sends it shooting up; both of those go 6 s later.
// Switching the object off ends the run; the board then destroys what was spawned.
//
// The templates wait, switched off, outside the reward object; each spawn first puts a
// picture drawn at random on the template, so every clone keeps the picture it was made with.
#pragma once

#include <string>
#include <vector>

#include "engine/core/assets.h"
#include "engine/core/behaviour.h"

namespace engine {
class AudioSource;
}

namespace popping {

class Random : public engine::Behaviour {
public:
    static constexpr int kBalloonLimit = 80;
    static constexpr int kRocketLimit = 80;
    static constexpr int kFruitLimit = 120;

    // --- set in the editor
    std::vector<const engine::AudioClip*> balloonPop;  // one at random per popped balloon
    std::vector<const engine::AudioClip*> fruitPop;    // one at random per splashed fruit
    const engine::AudioClip* rocketPop = nullptr;      // a rocket's launch
    engine::ObjectHandle fruit;                        // the template named "Fall"
    engine::ObjectHandle rocket;                       // the template named "Rocket"
    engine::ObjectHandle balloon;
    std::vector<const engine::Sprite*> fruitSprites;   // 4, named "1" to "4"
    std::vector<const engine::Sprite*> balloonSprites; // 9
    std::vector<const engine::Sprite*> rocketSprites;  // 4
    float lowerY = -7;  // rockets start at this y, fruits at -lowerY (farther out on a tall view)
    float leftX = -7;   // replaced by the screen's left edge when the run starts

    // --- working state
    std::string theObject;                   // "Fall" or "Rocket": how a tap is handled
    engine::ObjectHandle currentTemplate;    // cloned for each spawn
    engine::ObjectHandle theDestroyable;     // what the last tap hit
    engine::Handle<engine::AudioSource> popSoundSource;  // the sound manager's, taken when a run starts
    int sceneNo = 0;                         // the variant of this run, 1 to 7
    float startY = 7;                        // this run's: -lowerY, or 2 past the edges of a tall view

    void OnEnable() override;  // a new run
    void Update() override;    // taps
    void handleBalloonClicks();
    void handleClicks();

    engine::Routine InstantiateOverTime(int variant);
    engine::Routine DestroyObject(engine::ObjectHandle target, float delayTime);

private:
    engine::GameObject* objectUnderPointer() const;
    void showOnTemplate(const std::vector<const engine::Sprite*>& sprites, int count);
    void spawn(engine::Vec3 position);
    void play(const engine::AudioClip* clip);
};

}  // namespace popping
