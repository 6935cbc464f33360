// The tracing scenes laid out for the window's shape. On its side the letter stands in
// the middle with two pictures either side of it. Held upright the letter stands large
// in the upper part, the four pictures in a 2 x 2 block below it, the navigation along
// the bottom edge and the house at the top; the letter grid takes five columns. The
// letter and its dots keep their world places: the camera frames them, and the pictures
// on the screen move to their new places with their cards and labels.
#pragma once

#include <array>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "scenekit/arrangement.h"

namespace tracing {

class GameController;

struct TracingArrangement {
    engine::ObjectHandle camera;            // carries the controller
    engine::ObjectHandle letterGrid;        // "AllLetters"
    engine::ObjectHandle caption;           // "PhonicText"
    bool numbers = false;                   // no pictures, and a letter grid of ten
    std::array<engine::Vec3, 4> sidePictures, sideCards, sideBadges, sideNames;  // the slots on its side

    void operator()(const scenekit::WindowShape& shape) const;
};

// Fills the slots on its side from the controller as built.
TracingArrangement tracingArrangement(engine::GameObject& camera, engine::GameObject& letterGrid,
                                      engine::ObjectHandle caption, bool numbers);

}  // namespace tracing
