// The rules every character's strokes must keep, and a check that lists what breaks them.
// An empty list means the character is valid. Used by the tests and by anyone editing
// the geometry (stroke_geometry.cpp).
#pragma once

#include <string>
#include <vector>

#include "catalogue/characters.h"
#include "catalogue/strokes.h"

namespace strokecheck {

constexpr float kDepth = 10.0f;       // z of every point
constexpr float kMinSpacing = 0.68f;  // between consecutive points (dot strokes aside)
constexpr float kMaxSpacing = 1.68f;

struct Extent { float minX, maxX, minY, maxY; };
Extent extentOf(Category category);  // the frame the category's pictures are drawn in

// Problems of one character: counts, depth, decimals, extent, spacing, directions,
// shared points and closed loops.
std::vector<std::string> checkCharacter(Category category, int index, LetterStrokes strokes);
std::vector<std::string> checkCharacter(Category category, int index);  // the catalogue's own

// Every character, plus the totals and that each category fills its frame exactly.
std::vector<std::string> checkAllCharacters();

}  // namespace strokecheck
