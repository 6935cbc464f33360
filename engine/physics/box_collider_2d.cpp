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
    const Quat q = o.rotation();
    const Vec3 s = o.lossyScale();
    // The object's rotated x and y axes: the first two columns of the rotation matrix.
    const Vec3 ex{1 - 2 * (q.y * q.y + q.z * q.z), 2 * (q.x * q.y + q.w * q.z), 2 * (q.x * q.z - q.w * q.y)};
    const Vec3 ey{2 * (q.x * q.y - q.w * q.z), 1 - 2 * (q.x * q.x + q.z * q.z), 2 * (q.y * q.z + q.w * q.x)};
    const float hu = size.x * 0.5f * s.x, hv = size.y * 0.5f * s.y;
    const Vec3 u = ex * hu, v = ey * hv;
    const Vec3 centre = o.position() + ex * (offset.x * s.x) + ey * (offset.y * s.y);
    const float au = std::fabs(hu), av = std::fabs(hv);  // the axes are unit vectors
    return {centre.xy(), u.xy(), v.xy(), centre.z, au * av, au + av};
}

bool BoxCollider2D::WorldBox::contains(Vec2 point) const {
    Vec2 d = point - centre;
    if (d.x * d.x + d.y * d.y > reach * reach || isFlat(*this)) return false;  // cheap reject first
    float s = 0, t = 0;
    solve(halfU, halfV, d, s, t);
    return std::fabs(s) <= 1 && std::fabs(t) <= 1;
}

bool BoxCollider2D::WorldBox::intersectRay(Vec2 origin, Vec2 unitDirection, float& distance) const {
    if (isFlat(*this)) return false;
    float o[2], d[2];
    solve(halfU, halfV, origin - centre, o[0], o[1]);
    solve(halfU, halfV, unitDirection, d[0], d[1]);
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
