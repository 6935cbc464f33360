// How the checker works, in four passes over small resampled curves:
//   1. every model stroke and every ink stroke is resampled to kSamples points along its
//      length; the letter's height H is the unit of every limit;
//   2. ink strokes are matched to model strokes (at most one each) by the least total
//      distance, pairs further apart than a gate staying unmatched: exact, by dynamic
//      programming over the ink and the set of model strokes taken;
//   3. the ink is lined up with the model (a shift and a uniform scale fitted to the
//      matched pairs, within bounds, a stroke far out of place counting for little),
//      matched again, and the lining up refined on the final pairs;
//   4. each pair is measured (distance both ways, direction, start) and held to the
//      tolerance's limits; the drawing order of the matched strokes gives `order`.
// Sections: geometry, the measures of a pair, matching, lining up, the judgements, the line.
#include "tracing/practice/checker.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace tracing::practice {
namespace {

// Lengths below are in letter heights (H), the tolerance-free ones here, the limits after.
constexpr std::size_t kSamples = 32;
constexpr std::size_t kMaxMatchedInk = 24;  // ink strokes beyond these are extra unlooked-at
constexpr double kGate = 0.30;              // a pair further apart than this (mean) is no pair
constexpr double kSpeck = 0.03;             // ink smaller than this is a speck unless it is a dot
constexpr double kDotGate = 0.35;           // a dot's ink must be smaller and nearer than this
constexpr double kMinScale = 0.88, kMaxScale = 1.0 / 0.88;  // the lining up's bounds:
constexpr double kMaxShift = 0.08;                          // "a little" larger, smaller, off
constexpr double kClosed = 0.10;            // a model stroke ending this near its start is a loop
constexpr double kTan30 = 0.57735026918962576;

struct Limits {
    double band;     // the largest distance of ink from its model and of the model from its ink
    double start;    // from the stroke's start
    double dotNear;  // a dot's ink, from the dot
    double dotSize;  // a dot's ink, its extent
};

Limits limitsFor(Tolerance tolerance) {
    switch (tolerance) {
        case Tolerance::Loose: return {0.24, 0.32, 0.24, 0.30};
        case Tolerance::Strict: return {0.11, 0.16, 0.11, 0.14};
        case Tolerance::Normal: break;
    }
    return {0.17, 0.24, 0.17, 0.22};
}

// ---- geometry

struct P {
    double x = 0, y = 0;
};
P operator+(P a, P b) { return {a.x + b.x, a.y + b.y}; }
P operator-(P a, P b) { return {a.x - b.x, a.y - b.y}; }
P operator*(double s, P a) { return {s * a.x, s * a.y}; }
double dot(P a, P b) { return a.x * b.x + a.y * b.y; }
double length(P a) { return std::sqrt(dot(a, a)); }

double squaredDistanceToSegment(P p, P a, P b) {
    const P ab = b - a;
    const double l2 = dot(ab, ab);
    const double t = l2 > 0 ? std::clamp(dot(p - a, ab) / l2, 0.0, 1.0) : 0.0;
    const P d = p - (a + t * ab);
    return dot(d, d);
}

struct Curve {
    std::array<P, kSamples> pts{};
    double pathLength = 0;
    double extent = 0;  // the diagonal of its bounding box
    P centre;           // the mean of its samples
    P lo, hi;           // its bounding box
};

double distanceToCurve(P p, const Curve& c) {
    double best = std::numeric_limits<double>::max();
    for (std::size_t i = 0; i + 1 < kSamples; ++i) best = std::min(best, squaredDistanceToSegment(p, c.pts[i], c.pts[i + 1]));
    return std::sqrt(best);
}

// How far apart two bounding boxes are: no point of one is nearer the other than this.
double boxGap(const Curve& a, const Curve& b) {
    const double dx = std::max({0.0, a.lo.x - b.hi.x, b.lo.x - a.hi.x});
    const double dy = std::max({0.0, a.lo.y - b.hi.y, b.lo.y - a.hi.y});
    return std::sqrt(dx * dx + dy * dy);
}

template <typename Points, typename Get>
Curve resample(const Points& points, Get get) {
    Curve c;
    const std::size_t n = points.size();
    std::vector<double> along(n, 0.0);
    for (std::size_t i = 1; i < n; ++i) along[i] = along[i - 1] + length(get(points[i]) - get(points[i - 1]));
    c.pathLength = n ? along.back() : 0;
    std::size_t seg = 0;
    for (std::size_t k = 0; k < kSamples; ++k) {
        if (n == 0) break;
        if (c.pathLength <= 0 || n == 1) {
            c.pts[k] = get(points[0]);
            continue;
        }
        const double at = c.pathLength * static_cast<double>(k) / static_cast<double>(kSamples - 1);
        while (seg + 2 < n && along[seg + 1] < at) ++seg;
        const double span = along[seg + 1] - along[seg];
        const double f = span > 0 ? std::clamp((at - along[seg]) / span, 0.0, 1.0) : 0.0;
        const P a = get(points[seg]), b = get(points[seg + 1]);
        c.pts[k] = a + f * (b - a);
    }
    P lo = c.pts[0], hi = c.pts[0], sum;
    for (const P& p : c.pts) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
        sum = sum + p;
    }
    c.extent = length(hi - lo);
    c.lo = lo;
    c.hi = hi;
    c.centre = (1.0 / static_cast<double>(kSamples)) * sum;
    return c;
}

