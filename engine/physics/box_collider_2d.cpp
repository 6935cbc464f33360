#include "engine/physics/box_collider_2d.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/physics/physics_2d.h"

namespace engine {
namespace {

std::uint64_t g_enableCounter = 0;  // one order across every engine: only ties compare it

// A box whose flattened area is below this share of its own size is edge-on (a quarter
// turn about the vertical axis leaves rounding dust, not zero) or scaled to nothing.
constexpr float kMinAreaShare = 1e-6f;

float cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

bool isFlat(const BoxCollider2D::WorldBox& b) {
    return std::fabs(cross(b.halfU, b.halfV)) <= kMinAreaShare * b.unflattenedArea;
}

// Coordinates (s, t) of d in the basis (u, v) of a box that is not flat.
void solve(Vec2 u, Vec2 v, Vec2 d, float& s, float& t) {
    float det = cross(u, v);
    s = cross(d, v) / det;
    t = cross(u, d) / det;
}

}  // namespace

BoxCollider2D::BoxCollider2D(const BoxCollider2D& other)
    : Component(other), size(other.size), offset(other.offset) {}

BoxCollider2D::WorldBox BoxCollider2D::worldBox() const {
    const GameObject& o = gameObject();
    Quat r = o.rotation();
    Vec3 s = o.lossyScale();
    Vec3 centre = o.position() + r * Vec3{offset.x * s.x, offset.y * s.y, 0};
    Vec3 u = r * Vec3{size.x * 0.5f * s.x, 0, 0};
    Vec3 v = r * Vec3{0, size.y * 0.5f * s.y, 0};
    return {centre.xy(), u.xy(), v.xy(), centre.z, u.length() * v.length()};
}

bool BoxCollider2D::containsPoint(Vec2 world) const {
    WorldBox b = worldBox();
    if (isFlat(b)) return false;
    float s = 0, t = 0;
    solve(b.halfU, b.halfV, world - b.centre, s, t);
    return std::fabs(s) <= 1 && std::fabs(t) <= 1;
}

bool BoxCollider2D::intersectRay(Vec2 origin, Vec2 unitDirection, float& distance) const {
    WorldBox b = worldBox();
    if (isFlat(b)) return false;
    float o[2], d[2];
    solve(b.halfU, b.halfV, origin - b.centre, o[0], o[1]);
    solve(b.halfU, b.halfV, unitDirection, d[0], d[1]);
    // Slabs |s| <= 1 and |t| <= 1 in box coordinates; the map is affine, so the ray
    // parameter there is the world distance along the unit direction.
    float enter = 0, leave = std::numeric_limits<float>::infinity();
    for (int i = 0; i < 2; ++i) {
        if (d[i] == 0) {
            if (std::fabs(o[i]) > 1) return false;
            continue;
        }
        float a = (-1 - o[i]) / d[i], c = (1 - o[i]) / d[i];
        enter = std::max(enter, std::min(a, c));
        leave = std::min(leave, std::max(a, c));
    }
    if (enter > leave) return false;
    distance = enter;
    return true;
}

void BoxCollider2D::Awake() {
    awake_ = true;
    if (Physics2D* p = Physics2D::of(*this)) p->add(*this);
}

void BoxCollider2D::OnEnable() { enableSerial_ = ++g_enableCounter; }

void BoxCollider2D::OnDestroy() {
    if (physics_) physics_->remove(*this);
}

}  // namespace engine
