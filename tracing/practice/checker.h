// The handwriting checker: how a child made a letter, against the model strokes of the
// catalogue. A pure function of the model, the child's ink and the options: no scene, no
// clock, no randomness. Everything is in world units of the tracing scene (the frame
// --export-strokes prints), where the letter stands at its catalogue size.
//
// What it judges, per model stroke where that applies (strokes counted from 1):
//   count      the number of strokes drawn is not the model's (no stroke)
//   order      a stroke drawn out of its turn
//   direction  a stroke drawn from its end to its start (a near-horizontal straight stroke
//              may be drawn right to left with the left-handed allowance)
//   start      a stroke begun too far from its start
//   shape      a stroke that leaves the tolerance band around its model, or does not
//              reach along all of it; a dot that is no tap or short dab at its place
//   missing    a model stroke with nothing drawn for it
//   extra      ink that belongs to no model stroke, beyond specks (no stroke)
// A stroke left out is `missing` and ink matching nothing is `extra`, also when `count`
// is named beside them.
//
// The tolerances are ordered by construction: the matching of ink to strokes and the
// alignment do not depend on the tolerance, only the limits the measures are held to, so
// whatever passes strict passes normal and whatever passes normal passes loose.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "catalogue/strokes.h"
#include "engine/core/json_line.h"

namespace tracing::practice {

struct InkPoint {
    float x = 0, y = 0;  // world units
    float t = 0;         // seconds, any origin (kept with the tries, not judged)
};
using InkStroke = std::vector<InkPoint>;  // one touch, from down to lift
using Ink = std::vector<InkStroke>;       // the strokes in the order they were drawn

enum class Tolerance { Loose = 1, Normal = 2, Strict = 3 };  // PRACTICE_TOLERANCE's values

enum class FaultKind { Count, Order, Direction, Start, Shape, Missing, Extra };
std::string_view faultName(FaultKind kind);  // "count", "order", ... as the event log writes them
bool faultFromName(std::string_view name, FaultKind& kind);

struct Fault {
    FaultKind kind = FaultKind::Shape;
    int stroke = 0;  // the model stroke, from 1; 0 for count and extra
    bool operator==(const Fault&) const = default;
};

struct Verdict {
    bool ok = false;
    std::vector<Fault> faults;  // sorted by stroke (0 first), then by kind; each at most once
    double score = 0;           // 0..1 in hundredths: how close the ink came to the model
    // Which ink stroke was taken for each model stroke (-1: none), and the ink strokes that
    // matched nothing: for drawing "the stroke that was wrong" over the child's ink.
    std::vector<int> inkOfStroke;
    std::vector<int> extraInk;

    bool has(FaultKind kind) const;             // any fault of that kind
    bool has(FaultKind kind, int stroke) const; // that fault of that stroke (from 1)
};

struct CheckOptions {
    Tolerance tolerance = Tolerance::Normal;
    bool leftHanded = false;  // LEFT_HANDED=1
};

// Step 4, writing from memory: the whole letter. The ink may sit a little shifted, larger
// or smaller (the checker lines it up before judging the shapes).
Verdict judgeLetter(LetterStrokes model, const Ink& ink, const CheckOptions& options = {});

// Step 3, the faded guide: one stroke drawn over the outline, against the stroke that is
// due (`due` from 0). No lining up: the guide shows where it goes. A stroke that follows
// another model stroke instead is an `order` fault of the due stroke.
Verdict judgeStroke(LetterStrokes model, int due, const InkStroke& ink, const CheckOptions& options = {});

// The event log's verdict line, after "event":"verdict": char, category, step, the stroke
// (step 3 only: `stroke` from 1, 0 leaves it out), ok, faults, score.
struct VerdictLine {
    std::string_view character;  // as --export-strokes names it: "A", "a", "10"
    std::string_view category;   // "UPPER", "LOWER", "NUMBERS"
    int step = 4;
    int stroke = 0;
};
engine::JsonLine& appendVerdict(engine::JsonLine& line, const VerdictLine& where, const Verdict& verdict);
std::string faultsJson(const std::vector<Fault>& faults);  // [{"kind":"direction","stroke":2}]

}  // namespace tracing::practice