struct ModelStroke {
    Curve curve;
    bool isDot = false;
    bool closed = false;
    bool horizontal = false;  // straight and within 30 degrees of horizontal
};

struct Model {
    std::vector<ModelStroke> strokes;
    double height = 1;
};

Model modelOf(LetterStrokes strokes) {
    Model m;
    double lo = std::numeric_limits<double>::max(), hi = -lo;
    for (const Stroke& s : strokes) {
        ModelStroke ms;
        ms.curve = resample(s, [](const StrokePoint& p) { return P{p.x, p.y}; });
        for (const StrokePoint& p : s) {
            lo = std::min(lo, static_cast<double>(p.y));
            hi = std::max(hi, static_cast<double>(p.y));
        }
        m.strokes.push_back(ms);
    }
    m.height = std::max(hi - lo, 1.0);
    for (ModelStroke& ms : m.strokes) {
        const P chord = ms.curve.pts[kSamples - 1] - ms.curve.pts[0];
        ms.isDot = ms.curve.pathLength < 1e-4;
        ms.closed = !ms.isDot && length(chord) < kClosed * m.height;
        ms.horizontal = !ms.isDot && length(chord) >= 0.9 * ms.curve.pathLength &&
                        std::abs(chord.y) <= kTan30 * std::abs(chord.x);
    }
    return m;
}

// The ink as curves; points that are not finite numbers are left out, and so are strokes
// left with no point.
struct InkCurve {
    Curve curve;
    int index = 0;  // in the ink as given
    bool speck = false;
};

InkCurve inkCurveOf(const InkStroke& stroke, int index, double height) {
    InkStroke clean;
    clean.reserve(stroke.size());
    for (const InkPoint& p : stroke)
        if (std::isfinite(p.x) && std::isfinite(p.y)) clean.push_back(p);
    InkCurve c;
    c.index = index;
    c.curve = resample(clean, [](const InkPoint& p) { return P{p.x, p.y}; });
    c.speck = c.curve.extent < kSpeck * height;
    return c;
}

std::vector<InkCurve> inkCurvesOf(const Ink& ink, double height) {
    std::vector<InkCurve> out;
    for (std::size_t i = 0; i < ink.size(); ++i) {
        const bool anyFinite = std::any_of(ink[i].begin(), ink[i].end(),
                                           [](const InkPoint& p) { return std::isfinite(p.x) && std::isfinite(p.y); });
        if (anyFinite) out.push_back(inkCurveOf(ink[i], static_cast<int>(i), height));
    }
    return out;
}

