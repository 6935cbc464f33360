// Where an object is drawn on the screen, for logs and layout checks: window pixels with
// the origin at the top left and y down. A user-interface element gives its rectangle
// (the one a tap hits), anything drawn in the world the axis-aligned bounds of what its
// renderers draw, seen through the main camera. Nothing for an object that draws nothing.
#pragma once

#include <optional>

#include "engine/ui/canvas.h"

namespace engine {

struct ScreenBox {
    float x = 0, y = 0, w = 0, h = 0;  // top left corner, y down
    float right() const { return x + w; }
    float bottom() const { return y + h; }
};

std::optional<ScreenBox> screenBounds(const GameObject& object);

}  // namespace engine
