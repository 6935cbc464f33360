#include "tracing/effects.h"

#include "engine/render/camera.h"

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

void Sparklesbursts::Start() {
    engine::Vec3 c = topRightCorner(*this);
    if (auto* right = rightObject.get()) right->setPosition({c.x - 0.5f, 0.5f - c.y, 0});
    if (auto* left = leftObject.get()) left->setPosition({0.5f - c.x, 0.5f - c.y, 0});
}

void Sparklesbursts::remapReferences(const engine::CloneMap& map) {
    leftObject = map.map(leftObject);
    rightObject = map.map(rightObject);
}

void SparklesTopFlow::Start() {
    engine::Vec3 c = topRightCorner(*this);
    if (auto* right = rightObject.get()) right->setPosition({c.x, c.y, 0});
    if (auto* left = leftObject.get()) left->setPosition({-c.x, c.y, 0});
}

void SparklesTopFlow::remapReferences(const engine::CloneMap& map) {
    leftObject = map.map(leftObject);
    rightObject = map.map(rightObject);
}