struct Transform {
    double scale = 1;
    P shift;
    P apply(P p) const { return scale * p + shift; }
};

Curve transformed(const Curve& c, const Transform& t) {
    Curve out = c;
    for (P& p : out.pts) p = t.apply(p);
    out.lo = t.apply(c.lo);
    out.hi = t.apply(c.hi);
    out.pathLength *= t.scale;
    out.extent *= t.scale;
    out.centre = t.apply(c.centre);
    return out;
}

// ---- the measures of one pair (ink already lined up)

struct PairMeasure {
    double cost = 0;      // for matching: mean distance both ways (dots: nearness and size)
    double deviation = 0; // the largest distance either way
    bool reversed = false;
    double startDistance = 0;     // of the ink's start from the model's start
    double endStartDistance = 0;  // and from the model's end (where a left hand may begin a bar)
};

double signedArea(const Curve& c) {
    double a = 0;
    for (std::size_t i = 0; i < kSamples; ++i) {
        const P p = c.pts[i], q = c.pts[(i + 1) % kSamples];
        a += p.x * q.y - q.x * p.y;
    }
    return a / 2;
}

PairMeasure measure(const Curve& ink, const ModelStroke& model, double height) {
    PairMeasure m;
    const Curve& mc = model.curve;
    if (model.isDot) {
        m.deviation = length(ink.centre - mc.pts[0]);
        m.cost = m.deviation + 0.5 * ink.extent;
        return m;
    }
    double inkToModel = 0, modelToInk = 0, worst = 0, forward = 0, backward = 0;
    for (std::size_t i = 0; i < kSamples; ++i) {
        const double a = distanceToCurve(ink.pts[i], mc);
        const double b = distanceToCurve(mc.pts[i], ink);
        inkToModel += a;
        modelToInk += b;
        worst = std::max({worst, a, b});
        forward += length(ink.pts[i] - mc.pts[i]);
        backward += length(ink.pts[i] - mc.pts[kSamples - 1 - i]);
    }
    m.cost = (inkToModel + modelToInk) / (2.0 * static_cast<double>(kSamples));
    m.deviation = worst;
    m.reversed = backward < forward;
    if (model.closed) {
        // A loop's way round is its turning sense; its start is anywhere on it.
        const double inkArea = signedArea(ink), modelArea = signedArea(mc);
        if (std::abs(inkArea) > 0.02 * height * height) m.reversed = (inkArea > 0) != (modelArea > 0);
    }
    m.startDistance = length(ink.pts[0] - mc.pts[0]);
    m.endStartDistance = length(ink.pts[0] - mc.pts[kSamples - 1]);
    return m;
}

bool pairable(bool speck, const Curve& lined, const ModelStroke& model, const PairMeasure& m, double height) {
    if (model.isDot) return lined.extent < kDotGate * height && m.deviation < kDotGate * height;
    return !speck && m.cost < kGate * height;
}

// ---- matching

struct Matching {
    std::vector<int> inkOfStroke;  // per model stroke: index into the ink curves, or -1
    std::vector<PairMeasure> measures;  // per model stroke, where matched
};

