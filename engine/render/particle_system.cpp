/*
 * Steps a particle emitter through game time and turns its live particles into one draw item of
 * tinted quads. Each simulate call first settles a pending automatic start, then ages, drops and
 * moves the particles that exist, and last walks the emission cycle, where emitOne adds new ones
 * already advanced to the end of the step. Current colour and size are not stored: emit derives
 * them from each particle's age. The run's state sits in live_, which play resets without touching
 * particles still alive.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"

namespace engine {
namespace {

constexpr float kGravity = -9.81f;
constexpr float kAgeEpsilon = 1e-5f;  // 60 steps of 1/60 s make a lifetime of 1 s

// Finds the first key at or after t and blends from the one before it, so the times must ascend;
// beyond either end the end value holds. With keys (0, 1) and (1, 0), t = 0.25 gives 0.75.
template <class Value, class Blend>
Value evaluateKeys(const std::vector<std::pair<float, Value>>& keys, float t, Value none, Blend blend) {
    if (keys.empty()) return none;
    if (t <= keys.front().first) return keys.front().second;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        const auto& [t1, v1] = keys[i];
        if (t <= t1) {
            const auto& [t0, v0] = keys[i - 1];
            return t1 > t0 ? blend(v0, v1, (t - t0) / (t1 - t0)) : v1;
        }
    }
    return keys.back().second;
}

Color multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

}  // namespace

Color Gradient::evaluate(float t) const {
    return evaluateKeys(keys, t, Color::white(), [](Color a, Color b, float u) { return Color::lerp(a, b, u); });
}

float Curve::evaluate(float t) const {
    return evaluateKeys(keys, t, 1.0f, [](float a, float b, float u) { return a + (b - a) * u; });
}

// Only marks the start: the next simulate call carries it out, and a play or stop before then
// clears the mark.
void ParticleSystem::OnEnable() { live_.awakePending = true; }

void ParticleSystem::play() {
    live_.awakePending = false;
    if (live_.emitting) return;
    live_.emitting = true;
    live_.time = 0;
    live_.rateCarry = 0;
    live_.emitted = live_.kept = 0;
}

void ParticleSystem::stop() {
    live_.awakePending = false;
    live_.emitting = false;
}

void ParticleSystem::clear() { live_.particles.clear(); }

void ParticleSystem::simulate(float dt, Random& rng) {
    if (live_.awakePending) {
        live_.awakePending = false;
        if (playOnAwake) play();
    }
    if (dt <= 0) return;
    Vec3 gravity{0, kGravity * gravityModifier, 0};
    // Local velocities turn with the object when drawn, so gravity is turned the opposite way
    // first and still pulls down in the world.
    if (simulationSpace == SimulationSpace::Local) gravity = gameObject().rotation().inverse() * gravity;
    for (Particle& p : live_.particles) p.age += dt;
    live_.particles.erase(std::remove_if(live_.particles.begin(), live_.particles.end(),
                                    [](const Particle& p) { return p.age >= p.lifetime - kAgeEpsilon; }),
                     live_.particles.end());
    for (Particle& p : live_.particles) {
        p.velocity += gravity * dt;  // velocity first, then position
        p.position += p.velocity * dt;
    }
    if (!live_.emitting) return;

    // The step covers [time, time + dt) of the cycle, wrapping at the end of a looping one.
    const float cycle = std::max(duration, 1e-3f);
    float from = live_.time, to = live_.time + dt;
    // One pass per cycle touched by the step. Each wrap takes a whole cycle off `to`, and the
    // lower bound on `cycle` keeps that above zero even for a duration of 0.
    while (true) {
        float segmentEnd = std::min(to, cycle);
        // `to` is captured by reference, so ages after a wrap count from the shortened end: with
        // cycle 1, time 0.9 and dt 0.3, a burst at 0 starts with age 0.2.
        auto preAge = [&](float at) { return to - at; };
        for (const Burst& b : bursts)
            if (b.time >= from && b.time < segmentEnd)
                for (int i = 0; i < b.count; ++i) emitOne(preAge(b.time), rng);
        // The fraction is carried over: at rate 10, a step of 0.05 s owes half a particle, and the
        // next step completes it.
        live_.rateCarry += std::max(rateOverTime, 0.0f) * (segmentEnd - from);
        int due = static_cast<int>(live_.rateCarry);
        live_.rateCarry -= static_cast<float>(due);
        for (int i = 0; i < due; ++i) {  // spread evenly over the segment
            float at = from + (segmentEnd - from) * (static_cast<float>(i) + 0.5f) / static_cast<float>(due);
            emitOne(preAge(at), rng);
        }
        if (to < cycle) {
            live_.time = to;
            return;
        }
        if (!loop) {
            live_.time = cycle;
            live_.emitting = false;
            return;
        }
        from = 0;
        to -= cycle;
    }
}

void ParticleSystem::emitOne(float preAge, Random& rng) {
    // At the cap nothing is picked or counted, unlike a particle thinned out below.
    if (particleCount() >= maxParticles) return;
    Particle p;
    p.lifetime = startLifetime.pick(rng);
    float speed = startSpeed.pick(rng);
    p.size = startSize.pick(rng);
    p.color = startColor.pick(rng);

    Vec3 at, dir{0, 1, 0};
    switch (shape) {
        case EmitterShape::Point: {
            float a = rng.range(0.0f, 2 * kPi);
            dir = {std::cos(a), std::sin(a), 0};
            break;
        }
        case EmitterShape::Circle: {
            // The square root spreads positions evenly over the disc: a quarter of them fall
            // within half the radius, which holds a quarter of the area.
            float a = rng.range(0.0f, 2 * kPi), r = shapeRadius * std::sqrt(rng.value());
            dir = {std::cos(a), std::sin(a), 0};
            at = dir * r;
            break;
        }
        case EmitterShape::Cone: {
            float spread = rng.range(-shapeAngle, shapeAngle) * kDegToRad;
            dir = {-std::sin(spread), std::cos(spread), 0};
            break;
        }
        case EmitterShape::Box:
            at = {rng.range(-0.5f, 0.5f) * shapeBox.x, rng.range(-0.5f, 0.5f) * shapeBox.y,
                  rng.range(-0.5f, 0.5f) * shapeBox.z};
            break;
        case EmitterShape::Edge:
            at = {rng.range(-shapeRadius, shapeRadius), 0, 0};
            break;
    }
    p.velocity = dir * speed;
    p.position = at;
    // Converted once, here, so later movement of the object leaves the particle alone; it must
    // precede the catch-up below, which adds velocity to position in the same space.
    if (simulationSpace == SimulationSpace::World) {
        const GameObject& o = gameObject();
        p.position = o.transformPoint(at);
        p.velocity = o.rotation() * p.velocity;
    }
    p.age = preAge;
    // Catches up in a straight line; gravity first acts on the particle in the next step.
    p.position += p.velocity * preAge;
    p.lifetime *= lifetimeScale > 0 ? lifetimeScale : 0.0f;
    // The n-th particle is kept while fewer than share times n (rounded up) are: the first
    // of a run always is, so even a lone particle still shows.
    ++live_.emitted;
    const double share = keepShare > 0 ? std::min(static_cast<double>(keepShare), 1.0) : 0.0;
    // With a share of 0.25, particles 1, 5 and 9 are kept. The small subtraction absorbs float
    // error: 0.1f times 10 lies just above 1 and would otherwise round up to 2.
    if (static_cast<long long>(std::ceil(static_cast<double>(live_.emitted) * share - 1e-6)) <= live_.kept) return;
    ++live_.kept;
    live_.particles.push_back(p);
}

Vec2 ParticleSystem::worldPosition(const Particle& p) const {
    return simulationSpace == SimulationSpace::World ? p.position.xy() : gameObject().transformPoint(p.position).xy();
}

// The clamp matters after a long step, when a particle can be born older than its lifetime; it
// shows its final look until the next step removes it.
static float lifeFraction(const ParticleSystem::Particle& p) {
    return p.lifetime > 0 ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1.0f;
}

Color ParticleSystem::colorOf(const Particle& p) const {
    return multiply(p.color, colorOverLifetime.evaluate(lifeFraction(p)));
}

float ParticleSystem::sizeOf(const Particle& p) const { return p.size * sizeOverLifetime.evaluate(lifeFraction(p)); }

void ParticleSystem::emit(DrawList& frame) const {
    if (live_.particles.empty()) return;
    // Quads keep the picture's proportions: the size is their width.
    float aspect = sprite && sprite->width > 0 ? static_cast<float>(sprite->height) / static_cast<float>(sprite->width) : 1.0f;
    static constexpr Vec2 kUvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    DrawItem item;
    item.object = gameObject().handle();
    item.sprite = sprite;
    item.vertices.reserve(live_.particles.size() * 6);
    // Particles stay in emission order, so later ones are drawn over earlier ones.
    for (const Particle& p : live_.particles) {
        Vec2 c = worldPosition(p);
        float hw = sizeOf(p) * 0.5f, hh = hw * aspect;
        const Vec2 quad[4] = {{c.x - hw, c.y - hh}, {c.x + hw, c.y - hh}, {c.x + hw, c.y + hh}, {c.x - hw, c.y + hh}};
        appendQuad(item.vertices, quad, kUvs, colorOf(p));
    }
    frame.items.push_back(std::move(item));
}

}  // namespace engine
