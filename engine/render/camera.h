// Orthographic camera: the view is `orthographicSize` world units above and below its
// centre; the width follows the screen's aspect ratio (wider screens see more at the sides).
// With `minHalfWidth` set, a screen too narrow for that width sees more above and below
// instead of losing the sides: the view grows until it is that wide.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/draw_list.h"

namespace engine {

struct Screen {
    int width = 1280;   // pixels
    int height = 720;
    // The pixels the layout counts (its shape, the least size of a control a finger taps),
    // where they are not the ones drawn: a browser drawing fewer pixels than the device has,
    // to keep up, lays out for the device's, so that nothing moves when that scale changes.
    // 0: the pixels drawn.
    int layoutWidth = 0, layoutHeight = 0;

    int laidOutWidth() const { return layoutWidth > 0 ? layoutWidth : width; }
    int laidOutHeight() const { return layoutHeight > 0 ? layoutHeight : height; }
};

class Camera : public Component {
public:
    float orthographicSize = 5;
    float minHalfWidth = 0;  // world units left and right of the centre that always show

    float halfHeight() const;  // half the visible height: orthographicSize, or more on a narrow screen
    float halfWidth() const;
    Color backgroundColor{0.2f, 0.3f, 0.5f, 1};

    Vec3 screenToWorld(Vec3 screen) const;    // pixels (y up, origin bottom left) -> world; z ignored
    Vec3 worldToScreen(Vec3 world) const;     // world -> pixels
    Vec3 viewportToWorld(Vec3 viewport) const;  // 0..1 across the screen -> world
    float aspect() const;
    View view() const;                          // for the draw list

    static Camera* main();  // the Camera on the running engine's object tagged "MainCamera"
};

}  // namespace engine
