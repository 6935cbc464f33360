/*
 * Turns the stroke points of the catalogue's characters into one JSON text, built up in a single
 * string. Nested loops walk categories, characters, strokes and points, and at each level a comma
 * goes before an item unless it is the first. Coordinates are rounded to three decimals on the way
 * out.
 */
#include "catalogue/strokes_json.h"

#include <cmath>
#include <cstdio>

#include "catalogue/characters.h"

namespace {

// Up to three decimals, no trailing zeros: the numbers as the geometry writes them.
void appendNumber(std::string& out, float value) {
    char buffer[32];
    double rounded = std::round(static_cast<double>(value) * 1000.0) / 1000.0;
    // Rounding -0.0004 gives negative zero, which compares equal to 0 and would otherwise print
    // with its sign.
    if (rounded == 0) rounded = 0;  // no "-0"
    std::snprintf(buffer, sizeof buffer, "%.3f", rounded);
    std::string text = buffer;
    // For a finite value the format writes a point, so the trimming stops there at the latest:
    // "10.000" becomes "10." and then "10".
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
    out += text;
}

}  // namespace

std::string strokesJson() {
    std::string out = "[";
    bool firstCharacter = true;
    for (Category category : kCategories) {
        for (int i = 0; i < characterCount(category); ++i) {
            if (!firstCharacter) out += ",\n";
            firstCharacter = false;
            out += "{\"char\":\"" + characterName(category, i) + "\",\"category\":\"" +
                   std::string(categoryName(category)) + "\",\"index\":" + std::to_string(i) +
                   ",\"strokes\":[";
            bool firstStroke = true;
            for (Stroke stroke : letterStrokes(category, i)) {
                out += firstStroke ? "[" : ",[";
                firstStroke = false;
                for (std::size_t p = 0; p < stroke.size(); ++p) {
                    out += p == 0 ? "[" : ",[";
                    appendNumber(out, stroke[p].x);
                    out += ',';
                    appendNumber(out, stroke[p].y);
                    out += ',';
                    appendNumber(out, stroke[p].z);
                    out += ']';
                }
                out += ']';
            }
            out += "]}";
        }
    }
    out += "]\n";
    return out;
}
