// Rich-text colour tags for text labels: "<color=VALUE>text</color>" becomes coloured runs.
#pragma once

#include "engine/core/math.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct RichTextRun {
    std::string text;
    Color color;

    friend bool operator==(const RichTextRun& a, const RichTextRun& b) {
        return a.text == b.text && a.color == b.color;
    }
};

// VALUE is "#rrggbbaa" or "#rrggbb" (hex digits in either case) or a lower-case colour name
// (see colorByName). The tag word is lower-case and there are no spaces around '='. Tags
// nest and close in reverse order. Anything that is not a well-formed, matched tag (an
// unclosed tag, a bad value, a stray "</color>") stays in the text exactly as written.
// Runs in reading order; never empty runs, and neighbours always differ in colour.
std::vector<RichTextRun> parseRichText(std::string_view text, Color base);
std::string plainText(const std::vector<RichTextRun>& runs);  // the text as it shows
std::optional<Color> parseColorValue(std::string_view value);  // "#rrggbb[aa]" or a name
std::optional<Color> colorByName(std::string_view name);      // red, green, ... clear

}  // namespace engine
