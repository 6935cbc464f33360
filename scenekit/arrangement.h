// A scene laid out for the window's shape: upright wherever the window is taller than
// wide, landscape otherwise. The scene's arrangement runs before the first frame is
// drawn and again whenever the window changes size (a phone rotated while a child plays);
// it moves and sizes what stands on the screen and leaves the state of the scene as it is.
//
// Sizes a small finger can hit, in the pixels the screen is laid out for (the device's
// pixels, also where a browser draws fewer: Screen::layoutWidth): a child's control at
// least 48 on its shorter side, 64 on a tablet (a shorter side of 600 or more); a
// grown-up's control at least 44.
#pragma once

#include <algorithm>
#include <functional>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/world.h"

namespace scenekit {

struct WindowShape {
    int width = 0, height = 0;  // pixels

    bool upright() const { return height > width; }
    bool tablet() const { return std::min(width, height) >= 600; }
    float childTap() const { return tablet() ? 64.0f : 48.0f; }  // smallest side of a child's control
    static constexpr float kGrownUpTap = 44;                    // and of a grown-up's
};

class Arrangement : public engine::Behaviour {
public:
    std::function<void(const WindowShape&)> arrange;  // places everything for an orientation

    void Start() override { follow(); }
    void Update() override { follow(); }

private:
    void follow();  // arranges when the window is not the one last arranged for
    WindowShape arranged_;
};

// How far the centre of a corner control `side` canvas units big stands in from the
// corner (at least `base`), so that it keeps a margin from both edges.
float cornerInset(float base, float side);

// A control `base` canvas units big, grown in proportion until its shorter side takes
// `leastPixels` where a canvas unit is `pixelsPerUnit` pixels; as it is where it already does.
engine::Vec2 tappable(engine::Vec2 base, float leastPixels, float pixelsPerUnit);
float pixelsPerUnit(const engine::ObjectHandle& canvas);  // of a canvas object, laid out; 0 when gone

// Where a user-interface element stands: anchored at `anchor` (fractions of its parent),
// `position` canvas units from there, `size` canvas units big.
struct Placement {
    engine::Vec2 anchor, position, size;
};
void place(const engine::ObjectHandle& element, const Placement& where);  // nothing if gone or no element

// On the scene's camera (the first object, so it arranges before any other behaviour
// looks at the layout); the builder sets `arrange` once everything it moves exists.
Arrangement& addArrangement(engine::GameObject& camera);

}  // namespace scenekit
