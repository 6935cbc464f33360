// A picture that has moved by less than a pixel since the frame on screen is left where it
// is shown: a slow sway (a phonic picture's idle motion) costs a frame only when it has
// moved a whole pixel, each picture at the rate its own motion needs. Only what is drawn
// waits; the motion's values (angles, scales, positions) are the scene's, untouched.
#pragma once

#include <cstddef>

#include "engine/render/draw_list.h"

namespace engine {

// How far (in output pixels, along x or y) a vertex may be from where it is shown.
constexpr float kHoldUnderPixels = 1.0f;

// Whether `now` is `shown` with only its vertices moved, each by less than
// kHoldUnderPixels along x and along y. Text never is (its pixels are laid out whole);
// nor is an item whose picture, colours, texture coordinates or vertex count changed.
bool movesUnderAPixel(const DrawItem& shown, const DrawItem& now, const View& view, int width, int height);

// `frame` with every item that movesUnderAPixel from the item of `shown` at the same
// place (same index, same object) replaced by that item, into `out`; returns the index of
// the first item held. kNoneHeld, and `out` untouched, when no item is held (or the views
// differ: every item is where it says).
constexpr std::size_t kNoneHeld = static_cast<std::size_t>(-1);
std::size_t holdSubPixelMotion(const DrawList& shown, const DrawList& frame, int width, int height, DrawList& out);

}  // namespace engine
