/*
 * Drives the short-lived effects of the tracing scenes: flares and particle objects that remove
 * themselves, sparkle emitters set by the screen's corners, dots that fade in and lines that
 * follow a material's colour. Timed work runs in routines or delayed destroys, and placement is
 * worked out afresh from the main camera each time Start runs.
 */
#include "tracing/effects.h"

#include <cmath>

#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/time/clock.h"
#include "engine/ui/graphics.h"

namespace tracing {

namespace {
// The world position of the screen's top-right corner.
engine::Vec3 topRightCorner(const engine::Behaviour& b) {
    const engine::Screen& screen = b.engine().screen();
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return {};
    return camera->screenToWorld({static_cast<float>(screen.width), static_cast<float>(screen.height), 0});
}
}  // namespace

void FlareSelfDestroy::Start() { StartRoutine(DestroyRoutine()); }

engine::Routine FlareSelfDestroy::DestroyRoutine() {
    co_await engine::WaitSeconds{1};
    world().destroy(gameObject());
}

// Placed when the set is switched on, so that a burst played in that same frame already
// leaves from the corners; and again before the first frame, for sets built switched on.
void SparkleEmitterPair::remapReferences(const engine::CloneMap& map) {
    // Points a cloned set at its own emitters; otherwise it would go on moving those of the set it
    // was copied from.
    leftObject = map.map(leftObject);
    rightObject = map.map(rightObject);
}

// The other corners are mirrored from the top-right one, which assumes a camera centred on x = 0,
// y = 0. A corner at (8, 5) puts the emitters at (7.5, -4.5) and (-7.5, -4.5).
void Sparklesbursts::Start() {
    engine::Vec3 c = topRightCorner(*this);
    if (auto* right = rightObject.get()) right->setPosition({c.x - 0.5f, 0.5f - c.y, 0});
    if (auto* left = leftObject.get()) left->setPosition({0.5f - c.x, 0.5f - c.y, 0});
}

void SparklesTopFlow::Start() {
    engine::Vec3 c = topRightCorner(*this);
    if (auto* right = rightObject.get()) right->setPosition({c.x, c.y, 0});
    if (auto* left = leftObject.get()) left->setPosition({-c.x, c.y, 0});
}

// ---- DotFadeIn

void DotFadeIn::Awake() {
    auto* sprite = GetComponent<engine::SpriteRenderer>();
    if (!sprite) return;  // content without a sprite: nothing to fade
    renderer = sprite->handleAs<engine::SpriteRenderer>();
    imgColor = sprite->color;
    imgColor.a = 0;
    // Made transparent at once rather than in the routine's first step, and only alpha changes.
    sprite->color = imgColor;
    StartRoutine(FadeInRoutine());
}

engine::Routine DotFadeIn::FadeInRoutine() {
    for (int i = 0; i <= 10; ++i) {
        if (auto* sprite = renderer.get()) {
            // The colour is read again at each step, so a tint set meanwhile survives; alpha
            // doesn't. Step 3 gives 0.3, and full strength comes after ten waits, about 0.5 s.
            imgColor = sprite->color;
            imgColor.a = static_cast<float>(i) / 10;
            sprite->color = imgColor;
        }
        co_await engine::WaitSeconds{0.05f};
    }
}

// ---- AutoDestroyParticles

void AutoDestroyParticles::Start() {
    auto* system = GetComponent<engine::ParticleSystem>();
    thisParticleSystem = system->handleAs<engine::ParticleSystem>();
    // A looping system has no end to wait for, so its object stays.
    if (system->loop) return;
    world().destroy(gameObject(), system->duration);
}

// ---- LineRendererAttributes

void LineRendererAttributes::Start() {
    if (!material) material = std::make_shared<Material>(Material{{1, 0, 0, 1}});
    applyMaterial();
    // Points handed over before Start are dropped here.
    points.clear();
}

void LineRendererAttributes::Update() { applyMaterial(); }

void LineRendererAttributes::applyMaterial() {
    if (auto* line = GetComponent<engine::LineRenderer>(); line && material) line->materialColor = material->color;
}

void LineRendererAttributes::SetRandomColor() {
    if (colors.empty() || !material) return;
    // Changes the material, not just this line: others sharing it pick up the colour in their next
    // Update.
    material->color = colors[static_cast<std::size_t>(engine::random().range(0, static_cast<int>(colors.size())))];
    applyMaterial();
}

const engine::MethodTable& LineRendererAttributes::methods() const {
    static const auto table =
        engine::MethodTable::of<LineRendererAttributes>({{"SetRandomColor", &LineRendererAttributes::SetRandomColor}});
    return table;
}

}  // namespace tracing
