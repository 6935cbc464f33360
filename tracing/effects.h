// Small behaviours that give the tracing scenes their life. Each works on its own
// object only and acts when the object is created, before its first frame, or every frame.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"

// Removes its object 1 s after the object's first frame.
class FlareSelfDestroy : public engine::Behaviour {
public:
    void Start() override;

private:
    engine::Routine DestroyRoutine();
};

// A sparkle set's two emitters, placed in screen corners before the first frame and
// again whenever the set is switched on (before its particles take their first step).
class SparkleEmitterPair : public engine::Behaviour {
public:
    engine::ObjectHandle leftObject, rightObject;
    void OnEnable() override { Start(); }
    void remapReferences(const engine::CloneMap& map) override;
};

// Puts two emitters 0.5 units in from the bottom corners of the screen.
class Sparklesbursts : public SparkleEmitterPair {
public:
    void Start() override;
};

// Puts two emitters on the top corners of the screen.
class SparklesTopFlow : public SparkleEmitterPair {
public:
    void Start() override;
};

namespace engine {
class Graphic;
class ParticleSystem;
class SpriteRenderer;
}  // namespace engine

// Fades its object's sprite in over 0.55 s from the moment the object is made, so a
// fresh dot never shows at full strength for a frame.
class DotFadeIn : public engine::Behaviour {
public:
    void Awake() override;

private:
    engine::Routine FadeInRoutine();

    engine::Color imgColor;
    engine::Handle<engine::SpriteRenderer> renderer;
};

// A one-shot particle object removes itself once its system's duration has passed.
class AutoDestroyParticles : public engine::Behaviour {
public:
    void Start() override;

private:
    engine::Handle<engine::ParticleSystem> thisParticleSystem;
};

// What a line is drawn with. Lines made from one template share theirs, as editor
// materials are shared.
struct Material {
    engine::Color color = engine::Color::white();
};

// Gives its object's line a material (a red one when the editor set none) and offers a
// random colour from a list. Point count and points are kept for the object's users.
class LineRendererAttributes : public engine::Behaviour {
public:
    std::shared_ptr<Material> material;
    std::vector<engine::Color> colors;

    int NumberOfPoints() const { return numberOfPoints; }
    void NumberOfPoints(int count) { numberOfPoints = count; }
    const std::vector<engine::Vec3>& Points() const { return points; }
    void Points(std::vector<engine::Vec3> list) { points = std::move(list); }

    void SetRandomColor();
    void Start() override;
    void Update() override;  // a shared material may have changed colour
    const engine::MethodTable& methods() const override;

private:
    void applyMaterial();

    int numberOfPoints = 0;
    std::vector<engine::Vec3> points;
};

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
