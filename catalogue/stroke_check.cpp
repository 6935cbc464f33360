// Sections: the handwriting model of each character, the single checks, the drivers.
#include "catalogue/stroke_check.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <initializer_list>

namespace strokecheck {
namespace {

// How a stroke is drawn. Straight strokes are judged by the direction from their first to
// their last point, curves by their turning sense.
enum class Way {
    // Accepts whatever course the stroke takes. The second stroke of 8 uses it and is held in
    // place by its two links to the first stroke.
    Any,
    Down, Up, Right, Left,                       // within 45 degrees of the direction
    DownRight, DownLeft, UpRight,                // strictly inside the quadrant
    Clockwise, Anticlockwise,
    // The start is judged by its angle seen from the centre of the stroke's bounding box, from -15
    // to 100 degrees.
    CurveFromTop,  // anticlockwise, starting at the top or upper right of the curve
    TopThenLeft,   // starts at the top of the stroke and heads left (S, s, 8)
    Dot,           // two identical points
};

// Stands for a stroke's last point in a Link, so a link keeps its meaning when the stroke's point
// count changes. pointAt turns it into a real index.
constexpr int kLast = -1;

// Point pointA of strokeA lies on point pointB of strokeB (within tolerance).
struct Link {
    // Strokes and points count from 0, and either point may be kLast. Both sides may name the same
    // stroke: {0, kLast, 0, 0} says that stroke 0 closes on its own start.
    int strokeA, pointA, strokeB, pointB;
    // Zero asks for exactly equal points; a positive value is the largest allowed distance in x
    // and y. The 0 of the number 10 is the one link that sets it, to 0.02.
    float tolerance = 0;
};

// What one character must look like. Stroke numbers are positions in counts and ways, and the
// links use the same numbers, so reordering a character's strokes means changing all three
// together.
struct Model {
    std::vector<int> counts;  // points per stroke
    // Must be as long as counts; checkCharacter stops with a problem text when it is not, because
    // checkShape indexes it by stroke.
    std::vector<Way> ways;    // one per stroke
    std::vector<Link> links;
};

using W = Way;

// The print handwriting taught in schools: start at the top, pull down, slide bars left
// to right, round letters anticlockwise; strokes that continue the previous one start
// where it ended.
const std::vector<Model>& models(Category category) {
    // In alphabetical order, since the index given to checkCharacter picks the row. Row 0 reads: A
    // has strokes of 6, 6 and 4 points, going down-left, down-right and right, and stroke 1 starts
    // on the first point of stroke 0. The table is built on the first call and lives on, so
    // references into it stay valid.
    static const std::vector<Model> upper = {
        {{6, 6, 4}, {W::DownLeft, W::DownRight, W::Right}, {{1, 0, 0, 0}}},                   // A
        {{6, 9, 7}, {W::Down, W::Clockwise, W::Clockwise},
         {{1, 0, 0, 0}, {2, 0, 1, kLast}, {2, kLast, 0, kLast}}},                              // B
        {{11}, {W::CurveFromTop}, {}},                                                         // C
        {{5, 9}, {W::Down, W::Clockwise}, {{1, 0, 0, 0}, {1, kLast, 0, kLast}}},               // D
        {{5, 3, 3, 3}, {W::Down, W::Right, W::Right, W::Right}, {}},                           // E
        {{5, 3, 3}, {W::Down, W::Right, W::Right}, {{1, 0, 0, 0}}},                            // F
        {{12, 2}, {W::CurveFromTop, W::Right}, {{1, kLast, 0, kLast}}},                        // G
        {{5, 5, 4}, {W::Down, W::Down, W::Right}, {}},                                         // H
        {{5}, {W::Down}, {}},                                                                  // I
        {{8}, {W::Clockwise}, {}},                                                             // J
        {{6, 4, 4}, {W::Down, W::DownLeft, W::DownRight}, {{2, 0, 1, kLast}}},                 // K
        {{5, 3}, {W::Down, W::Right}, {{1, 0, 0, kLast}}},                                     // L
        {{6, 6, 6, 6}, {W::Down, W::DownRight, W::UpRight, W::Down},
         {{1, 0, 0, 0}, {2, 0, 1, kLast}, {3, 0, 2, kLast}}},                                  // M
        {{5, 5, 5}, {W::Down, W::DownRight, W::Up}, {{1, 0, 0, 0}, {2, 0, 1, kLast}}},         // N
        {{13}, {W::CurveFromTop}, {{0, kLast, 0, 0}}},                                         // O
        {{5, 9}, {W::Down, W::Clockwise}, {{1, 0, 0, 0}}},                                     // P
        {{18, 4}, {W::CurveFromTop, W::DownRight}, {{0, kLast, 0, 0}}},                        // Q
        {{5, 8, 4}, {W::Down, W::Clockwise, W::DownRight}, {{1, 0, 0, 0}, {2, 0, 1, kLast}}},  // R
        {{13}, {W::TopThenLeft}, {}},                                                          // S
        {{5, 3}, {W::Down, W::Right}, {{1, 1, 0, 0}}},                                         // T
        {{13}, {W::Anticlockwise}, {}},                                                        // U
        {{5, 5}, {W::DownRight, W::UpRight}, {{1, 0, 0, kLast}}},                              // V
        {{5, 5, 5, 5}, {W::DownRight, W::UpRight, W::DownRight, W::UpRight},
         {{1, 0, 0, kLast}, {2, 0, 1, kLast}, {3, 0, 2, kLast}}},                              // W
        {{7, 7}, {W::DownRight, W::DownLeft}, {}},                                             // X
        {{4, 4, 4}, {W::DownRight, W::DownLeft, W::Down}, {{1, kLast, 0, kLast}, {2, 0, 0, kLast}}},  // Y
        {{4, 6, 4}, {W::Right, W::DownLeft, W::Right}, {{1, 0, 0, kLast}, {2, 0, 1, kLast}}},  // Z
    };
    // Same layout, a to z. Many rows have no links because the bowl or arch of the letter starts
    // beside its stem or between two of the stem's dots, not on one of them.
    static const std::vector<Model> lower = {
        {{9, 4}, {W::CurveFromTop, W::Down}, {}},                                              // a
        {{5, 10}, {W::Down, W::Clockwise}, {}},                                                // b
        {{8}, {W::CurveFromTop}, {}},                                                          // c
        {{10, 5}, {W::CurveFromTop, W::Down}, {}},                                             // d
        {{3, 8}, {W::Right, W::CurveFromTop}, {{1, 0, 0, kLast}}},                             // e
        {{6, 3}, {W::Anticlockwise, W::Right}, {}},                                            // f
        {{10, 7}, {W::CurveFromTop, W::Clockwise}, {}},                                        // g
        {{5, 7}, {W::Down, W::Clockwise}, {}},                                                 // h
        {{3, 2}, {W::Down, W::Dot}, {}},                                                       // i
        {{6, 2}, {W::Clockwise, W::Dot}, {}},                                                  // j
        {{4, 4, 3}, {W::Down, W::DownLeft, W::DownRight}, {{2, 0, 1, kLast}}},                 // k
        {{4}, {W::Down}, {}},                                                                  // l
        {{4, 7, 7}, {W::Down, W::Clockwise, W::Clockwise}, {}},                                // m
        {{4, 6}, {W::Down, W::Clockwise}, {}},                                                 // n
        {{12}, {W::CurveFromTop}, {{0, kLast, 0, 0}}},                                         // o
        {{5, 9}, {W::Down, W::Clockwise}, {}},                                                 // p
        {{9, 5}, {W::CurveFromTop, W::Down}, {}},                                              // q
        {{4, 4}, {W::Down, W::Clockwise}, {}},                                                 // r
        {{12}, {W::TopThenLeft}, {}},                                                          // s
        {{7, 3}, {W::Anticlockwise, W::Right}, {}},                                            // t
        {{8, 4}, {W::Anticlockwise, W::Down}, {{1, 0, 0, kLast}}},                             // u
        {{4, 4}, {W::DownRight, W::UpRight}, {{1, 0, 0, kLast}}},                              // v
        {{4, 4, 4, 4}, {W::DownRight, W::UpRight, W::DownRight, W::UpRight},
         {{1, 0, 0, kLast}, {2, 0, 1, kLast}, {3, 0, 2, kLast}}},                              // w
        {{4, 4}, {W::DownRight, W::DownLeft}, {}},                                             // x
        {{4, 7}, {W::DownRight, W::DownLeft}, {}},                                             // y
        {{3, 4, 3}, {W::Right, W::DownLeft, W::Right}, {{1, 0, 0, kLast}, {2, 0, 1, kLast}}},  // z
    };
    // The number n sits at index n - 1, so 10 is at index 9.
    static const std::vector<Model> numbers = {
        {{3, 5}, {W::UpRight, W::Down}, {}},                                                   // 1
        {{8, 3}, {W::Clockwise, W::Right}, {{1, 0, 0, kLast}}},                                // 2
        {{6, 7}, {W::Clockwise, W::Clockwise}, {{1, 0, 0, kLast}}},                            // 3
        {{5, 5, 4}, {W::DownLeft, W::Down, W::Right},
         {{1, 0, 0, 0}, {2, 0, 0, kLast}, {2, 2, 1, 3}}},                                      // 4
        {{3, 3, 8}, {W::Left, W::Down, W::Clockwise}, {{1, 0, 0, kLast}, {2, 0, 1, kLast}}},   // 5
        {{14}, {W::CurveFromTop}, {{0, kLast, 0, 5}}},                                         // 6
        {{3, 6}, {W::Right, W::DownLeft}, {{1, 0, 0, kLast}}},                                 // 7
        {{8, 8}, {W::TopThenLeft, W::Any}, {{1, 0, 0, kLast}, {1, kLast, 0, 0}}},              // 8
        {{10, 6}, {W::CurveFromTop, W::Down}, {{0, kLast, 0, 0}, {1, 0, 0, kLast}}},           // 9
        {{3, 4, 11}, {W::UpRight, W::Down, W::CurveFromTop},
         {{1, 0, 0, kLast}, {2, kLast, 2, 0, 0.02f}}},                                         // 10
    };
    switch (category) {
        case Category::UPPER: return upper;
        case Category::LOWER: return lower;
        case Category::NUMBERS: return numbers;
    }
    // Reached only if category holds none of the three enumerators; it gives the function a result
    // on that path too.
    return upper;
}

// ---- single checks

std::string fmt(const char* format, double a = 0, double b = 0, double c = 0, double d = 0) {
    char buffer[160];
    // Arguments the format does not use are ignored, so callers may pass one to four values. All
    // are doubles, which is why whole numbers are printed with %.0f. A text longer than 159
    // characters is cut, still terminated.
    std::snprintf(buffer, sizeof buffer, format, a, b, c, d);
    return buffer;
}

struct Box {
    // Starts inside out, so the first point added sets all four sides. A box that never received a
    // point keeps its minimum above its maximum.
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    void add(StrokePoint p) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    float centreX() const { return (minX + maxX) / 2; }
    float centreY() const { return (minY + maxY) / 2; }
};

Box boxOf(Stroke stroke) {
    Box box;
    for (StrokePoint p : stroke) box.add(p);
    return box;
}

// Leaves z out; depth has its own test in checkPoints.
float distance2d(StrokePoint a, StrokePoint b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Twice the signed area of the polygon the points enclose: positive when anticlockwise.
double signedArea(Stroke stroke) {
    double area = 0;
    for (std::size_t i = 0; i < stroke.size(); ++i) {
        // The modulo joins the last point back to the first, so an open stroke is closed by a
        // straight chord. The square (0,0), (1,0), (1,1), (0,1) sums to 2, and the same points in
        // reverse give -2.
        StrokePoint a = stroke[i], b = stroke[(i + 1) % stroke.size()];
        area += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    return area;
}

// A float rarely holds a decimal exactly, so the scaled value may miss a whole number slightly.
// 3.058 scales to within a thousandth of 3058 and passes; 1.2345 scales to about 1234.5 and fails.
bool threeDecimals(float v) {
    double scaled = static_cast<double>(v) * 1000.0;
    return std::fabs(scaled - std::round(scaled)) < 0.01;
}

bool isDot(Stroke stroke) {
    return std::all_of(stroke.begin(), stroke.end(), [&](StrokePoint p) { return p == stroke[0]; });
}

// Problem text for a stroke that does not go the modelled way, empty when it does.
std::string wayProblem(Stroke s, Way way) {
    // Needs at least one point, and TopThenLeft needs two. checkCharacter has matched the counts
    // with the model before this runs, and no model stroke has fewer than two points.
    StrokePoint first = s.front(), last = s.back();
    double dx = last.x - first.x, dy = last.y - first.y;
    // Degrees from -180 to 180, with 0 to the right and 90 up. The left leg of A moves by (-2.15,
    // -5.24), which gives about -112.
    double angle = std::atan2(dy, dx) * 180.0 / 3.14159265358979;
    double area = signedArea(s);
    constexpr double kMinArea = 0.1;  // a real curve encloses far more
    switch (way) {
        case W::Any: return {};
        case W::Down: return angle >= -135 && angle <= -45 ? "" : "does not go down";
        case W::Up: return angle >= 45 && angle <= 135 ? "" : "does not go up";
        case W::Right: return angle >= -45 && angle <= 45 ? "" : "does not go right";
        // Left lies where the angle jumps from 180 to -180, so a stroke tilted slightly either way
        // gives 179 or -179. The absolute value covers both.
        case W::Left: return std::fabs(angle) >= 135 ? "" : "does not go left";
        // Strict comparisons: an exactly vertical or horizontal stroke fails the three diagonal
        // ways.
        case W::DownRight: return dx > 0 && dy < 0 ? "" : "does not go down and right";
        case W::DownLeft: return dx < 0 && dy < 0 ? "" : "does not go down and left";
        case W::UpRight: return dx > 0 && dy > 0 ? "" : "does not go up and right";
        // With y pointing up, clockwise travel makes the area negative. The margin keeps a nearly
        // straight stroke from passing as a curve in either sense.
        case W::Clockwise: return area < -kMinArea ? "" : "does not turn clockwise";
        case W::Anticlockwise: return area > kMinArea ? "" : "does not turn anticlockwise";
        case W::CurveFromTop: {
            if (area <= kMinArea) return "does not turn anticlockwise";
            Box box = boxOf(s);
            // For c the box centre is about (-0.04, 1.1) and the first point (1.156, 2.041), so
            // the start angle is about 38 degrees. O starts straight above its centre, at 90.
            double start = std::atan2(first.y - box.centreY(), first.x - box.centreX()) * 180.0 / 3.14159265358979;
            return start >= -15 && start <= 100 ? "" : "does not start at its top or upper right";
        }
        case W::TopThenLeft: {
            Box box = boxOf(s);
            // The top tenth of the stroke's height counts as the top. S spans y -1.198 to 3.371,
            // so its start must reach about 2.91; it is at 3.058, though the next point lies
            // higher.
            bool atTop = first.y >= box.maxY - 0.1f * (box.maxY - box.minY);
            return atTop && s[1].x < first.x ? "" : "does not start at its top heading left";
        }
        case W::Dot: return isDot(s) ? "" : "is not a dot";
    }
    return {};
}

void checkPoints(const std::string& name, Category category, LetterStrokes strokes,
                 std::vector<std::string>& problems) {
    Extent e = extentOf(category);
    for (std::size_t si = 0; si < strokes.size(); ++si) {
        Stroke s = strokes[si];
        for (std::size_t pi = 0; pi < s.size(); ++pi) {
            StrokePoint p = s[pi];
            std::string where = name + fmt(" stroke %.0f point %.0f", double(si), double(pi));
            // Exact comparison works because 10 has an exact float value.
            if (p.z != kDepth) problems.push_back(where + fmt(": z is %g, not 10", p.z));
            if (!threeDecimals(p.x) || !threeDecimals(p.y))
                problems.push_back(where + ": more than three decimals");
            // The limits are inclusive, since the outermost points of a category lie on them.
            if (p.x < e.minX || p.x > e.maxX || p.y < e.minY || p.y > e.maxY)
                problems.push_back(where + fmt(": (%g, %g) outside the frame", p.x, p.y));
        }
        // Without this the zero distance between the two equal points would be reported as below
        // the minimum spacing.
        if (s.size() == 2 && isDot(s)) continue;  // a dot: touched, not drawn
        for (std::size_t pi = 1; pi < s.size(); ++pi) {
            float d = distance2d(s[pi - 1], s[pi]);
            // The small allowance absorbs float rounding, so points placed exactly at a limit
            // pass.
            if (d < kMinSpacing - 1e-4f || d > kMaxSpacing + 1e-4f)
                problems.push_back(name + fmt(" stroke %.0f: points %.0f and %.0f are %.3f apart",
                                              double(si), double(pi - 1), double(pi), d));
        }
    }
}

StrokePoint pointAt(Stroke s, int index) {
    // Expects an index that inRange has accepted.
    return s[index == kLast ? s.size() - 1 : static_cast<std::size_t>(index)];
}

bool inRange(LetterStrokes strokes, int stroke, int point) {
    // The stroke number is tested first because the next line uses it to reach the stroke's size.
    if (stroke < 0 || static_cast<std::size_t>(stroke) >= strokes.size()) return false;
    return point == kLast || (point >= 0 && static_cast<std::size_t>(point) < strokes[static_cast<std::size_t>(stroke)].size());
}

void checkShape(const std::string& name, const Model& model, LetterStrokes strokes,
                std::vector<std::string>& problems) {
    for (std::size_t si = 0; si < strokes.size(); ++si) {
        std::string problem = wayProblem(strokes[si], model.ways[si]);
        if (!problem.empty()) problems.push_back(name + fmt(" stroke %.0f ", double(si)) + problem);
    }
    for (const Link& link : model.links) {
        // A link to a stroke or point the character does not have is passed over instead of being
        // read out of bounds.
        if (!inRange(strokes, link.strokeA, link.pointA) || !inRange(strokes, link.strokeB, link.pointB)) continue;
        StrokePoint a = pointAt(strokes[static_cast<std::size_t>(link.strokeA)], link.pointA);
        StrokePoint b = pointAt(strokes[static_cast<std::size_t>(link.strokeB)], link.pointB);
        bool ok = link.tolerance == 0 ? a == b : distance2d(a, b) <= link.tolerance;
        // A kLast end is printed as point -1 in this text.
        if (!ok)
            problems.push_back(name + fmt(" stroke %.0f point %.0f should meet stroke %.0f point %.0f",
                                          link.strokeA, link.pointA, link.strokeB, link.pointB));
    }
    // Children start at the top of what they draw first (the top line or the middle line);
    // only the flag of 1 and 10 is drawn upwards.
    bool upFirst = model.ways[0] == W::Up || model.ways[0] == W::UpRight;
    // A flat first stroke passes: the bar of e lies wholly at y 1.25, so its centre is 1.25 too
    // and the start is not below it. The flag of 1 starts at its lowest point, hence the
    // exemption.
    if (!upFirst && strokes[0][0].y < boxOf(strokes[0]).centreY())
        problems.push_back(name + " starts in the lower half of its first stroke");
}

}  // namespace

// These limits equal the outermost coordinates in stroke_geometry.cpp, for example Q's tail at y
// -1.68 and the dot of j at 4.12. checkAllCharacters compares them exactly, so moving an outermost
// point means changing the number here as well.
Extent extentOf(Category category) {
    switch (category) {
        case Category::UPPER: return {-3.04f, 3.04f, -1.68f, 3.75f};
        case Category::LOWER: return {-2.48f, 2.49f, -1.89f, 4.12f};
        case Category::NUMBERS: return {-3.08f, 3.15f, -1.11f, 3.29f};
    }
    return {};
}

// ---- drivers

std::vector<std::string> checkCharacter(Category category, int index, LetterStrokes strokes) {
    std::vector<std::string> problems;
    // The index is not range-checked, so callers must pass one within the category.
    const Model& model = models(category)[static_cast<std::size_t>(index)];
    std::string name = characterName(category, index);
    if (model.ways.size() != model.counts.size()) return {name + ": the model gives no way for some stroke"};
    bool countsOk = strokes.size() == model.counts.size();
    // Stops at the first mismatch and does not start when the number of strokes differs, which
    // keeps si inside model.counts.
    for (std::size_t si = 0; countsOk && si < strokes.size(); ++si)
        countsOk = strokes[si].size() == static_cast<std::size_t>(model.counts[si]);
    if (!countsOk) {
        std::string got, want;
        // Each count carries a trailing space, giving texts such as "points per stroke 6 5 instead
        // of 6 6 4".
        for (Stroke s : strokes) got += std::to_string(s.size()) + " ";
        for (int n : model.counts) want += std::to_string(n) + " ";
        problems.push_back(name + ": points per stroke " + got + "instead of " + want);
        return problems;  // nothing else can be judged stroke by stroke
    }
    checkPoints(name, category, strokes, problems);
    checkShape(name, model, strokes, problems);
    return problems;
}

std::vector<std::string> checkCharacter(Category category, int index) {
    return checkCharacter(category, index, letterStrokes(category, index));
}

std::vector<std::string> checkAllCharacters() {
    std::vector<std::string> problems;
    std::size_t strokes = 0, points = 0;
    for (Category category : kCategories) {
        // Collects the points of the whole category, to be compared with its frame after the inner
        // loop.
        Box box;
        for (int i = 0; i < characterCount(category); ++i) {
            auto found = checkCharacter(category, i);
            problems.insert(problems.end(), found.begin(), found.end());
            for (Stroke s : letterStrokes(category, i)) {
                ++strokes;
                points += s.size();
                for (StrokePoint p : s) box.add(p);
            }
        }
        Extent e = extentOf(category);
        // Catches what the single checks cannot: points that all lie inside the frame but no
        // longer reach one of its sides.
        if (box.minX != e.minX || box.maxX != e.maxX || box.minY != e.minY || box.maxY != e.maxY)
            problems.push_back(std::string(categoryName(category)) +
                               fmt(": points span x %g..%g, y %g..%g", box.minX, box.maxX, box.minY, box.maxY) +
                               fmt(" instead of x %g..%g, y %g..%g", e.minX, e.maxX, e.minY, e.maxY));
    }
    // Fixed totals over the categories. Adding a point to both a stroke and its model would
    // satisfy checkCharacter, but not this line.
    if (strokes != 136 || points != 784)
        problems.push_back(fmt("%.0f strokes and %.0f points instead of 136 and 784", double(strokes), double(points)));
    return problems;
}

}  // namespace strokecheck
