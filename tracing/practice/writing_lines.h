// The lines of a school page under a practised letter: the base line the letter sits on,
// the x-height line (the top of "a", "m", "x"; the middle line for capitals and numbers)
// and, for capitals, numbers and the small letters that rise above the x-height, the top
// line. Heights are world units of the tracing scene, found from the catalogue's own
// strokes: each character stands centred in its own picture, so its lines are its own,
// at the sizes its category shares (the x-height of "a" to "z", the height of "b", "l"):
// "a" sits on the base line and "g" hangs below it by construction.
#pragma once

#include "catalogue/characters.h"

namespace tracing::practice {

struct WritingLines {
    float base = 0;     // where the letters of the category stand
    float xHeight = 0;  // the top of the short small letters (capitals: halfway up)
    float top = 0;      // the top of capitals, numbers and ascenders
    bool showTop = false;  // drawn for this character
};

WritingLines writingLinesFor(Category category, int index);

}  // namespace tracing::practice
