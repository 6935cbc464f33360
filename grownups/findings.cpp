#include "grownups/findings.h"

#include <cmath>

#include "tracing/practice/progress.h"

namespace grownups {

using tracing::practice::Fault;
using tracing::practice::FaultKind;

namespace {

float length(const Stroke& s) {
    float total = 0;
    for (std::size_t i = 1; i < s.size(); ++i) total += engine::Vec3::distance(s[i - 1], s[i]);
    return total;
}

// Which way a stroke goes from its first point to its last, in the words a grown-up
// uses: "left to right", "top to bottom", or both for a slant.
std::string wayOf(engine::Vec3 from, engine::Vec3 to) {
    const float dx = to.x - from.x, dy = to.y - from.y;
    const std::string across = dx >= 0 ? "left to right" : "right to left";
    const std::string down = dy <= 0 ? "top to bottom" : "bottom to top";
    if (std::fabs(dx) < 0.35f * std::fabs(dy)) return down;
    if (std::fabs(dy) < 0.35f * std::fabs(dx)) return across;
    return down + " and " + across;
}

bool valid(const LetterStrokes& model, int stroke) { return stroke >= 1 && stroke <= static_cast<int>(model.size()); }

}  // namespace

// Straight strokes (their ends nearly as far apart as their length) are lines, named by
// their slope; anything else is a curve. With more than one of a kind the number says which.
std::string strokeName(const LetterStrokes& model, int stroke) {
    if (!valid(model, stroke)) return "a stroke";
    const Stroke& s = model[static_cast<std::size_t>(stroke - 1)];
    const engine::Vec3 a = s.front(), b = s.back();
    const float chord = engine::Vec3::distance(a, b), arc = length(s);
    if (arc <= 0 || chord < 0.9f * arc) return "the curve (stroke " + std::to_string(stroke) + ")";
    const float dx = std::fabs(b.x - a.x), dy = std::fabs(b.y - a.y);
    if (dy < 0.35f * dx) return "the cross line (stroke " + std::to_string(stroke) + ")";
    if (dx < 0.35f * dy) return "the down line (stroke " + std::to_string(stroke) + ")";
    return "the slanted line (stroke " + std::to_string(stroke) + ")";
}

std::string findingWords(const LetterStrokes& model, const Fault& fault) {
    const std::string name = strokeName(model, fault.stroke);
    switch (fault.kind) {
        case FaultKind::Count: return "The letter had a different number of strokes.";
        case FaultKind::Extra: return "There was a stroke too many.";
        case FaultKind::Missing: return "Missing: " + name + ".";
        case FaultKind::Order: return name + " came out of order.";
        case FaultKind::Start: return name + " started in the wrong place.";
        case FaultKind::Shape: return name + " was not the right shape.";
        case FaultKind::Direction:
            if (!valid(model, fault.stroke)) return "A stroke was drawn the wrong way round.";
            {
                const Stroke& s = model[static_cast<std::size_t>(fault.stroke - 1)];
                return name + " was drawn " + wayOf(s.back(), s.front()) + ".";
            }
    }
    return "Something was not right.";
}

std::vector<std::string> findingsInWords(const LetterStrokes& model, bool ok, const std::vector<Fault>& faults) {
    std::vector<std::string> words;
    for (const Fault& f : faults) {
        std::string sentence = findingWords(model, f);
        if (!sentence.empty() && sentence[0] == 't') sentence[0] = 'T';  // "the ..." begins the sentence
        words.push_back(std::move(sentence));
    }
    if (words.empty()) words.push_back(ok ? "Written well." : "Not passed.");
    return words;
}

std::string passedStepWords(int passed) {
    static const char* const kPassed[] = {"not yet", "watched", "traced", "faded guide", "from memory"};
    return kPassed[passed >= 0 && passed <= tracing::practice::kSteps ? passed : 0];
}

std::string triesWords(int tries) { return std::to_string(tries) + (tries == 1 ? " try" : " tries"); }

}  // namespace grownups