Matching match(const Model& model, const std::vector<InkCurve>& ink, const Transform& t) {
    const std::size_t strokes = model.strokes.size();
    const std::size_t inks = std::min(ink.size(), kMaxMatchedInk);
    const double h = model.height;
    const double unmatched = kGate * h;
    constexpr double kNone = std::numeric_limits<double>::infinity();

    std::vector<PairMeasure> pairs(inks * strokes);
    std::vector<double> cost(inks * strokes, kNone);
    for (std::size_t i = 0; i < inks; ++i) {
        const Curve lined = transformed(ink[i].curve, t);
        for (std::size_t j = 0; j < strokes; ++j) {
            // Every point further than the gate: no pair, and no need to measure it.
            if (!model.strokes[j].isDot && boxGap(lined, model.strokes[j].curve) >= kGate * h) continue;
            const PairMeasure m = measure(lined, model.strokes[j], h);
            if (pairable(ink[i].speck, lined, model.strokes[j], m, h)) cost[i * strokes + j] = m.cost;
            pairs[i * strokes + j] = m;
        }
    }

    // best[i][mask]: the least cost of the ink from i on, with the model strokes in mask taken.
    const std::size_t masks = std::size_t{1} << strokes;
    std::vector<double> best((inks + 1) * masks, 0.0);
    std::vector<int> choice((inks + 1) * masks, -1);
    for (std::size_t mask = 0; mask < masks; ++mask) {
        int left = 0;
        for (std::size_t j = 0; j < strokes; ++j) left += (mask >> j & 1) ? 0 : 1;
        best[inks * masks + mask] = left * unmatched;
    }
    for (std::size_t i = inks; i-- > 0;)
        for (std::size_t mask = 0; mask < masks; ++mask) {
            double b = best[(i + 1) * masks + mask] + (ink[i].speck ? 0.0 : unmatched);
            int c = -1;
            for (std::size_t j = 0; j < strokes; ++j) {
                if ((mask >> j & 1) || cost[i * strokes + j] == kNone) continue;
                const double v = cost[i * strokes + j] + best[(i + 1) * masks + (mask | std::size_t{1} << j)];
                if (v < b) {
                    b = v;
                    c = static_cast<int>(j);
                }
            }
            best[i * masks + mask] = b;
            choice[i * masks + mask] = c;
        }

    Matching out;
    out.inkOfStroke.assign(strokes, -1);
    out.measures.resize(strokes);
    std::size_t mask = 0;
    for (std::size_t i = 0; i < inks; ++i) {
        const int c = choice[i * masks + mask];
        if (c < 0) continue;
        const auto j = static_cast<std::size_t>(c);
        out.inkOfStroke[j] = static_cast<int>(i);
        out.measures[j] = pairs[i * strokes + j];
        mask |= std::size_t{1} << j;
    }
    return out;
}

// ---- lining up

