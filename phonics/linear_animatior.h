// The idle motion of a phonic picture (and of anything else that should sway).
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/math.h"

namespace engine {
class Graphic;
class SpriteRenderer;
}  // namespace engine

namespace phonics {

// Sine-wave motion of its object's rotation, scale, position and transparency around
// the pose it had when first switched on. Frequencies in radians per second.
class LinearAnimatior : public engine::Behaviour {
public:
    bool localTime = false;  // advance by frame steps instead of reading the clock
    bool realTime = true;    // unscaled time

    bool rotZ = false;
    float rotZampl = 0, rotZfreq = 0, rotZphase = 0, rotZvelocity = 0;  // degrees; phase in seconds
    bool sizeX = false;
    float sizeXampl = 0, sizeXfreq = 0;
    bool sizeY = false;
    float sizeYampl = 0, sizeYfreq = 0;
    bool posX = false;
    float posXampl = 0, posXfreq = 0, posXphase = 0, posXvelocity = 0;  // phase in radians
    bool posY = false;
    float posYampl = 0, posYfreq = 0, posYphase = 0, posYvelocity = 0;
    bool alpha = false;
    float alphaAmpl = 0, alphaFreq = 0, alphaPhase = 0;  // phase in seconds

    void Start() override;  // runs at the first switch-on only: the resting pose is captured once
    void Update() override;
    float clockTime() const { return time; }

private:
    float time = 0;
    float rotZoffset = 0;
    float sizeXoffset = 1, sizeYoffset = 1;
    float posXoffset = 1, posYoffset = 1;
    float alphaOffset = 0;
    engine::Vec3 z;
    engine::Handle<engine::SpriteRenderer> sprite;
    engine::Handle<engine::Graphic> graphic;
    engine::Color color{0, 0, 0, 0};
};

}  // namespace phonics
