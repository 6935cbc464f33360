// Lays out a text item's coloured runs inside its box: words wrap at the box's width,
// '\n' breaks a line, each line is aligned on its own and the block as a whole. A word
// wider than the box keeps a line of its own and overflows it rather than being cut.
// Measuring is passed in, so the layout is the same with any font (and testable).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/draw_list.h"

namespace engine {

struct PlacedText {
    std::string text;  // one colour, one line
    Color color;
    Color outline;     // the run's outline colour (clear: none)
    float x = 0;       // left edge, pixels from the box's left
    float top = 0;     // top edge, pixels below the box's top
};

using MeasureText = std::function<float(std::string_view)>;  // width in pixels

std::vector<PlacedText> layoutText(const DrawItem& item, float lineHeight, const MeasureText& measure);

}  // namespace engine