// The shift and scale that bring the matched ink nearest its model strokes (least squares
// over corresponding points), within bounds: a letter far off or far too big stays so.
Transform lineUp(const Model& model, const std::vector<InkCurve>& ink, const Matching& matching, const Transform& now) {
    std::vector<std::pair<P, P>> pairs;  // ink point (as drawn) -> model point
    for (std::size_t j = 0; j < model.strokes.size(); ++j) {
        const int i = matching.inkOfStroke[j];
        if (i < 0) continue;
        const ModelStroke& ms = model.strokes[j];
        const Curve& raw = ink[static_cast<std::size_t>(i)].curve;
        if (ms.isDot) {
            for (int k = 0; k < 4; ++k) pairs.push_back({raw.centre, ms.curve.pts[0]});
            continue;
        }
        const Curve lined = transformed(raw, now);
        for (std::size_t k = 0; k < kSamples; ++k) {
            P target;
            if (ms.closed) {  // nearest point: a loop may start anywhere
                double bestD = std::numeric_limits<double>::max();
                for (std::size_t s = 0; s + 1 < kSamples; ++s) {
                    const P a = ms.curve.pts[s], ab = ms.curve.pts[s + 1] - a;
                    const double l2 = dot(ab, ab);
                    const double f = l2 > 0 ? std::clamp(dot(lined.pts[k] - a, ab) / l2, 0.0, 1.0) : 0.0;
                    const P q = a + f * ab;
                    const double d = length(lined.pts[k] - q);
                    if (d < bestD) {
                        bestD = d;
                        target = q;
                    }
                }
            } else {
                target = ms.curve.pts[matching.measures[j].reversed ? kSamples - 1 - k : k];
            }
            pairs.push_back({raw.pts[k], target});
        }
    }
    if (pairs.empty()) return {};
    // Weighted least squares, again and again with a narrower reach (Tukey's weights): a
    // stroke drawn out of place must not drag the rest of the letter after it.
    const double h = model.height;
    Transform t = now;
    for (double reach : {0.4 * h, 0.25 * h, 0.18 * h}) {
        double total = 0;
        P inkMean, modelMean;
        std::vector<double> weights(pairs.size());
        for (std::size_t k = 0; k < pairs.size(); ++k) {
            const double r = length(t.apply(pairs[k].first) - pairs[k].second) / reach;
            weights[k] = r < 1 ? (1 - r * r) * (1 - r * r) : 0;
            total += weights[k];
            inkMean = inkMean + weights[k] * pairs[k].first;
            modelMean = modelMean + weights[k] * pairs[k].second;
        }
        if (total < 1e-9) break;  // nothing near enough: keep what we have
        inkMean = (1 / total) * inkMean;
        modelMean = (1 / total) * modelMean;
        double cross = 0, spread = 0;
        for (std::size_t k = 0; k < pairs.size(); ++k) {
            const P a = pairs[k].first - inkMean, b = pairs[k].second - modelMean;
            cross += weights[k] * dot(a, b);
            spread += weights[k] * dot(a, a);
        }
        t.scale = spread > 1e-6 * h * h * total ? std::clamp(cross / spread, kMinScale, kMaxScale) : 1.0;
        P to = modelMean;  // where the ink's middle goes
        const P move = modelMean - inkMean;
        if (length(move) > kMaxShift * h) to = inkMean + (kMaxShift * h / length(move)) * move;
        t.shift = to - t.scale * inkMean;
    }
    return t;
}

// ---- the judgements

double strokeScore(const ModelStroke& ms, const PairMeasure& m, double h) {
    const double off = ms.isDot ? m.deviation / (0.4 * h) : m.cost / (0.5 * h);
    return 1 - std::clamp(off, 0.0, 1.0);
}

// The faults of one matched pair, and its score.
double judgePair(const ModelStroke& ms, const PairMeasure& m, const Curve& lined, int strokeNumber,
                 const Limits& limits, const CheckOptions& options, double h, std::vector<Fault>& faults) {
    double score = strokeScore(ms, m, h);
    if (ms.isDot) {
        if (m.deviation > limits.dotNear * h || lined.extent > limits.dotSize * h) {
            faults.push_back({FaultKind::Shape, strokeNumber});
            score *= 0.7;
        }
        return score;
    }
    const bool allowedBack = options.leftHanded && ms.horizontal;
    if (m.reversed && !allowedBack) {
        faults.push_back({FaultKind::Direction, strokeNumber});
        score *= 0.5;
    } else {
        const double from = m.reversed ? m.endStartDistance : m.startDistance;
        if (from > limits.start * h) {
            faults.push_back({FaultKind::Start, strokeNumber});
            score *= 0.8;
        }
    }
    if (m.deviation > limits.band * h) {
        faults.push_back({FaultKind::Shape, strokeNumber});
        score *= 0.7;
    }
    return score;
}

// The matched strokes that were drawn out of turn: all but a longest run drawn in
// increasing order, keeping the earliest drawn where there is a choice (in 2, 1 it is
// stroke 1 that came too late).
std::vector<int> outOfTurn(const std::vector<int>& drawn) {
    const std::size_t n = drawn.size();
    std::vector<int> longest(n, 1);  // the longest run starting at i
    for (std::size_t i = n; i-- > 0;)
        for (std::size_t j = i + 1; j < n; ++j)
            if (drawn[j] > drawn[i]) longest[i] = std::max(longest[i], longest[j] + 1);
    std::vector<bool> kept(n, false);
    int want = 0, last = std::numeric_limits<int>::min();
    for (std::size_t i = 0; i < n; ++i) want = std::max(want, longest[i]);
    for (std::size_t i = 0; i < n && want > 0; ++i)
        if (drawn[i] > last && longest[i] == want) {
            kept[i] = true;
            last = drawn[i];
            --want;
        }
    std::vector<int> out;
    for (std::size_t i = 0; i < n; ++i)
        if (!kept[i]) out.push_back(drawn[i]);
    return out;
}

