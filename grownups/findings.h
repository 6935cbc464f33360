// The checker's findings on a written try in plain words for a grown-up: each stroke named
// by its shape ("the cross line", "the down line", "the curve") and, for a stroke drawn
// the wrong way, the way it went ("the cross line was drawn right to left").
#pragma once

#include <string>
#include <vector>

#include "catalogue/strokes.h"
#include "tracing/practice/checker.h"

namespace grownups {

std::string strokeName(const LetterStrokes& model, int stroke);  // stroke from 1
std::string findingWords(const LetterStrokes& model, const tracing::practice::Fault& fault);
// Every finding, one sentence each; "Written well." when there are none.
std::vector<std::string> findingsInWords(const LetterStrokes& model, bool ok,
                                         const std::vector<tracing::practice::Fault>& faults);

// The highest practice step passed, 0..4: "not yet", "watched", "traced", "faded guide",
// "from memory" (anything else reads as "not yet").
std::string passedStepWords(int passed);
std::string triesWords(int tries);  // "1 try", "7 tries"

}  // namespace grownups
