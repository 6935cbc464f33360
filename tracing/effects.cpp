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
    leftObject = map.map(leftObject);
    rightObject = map.map(rightObject);
}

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
    sprite->color = imgColor;
    StartRoutine(FadeInRoutine());
}

engine::Routine DotFadeIn::FadeInRoutine() {
    for (int i = 0; i <= 10; ++i) {
        if (auto* sprite = renderer.get()) {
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
    if (system->loop) return;
    world().destroy(gameObject(), system->duration);
}

// ---- LineRendererAttributes

void LineRendererAttributes::Start() {
    if (!material) material = std::make_shared<Material>(Material{{1, 0, 0, 1}});
    applyMaterial();
    points.clear();
}

void LineRendererAttributes::Update() { applyMaterial(); }

void LineRendererAttributes::applyMaterial() {
    if (auto* line = GetComponent<engine::LineRenderer>(); line && material) line->materialColor = material->color;
}

void LineRendererAttributes::SetRandomColor() {
    if (colors.empty() || !material) return;
    material->color = colors[static_cast<std::size_t>(engine::random().range(0, static_cast<int>(colors.size())))];
    applyMaterial();
}

const engine::MethodTable& LineRendererAttributes::methods() const {
    static const auto table =
        engine::MethodTable::of<LineRendererAttributes>({{"SetRandomColor", &LineRendererAttributes::SetRandomColor}});
    return table;
}

// ---- LinearAnimatior

void LinearAnimatior::Start() {
    if (alpha) {
        if (auto* s = GetComponent<engine::SpriteRenderer>()) sprite = s->handleAs<engine::SpriteRenderer>();
        if (auto* g = GetComponent<engine::Graphic>()) graphic = g->handleAs<engine::Graphic>();
    }
    const engine::GameObject& o = gameObject();
    sizeXoffset = o.localScale().x;
    sizeYoffset = o.localScale().y;
    rotZoffset = o.localEulerAngles().z;
    posXoffset = o.localPosition().x;
    posYoffset = o.localPosition().y;
    if (alpha) {
        if (auto* s = sprite.get()) alphaOffset = s->color.a;
        else if (auto* g = graphic.get()) alphaOffset = g->color.a;
    }
}

void LinearAnimatior::Update() {
    using std::sin;
    if (localTime) time += realTime ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime();
    else time = realTime ? engine::Time::unscaledTime() : engine::Time::time();
    const float t = time;
    engine::GameObject& o = gameObject();
    if (rotZ) o.setLocalEulerAngles({0, 0, rotZoffset + sin(rotZfreq * (rotZphase + t)) * rotZampl + rotZvelocity * t});
    if (sizeX || sizeY) {
        z = o.localScale();
        if (sizeX) z.x = sizeXoffset + sin(sizeXfreq * t) * sizeXampl;
        if (sizeY) z.y = sizeYoffset + sin(sizeYfreq * t) * sizeYampl;
        o.setLocalScale(z);
    }
    if (posX || posY) {
        z = o.localPosition();
        if (posX) z.x = posXoffset + sin(posXphase + posXfreq * t) * posXampl;
        if (posY) z.y = posYoffset + sin(posYphase + posYfreq * t) * posYampl;
        o.setLocalPosition(z);
    }
    if (alpha) {
        const float a = alphaOffset + sin(alphaFreq * (alphaPhase + t)) * alphaAmpl;
        if (auto* s = sprite.get()) {
            color = s->color;
            color.a = a;
            s->color = color;
        }
        if (auto* g = graphic.get()) {
            color = g->color;
            color.a = a;
            g->color = color;
        }
    }
}