double hundredths(double v) { return std::round(std::clamp(v, 0.0, 1.0) * 100) / 100; }

void finish(Verdict& v) {
    std::sort(v.faults.begin(), v.faults.end(), [](const Fault& a, const Fault& b) {
        return a.stroke != b.stroke ? a.stroke < b.stroke : a.kind < b.kind;
    });
    v.faults.erase(std::unique(v.faults.begin(), v.faults.end()), v.faults.end());
    v.ok = v.faults.empty();
    v.score = hundredths(v.score);
}

}  // namespace

std::string_view faultName(FaultKind kind) {
    switch (kind) {
        case FaultKind::Count: return "count";
        case FaultKind::Order: return "order";
        case FaultKind::Direction: return "direction";
        case FaultKind::Start: return "start";
        case FaultKind::Shape: return "shape";
        case FaultKind::Missing: return "missing";
        case FaultKind::Extra: return "extra";
    }
    return "shape";
}

bool faultFromName(std::string_view name, FaultKind& kind) {
    for (FaultKind k : {FaultKind::Count, FaultKind::Order, FaultKind::Direction, FaultKind::Start,
                        FaultKind::Shape, FaultKind::Missing, FaultKind::Extra})
        if (faultName(k) == name) {
            kind = k;
            return true;
        }
    return false;
}

bool Verdict::has(FaultKind kind) const {
    return std::any_of(faults.begin(), faults.end(), [&](const Fault& f) { return f.kind == kind; });
}
bool Verdict::has(FaultKind kind, int stroke) const {
    return std::any_of(faults.begin(), faults.end(), [&](const Fault& f) { return f.kind == kind && f.stroke == stroke; });
}

Verdict judgeLetter(LetterStrokes letter, const Ink& drawn, const CheckOptions& options) {
    const Model model = modelOf(letter);
    const double h = model.height;
    const std::vector<InkCurve> ink = inkCurvesOf(drawn, h);
    const Limits limits = limitsFor(options.tolerance);

    Transform t;
    Matching m = match(model, ink, t);
    t = lineUp(model, ink, m, t);
    m = match(model, ink, t);
    t = lineUp(model, ink, m, t);  // refined on the final pairs
    for (std::size_t j = 0; j < model.strokes.size(); ++j)
        if (m.inkOfStroke[j] >= 0)
            m.measures[j] = measure(transformed(ink[static_cast<std::size_t>(m.inkOfStroke[j])].curve, t), model.strokes[j], h);

    Verdict v;
    const std::size_t strokes = model.strokes.size();
    v.inkOfStroke.assign(strokes, -1);
    double total = 0;
    std::vector<bool> used(ink.size(), false);
    std::vector<std::pair<int, int>> drawnOrder;  // (ink curve, model stroke)
    for (std::size_t j = 0; j < strokes; ++j) {
        const int number = static_cast<int>(j) + 1;
        if (m.inkOfStroke[j] < 0) {
            v.faults.push_back({FaultKind::Missing, number});
            continue;
        }
        const auto i = static_cast<std::size_t>(m.inkOfStroke[j]);
        used[i] = true;
        v.inkOfStroke[j] = ink[i].index;
        drawnOrder.push_back({m.inkOfStroke[j], static_cast<int>(j)});
        total += judgePair(model.strokes[j], m.measures[j], transformed(ink[i].curve, t), number, limits, options, h,
                           v.faults);
    }
    double score = strokes ? total / static_cast<double>(strokes) : 0;

    std::sort(drawnOrder.begin(), drawnOrder.end());
    std::vector<int> sequence;
    for (const auto& [i, j] : drawnOrder) sequence.push_back(j);
    const std::vector<int> late = outOfTurn(sequence);
    for (int j : late) v.faults.push_back({FaultKind::Order, j + 1});
    if (!late.empty()) score *= 0.8;

    std::size_t counted = 0;
    int extras = 0;
    for (std::size_t i = 0; i < ink.size(); ++i) {
        if (used[i]) {
            ++counted;
        } else if (!ink[i].speck) {
            ++counted;
            ++extras;
            v.extraInk.push_back(ink[i].index);
        }
    }
    if (extras > 0) {
        v.faults.push_back({FaultKind::Extra, 0});
        score *= std::pow(0.85, std::min(extras, 3));
    }
    if (counted != strokes) v.faults.push_back({FaultKind::Count, 0});
    v.score = score;
    finish(v);
    return v;
}

