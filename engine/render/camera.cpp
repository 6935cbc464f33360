/*
 * Converts between screen pixels, the 0..1 viewport and world units around the camera object's
 * position. The half extents are worked out from the engine's screen on each call, so a resize
 * takes effect at once.
 */
#include "engine/render/camera.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace engine {

static const Screen& screenOf(const Camera& c) { return c.world().engine()->screen(); }

float Camera::aspect() const {
    const Screen& s = screenOf(*this);
    // A screen of no height counts as square, which avoids dividing by zero.
    return s.height > 0 ? static_cast<float>(s.width) / static_cast<float>(s.height) : 1.0f;
}

float Camera::halfHeight() const {
    const float a = aspect();
    // With orthographicSize 5 and minHalfWidth 4 on a 600x1200 screen, the aspect is 0.5, so the
    // half height becomes 8 and the half width 4.
    return minHalfWidth > 0 && a > 0 ? std::max(orthographicSize, minHalfWidth / a) : orthographicSize;
}

float Camera::halfWidth() const { return halfHeight() * aspect(); }

Vec3 Camera::screenToWorld(Vec3 screen) const {
    const Screen& s = screenOf(*this);
    Vec3 viewport{screen.x / static_cast<float>(s.width), screen.y / static_cast<float>(s.height), screen.z};
    return viewportToWorld(viewport);
}

Vec3 Camera::viewportToWorld(Vec3 viewport) const {
    Vec3 c = gameObject().position();
    float halfH = halfHeight(), halfW = halfWidth();
    // Maps 0..1 to -1..1, so 0.5 lands on the camera's centre.
    return {c.x + (viewport.x * 2 - 1) * halfW, c.y + (viewport.y * 2 - 1) * halfH, c.z + viewport.z};
}

Vec3 Camera::worldToScreen(Vec3 world) const {
    const Screen& s = screenOf(*this);
    Vec3 c = gameObject().position();
    float halfH = halfHeight(), halfW = halfWidth();
    float vx = ((world.x - c.x) / halfW + 1) * 0.5f, vy = ((world.y - c.y) / halfH + 1) * 0.5f;
    return {vx * static_cast<float>(s.width), vy * static_cast<float>(s.height), world.z - c.z};
}

View Camera::view() const {
    const Screen& s = screenOf(*this);
    Vec3 c = gameObject().position();
    return {{c.x, c.y}, halfHeight(), s.width, s.height, backgroundColor};
}

// Null when there is no main camera object or it has no Camera.
Camera* Camera::main() {
    GameObject* o = Engine::current().world().mainCamera();
    return o ? o->GetComponent<Camera>() : nullptr;
}

}  // namespace engine
