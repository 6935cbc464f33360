// Small behaviours that give the tracing scenes their life. Each works on its own
// object only and acts when the object is created, before its first frame, or every frame.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"

namespace engine {
class Graphic;
class ParticleSystem;
class SpriteRenderer;
}  // namespace engine

namespace tracing {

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

}  // namespace tracing