Verdict judgeStroke(LetterStrokes letter, int due, const InkStroke& drawn, const CheckOptions& options) {
    const Model model = modelOf(letter);
    const double h = model.height;
    const Limits limits = limitsFor(options.tolerance);
    const std::size_t strokes = model.strokes.size();
    Verdict v;
    v.inkOfStroke.assign(strokes, -1);
    if (due < 0 || static_cast<std::size_t>(due) >= strokes) {  // a caller's mistake; judged as nothing matching
        v.faults.push_back({FaultKind::Extra, 0});
        finish(v);
        return v;
    }
    const auto d = static_cast<std::size_t>(due);
    const std::vector<InkCurve> ink = inkCurvesOf(Ink{drawn}, h);
    if (ink.empty()) {
        v.faults.push_back({FaultKind::Missing, due + 1});
        finish(v);
        return v;
    }
    const InkCurve& c = ink[0];
    const ModelStroke& ms = model.strokes[d];
    const PairMeasure m = measure(c.curve, ms, h);
    v.inkOfStroke[d] = 0;
    v.score = judgePair(ms, m, c.curve, due + 1, limits, options, h, v.faults);
    auto shapeFault = [](const Fault& f) { return f.kind == FaultKind::Shape; };
    const bool offShape = !pairable(c.speck, c.curve, ms, m, h) || std::any_of(v.faults.begin(), v.faults.end(), shapeFault);
    if (offShape) {
        // Another stroke of the letter, drawn well, is a stroke out of turn.
        for (std::size_t j = 0; j < strokes; ++j) {
            if (j == d) continue;
            const PairMeasure other = measure(c.curve, model.strokes[j], h);
            std::vector<Fault> itsFaults;
            judgePair(model.strokes[j], other, c.curve, static_cast<int>(j) + 1, limits, options, h, itsFaults);
            if (pairable(c.speck, c.curve, model.strokes[j], other, h) &&
                std::none_of(itsFaults.begin(), itsFaults.end(), shapeFault)) {
                v.faults = {{FaultKind::Order, due + 1}};
                v.inkOfStroke[d] = -1;
                v.score *= 0.8;
                break;
            }
        }
    }
    finish(v);
    return v;
}

// ---- the line

std::string faultsJson(const std::vector<Fault>& faults) {
    std::vector<std::string> items;
    for (const Fault& f : faults) {
        engine::JsonLine item;
        item.field("kind", faultName(f.kind));
        if (f.stroke > 0) item.field("stroke", f.stroke);
        items.push_back(item.str());
    }
    return engine::JsonLine::array(items);
}

engine::JsonLine& appendVerdict(engine::JsonLine& line, const VerdictLine& where, const Verdict& verdict) {
    line.field("char", where.character).field("category", where.category).field("step", where.step);
    if (where.stroke > 0) line.field("stroke", where.stroke);
    return line.field("ok", verdict.ok).raw("faults", faultsJson(verdict.faults)).field("score", hundredths(verdict.score));
}

}  // namespace tracing::practice
