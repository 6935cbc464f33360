// Where a pointer is: window coordinates (y down, as windows and pages count) against the
// drawable pixels the engine reads (y up). They differ on high-density screens. Scripts,
// recordings and the page's tests all go through this one mapping.
#pragma once

#include "engine/core/math.h"

namespace engine {
class SdlPlatform;
}

namespace chalkdots {

struct PointerSpace {
    float windowW = 1280, windowH = 720, drawableW = 1280, drawableH = 720;

    static PointerSpace pixelForPixel(int width, int height);  // a window as big as its drawable (headless)
    engine::Vec2 fromWindow(float x, float y) const { return {x * drawableW / windowW, drawableH - y * drawableH / windowH}; }
    engine::Vec2 toWindow(engine::Vec2 p) const { return {p.x * windowW / drawableW, (drawableH - p.y) * windowH / drawableH}; }
};

inline PointerSpace PointerSpace::pixelForPixel(int width, int height) {
    const auto w = static_cast<float>(width), h = static_cast<float>(height);
    return {w, h, w, h};
}

// The space of the platform's window as it is now (it follows resizes, full screen and a
// page's pixel ratio).
PointerSpace pointerSpaceOf(engine::SdlPlatform& platform);

}  // namespace chalkdots
