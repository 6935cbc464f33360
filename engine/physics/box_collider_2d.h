// A box that the pointer and ray casts can hit. The box is the object's local rectangle
// (`size` around `offset`, both before scale) carried by the object's world position,
// rotation and lossy scale and then flattened onto the x-y plane: a turn about the z axis
// turns it, a turn about the vertical axis narrows it, a zero scale makes it vanish.
#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class Physics2D;

class BoxCollider2D : public Component {
public:
    Vec2 size{1, 1};  // world units before scale
    Vec2 offset;      // centre of the box in the object's own units

    BoxCollider2D() = default;
    BoxCollider2D(const BoxCollider2D& other);  // a copy is not registered anywhere yet
    BoxCollider2D& operator=(const BoxCollider2D&) = delete;

    // The box in the plane: centre + s·halfU + t·halfV for s, t in [-1, 1].
    struct WorldBox {
        Vec2 centre, halfU, halfV;
        float depth = 0;            // world z of the centre; lower is nearer the camera
        float unflattenedArea = 0;  // |halfU|·|halfV| before flattening, to tell an edge-on box
        float reach = 0;            // no point of the box is farther than this from the centre

        bool contains(Vec2 point) const;
        // Distance along a unit direction to where the ray enters the box (0 if it starts
        // inside); false if it never does.
        bool intersectRay(Vec2 origin, Vec2 unitDirection, float& distance) const;
    };
    WorldBox worldBox() const;  // where the box is now; recomputed on every call
    bool containsPoint(Vec2 world) const { return worldBox().contains(world); }

    std::uint64_t enableSerial() const { return enableSerial_; }  // larger = enabled later

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    friend class Physics2D;
    Physics2D* physics_ = nullptr;  // the physics holding this in its list; cleared by either side
    std::uint64_t enableSerial_ = 0;
    bool awake_ = false;
};

}  // namespace engine
