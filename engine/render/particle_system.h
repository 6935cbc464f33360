// Particles: small tinted quads emitted over time and in bursts from a shape, moving
// under their start speed and gravity, fading and resizing over their lifetime.
// Simulated in Phase::Effects with game time (RenderSystem), drawn as one item.
// Sections: value helpers · settings · control · simulation and drawing.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/assets.h"
#include "engine/core/random.h"
#include "engine/render/renderable.h"

namespace engine {

// A constant (min == max) or a uniform pick between two values.
struct FloatRange {
    float min = 0, max = 0;
    FloatRange() = default;
    FloatRange(float constant) : min(constant), max(constant) {}  // NOLINT: a constant reads as a range
    FloatRange(float a, float b) : min(a), max(b) {}
    float pick(Random& rng) const { return min == max ? min : rng.range(min, max); }
};

// A constant colour or a random blend between two.
struct ColorRange {
    Color min, max;
    ColorRange() = default;
    ColorRange(Color constant) : min(constant), max(constant) {}  // NOLINT
    ColorRange(Color a, Color b) : min(a), max(b) {}
    Color pick(Random& rng) const { return min == max ? min : Color::lerp(min, max, rng.value()); }
};

// Colour keys over 0..1, blended linearly; no keys means white (no change).
struct Gradient {
    std::vector<std::pair<float, Color>> keys;  // by ascending time
    Color evaluate(float t) const;
};

// Value keys over 0..1, blended linearly; no keys means 1 (no change).
struct Curve {
    std::vector<std::pair<float, float>> keys;  // by ascending time
    float evaluate(float t) const;
};

struct Burst {
    float time = 0;  // seconds into each cycle
    int count = 1;
};

enum class EmitterShape {
    Point,   // from the centre, in every direction of the x,y plane
    Circle,  // from inside the radius, outwards from the centre
    Cone,    // from the centre, along local up, spread by `shapeAngle` each side
    Box,     // from inside `shapeBox`, along local up
    Edge,    // from a segment of half-length `shapeRadius` on local x, along local up
};

enum class SimulationSpace {
    Local,  // particles move with the emitter
    World,  // particles stay where they were emitted
};

class ParticleSystem : public Renderable {
public:
    struct Particle {
        Vec3 position;   // in the simulation space
        Vec3 velocity;
        float age = 0, lifetime = 1;
        float size = 1;  // start size, world units
        Color color;     // start colour
    };

    // --- settings
    bool loop = true;
    float duration = 5;          // seconds of one emission cycle
    bool playOnAwake = true;     // starts when its object becomes active
    float rateOverTime = 10;     // particles per second while emitting
    std::vector<Burst> bursts;
    FloatRange startLifetime{5};
    FloatRange startSpeed{5};
    FloatRange startSize{1};
    ColorRange startColor;
    Gradient colorOverLifetime;
    Curve sizeOverLifetime;
    float gravityModifier = 0;   // times (0, -9.81) world units/s²
    EmitterShape shape = EmitterShape::Cone;
    float shapeRadius = 1;
    float shapeAngle = 25;       // degrees
    Vec3 shapeBox{1, 1, 1};
    SimulationSpace simulationSpace = SimulationSpace::Local;
    int maxParticles = 1000;
    const Sprite* sprite = nullptr;  // untextured quads without one
    // Thinning (calmer screens): the share of emitted particles kept, spread evenly over
    // each run, and a factor on every picked lifetime. A particle left out still draws its
    // random values, so the game's other random picks stay as they are.
    float keepShare = 1;
    float lifetimeScale = 1;

    // --- control
    void play();        // emits from the start of a cycle, unless already emitting
    void stop();        // stops emitting; live particles run their course
    void clear();       // removes the live particles; emitting goes on
    bool isPlaying() const { return isEmitting() || !live_.particles.empty(); }
    bool isEmitting() const { return live_.emitting || (live_.awakePending && playOnAwake); }
    float time() const { return live_.time; }  // seconds into the current cycle
    int particleCount() const { return static_cast<int>(live_.particles.size()); }
    const std::vector<Particle>& particles() const { return live_.particles; }

    // --- simulation and drawing
    void simulate(float dt, Random& rng);     // one step of game time
    Vec2 worldPosition(const Particle& p) const;
    Color colorOf(const Particle& p) const;
    float sizeOf(const Particle& p) const;
    void emit(DrawList& frame) const override;
    void OnEnable() override;

private:
    // What a run has produced. A copy (a clone of a template) keeps the settings and
    // starts with none of it.
    struct Live {
        std::vector<Particle> particles;
        float time = 0;
        float rateCarry = 0;        // fraction of a particle owed by the rate
        long long emitted = 0, kept = 0;  // this run's, for keepShare
        bool emitting = false;
        bool awakePending = false;  // playOnAwake is read at the first step, after set-up code ran
        Live() = default;
        Live(const Live&) {}
        Live& operator=(const Live&) { return *this = Live(); }
        Live& operator=(Live&&) = default;
    };
    void emitOne(float preAge, Random& rng);

    Live live_;
};

}  // namespace engine
