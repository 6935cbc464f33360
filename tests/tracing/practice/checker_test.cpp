// The checker over a table of generated tries of all 62 characters: correct but wobbly
// ones pass, faulty ones fail naming their fault, and the tolerances are ordered. Then the
// cases one table cannot show: dots, the left-handed allowance, a stroke at a time,
// outside input, and the verdict's event-log line.
#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <map>
#include <sstream>

#include "handwriting.h"
#include "tracing/practice/checker.h"

namespace {

using namespace tracing::practice;
using handwriting::Hand;

constexpr Tolerance kAll[] = {Tolerance::Loose, Tolerance::Normal, Tolerance::Strict};
constexpr int kTries = 6;  // per character and kind of try

struct Character {
    Category category;
    int index;
    std::string name() const { return std::string(categoryName(category)) + " " + characterName(category, index); }
    LetterStrokes strokes() const { return letterStrokes(category, index); }
};

std::vector<Character> allCharacters() {
    std::vector<Character> out;
    for (Category c : kCategories)
        for (int i = 0; i < characterCount(c); ++i) out.push_back({c, i});
    return out;
}

std::string describe(const Verdict& v) {
    std::ostringstream s;
    s << (v.ok ? "ok" : "not ok") << " " << faultsJson(v.faults) << " score " << v.score;
    return s.str();
}

Verdict judge(LetterStrokes letter, const Ink& ink, Tolerance t, bool leftHanded = false) {
    return judgeLetter(letter, ink, {t, leftHanded});
}

// Counts for the summary printed at the end of the table test.
struct Tally {
    int tries = 0;
    std::map<Tolerance, int> passed;
};

TEST(Checker, TableOfTriesOverEveryCharacter) {
    std::mt19937 rng(20270103);
    std::map<std::string, Tally> table;
    auto record = [&](const std::string& kind, const std::map<Tolerance, Verdict>& verdicts) {
        Tally& t = table[kind];
        ++t.tries;
        for (const auto& [tol, v] : verdicts) t.passed[tol] += v.ok ? 1 : 0;
        // Ordered tolerances: what passes strict passes normal, what passes normal passes loose.
        EXPECT_TRUE(!verdicts.at(Tolerance::Strict).ok || verdicts.at(Tolerance::Normal).ok) << kind;
        EXPECT_TRUE(!verdicts.at(Tolerance::Normal).ok || verdicts.at(Tolerance::Loose).ok) << kind;
    };
    auto all = [&](LetterStrokes letter, const Ink& ink) {
        std::map<Tolerance, Verdict> out;
        for (Tolerance t : kAll) out[t] = judge(letter, ink, t);
        return out;
    };

    for (const Character& ch : allCharacters()) {
        SCOPED_TRACE(ch.name());
        const LetterStrokes letter = ch.strokes();
        const std::size_t strokes = letter.size();
        for (int n = 0; n < kTries; ++n) {
            // Correct, wobbling up to a tenth of the height, shifted and scaled a little.
            const Ink wobbly = handwriting::write(letter, Hand{}, rng);
            auto v = all(letter, wobbly);
            record("correct, wobbly", v);
            EXPECT_TRUE(v[Tolerance::Normal].ok) << describe(v[Tolerance::Normal]);

            // Neat: passes even strict.
            const Ink neat = handwriting::write(letter, Hand{.wobble = 0.03, .shift = 0.02, .scale = 0.04}, rng);
            v = all(letter, neat);
            record("correct, neat", v);
            EXPECT_TRUE(v[Tolerance::Strict].ok) << describe(v[Tolerance::Strict]);

            // Very wobbly: not a goal; shows that the tolerances differ.
            record("very wobbly (0.2 of the height)", all(letter, handwriting::write(letter, Hand{.wobble = 0.2}, rng)));

            for (std::size_t s = 0; s < strokes; ++s) {
                if (handwriting::isDot(letter[s])) continue;  // a dot has no direction
                Ink ink = wobbly;
                handwriting::reverse(ink, s);
                v = all(letter, ink);
                record("a stroke reversed", v);
                EXPECT_FALSE(v[Tolerance::Normal].ok);
                EXPECT_TRUE(v[Tolerance::Normal].has(FaultKind::Direction, int(s) + 1)) << s + 1 << ": " << describe(v[Tolerance::Normal]);
            }
            for (std::size_t s = 0; s + 1 < strokes; ++s) {
                Ink ink = wobbly;
                handwriting::swap(ink, s, s + 1);
                v = all(letter, ink);
                record("two strokes swapped", v);
                const Verdict& normal = v[Tolerance::Normal];
                EXPECT_FALSE(normal.ok);
                EXPECT_TRUE(normal.has(FaultKind::Order, int(s) + 1) || normal.has(FaultKind::Order, int(s) + 2))
                    << s + 1 << "," << s + 2 << ": " << describe(normal);
            }
            for (std::size_t s = 0; s < strokes; ++s) {
                Ink ink = wobbly;
                handwriting::leaveOut(ink, s);
                v = all(letter, ink);
                record("a stroke left out", v);
                const Verdict& normal = v[Tolerance::Normal];
                EXPECT_TRUE(normal.has(FaultKind::Missing, int(s) + 1)) << s + 1 << ": " << describe(normal);
                EXPECT_TRUE(normal.has(FaultKind::Count)) << describe(normal);
                EXPECT_FALSE(normal.has(FaultKind::Extra)) << describe(normal);
            }
            {
                Ink ink = wobbly;
                handwriting::scribble(ink, letter, rng);
                v = all(letter, ink);
                record("a scribble added", v);
                const Verdict& normal = v[Tolerance::Normal];
                EXPECT_TRUE(normal.has(FaultKind::Extra)) << describe(normal);
                EXPECT_TRUE(normal.has(FaultKind::Count)) << describe(normal);
                EXPECT_EQ(normal.extraInk, std::vector<int>{int(strokes)}) << "the scribble is the extra ink";
            }
            {
                // The next character of the category, written where this one stands.
                const Character other{ch.category, (ch.index + 1) % characterCount(ch.category)};
                v = all(letter, handwriting::write(other.strokes(), Hand{}, rng));
                record("another letter written", v);
                EXPECT_FALSE(v[Tolerance::Normal].ok) << other.name() << ": " << describe(v[Tolerance::Normal]);
            }
        }
    }

    std::cout << "\ntries and how many passed      loose  normal  strict\n";
    for (auto& [kind, t] : table)
        std::cout << "  " << kind << std::string(kind.size() < 32 ? 32 - kind.size() : 1, ' ') << t.tries << ":  "
                  << t.passed[Tolerance::Loose] << "  " << t.passed[Tolerance::Normal] << "  "
                  << t.passed[Tolerance::Strict] << "\n";
    // The tolerances are not all one: a very wobbly hand passes loose more often than strict.
    const Tally& wild = table["very wobbly (0.2 of the height)"];
    EXPECT_GT(wild.passed.at(Tolerance::Loose), wild.passed.at(Tolerance::Strict));
}

// ---- the cases the table cannot show

const LetterStrokes& upper(char c) { return letterStrokes(Category::UPPER, c - 'A'); }
const LetterStrokes& lower(char c) { return letterStrokes(Category::LOWER, c - 'a'); }

Ink exact(LetterStrokes letter) {  // the model's own points
    Ink ink;
    for (const Stroke& s : letter) {
        InkStroke stroke;
        for (const StrokePoint& p : s) stroke.push_back({p.x, p.y, 0});
        ink.push_back(stroke);
    }
    return ink;
}

TEST(Checker, TheModelItselfPassesStrictWithAFullScore) {
    for (const Character& ch : allCharacters()) {
        const Verdict v = judge(ch.strokes(), exact(ch.strokes()), Tolerance::Strict);
        EXPECT_TRUE(v.ok) << ch.name() << ": " << describe(v);
        EXPECT_GE(v.score, 0.97) << ch.name();
    }
}

TEST(Checker, ScoresFallWithTheFaults) {
    std::mt19937 rng(7);
    const LetterStrokes a = upper('A');
    const Ink good = handwriting::write(a, Hand{.wobble = 0.05}, rng);
    Ink reversed = good;
    handwriting::reverse(reversed, 1);
    Ink twoOut = good;
    handwriting::leaveOut(twoOut, 2);
    handwriting::leaveOut(twoOut, 1);
    const double sGood = judge(a, good, Tolerance::Normal).score;
    const double sReversed = judge(a, reversed, Tolerance::Normal).score;
    const double sTwoOut = judge(a, twoOut, Tolerance::Normal).score;
    EXPECT_GT(sGood, 0.8);
    EXPECT_LT(sReversed, sGood);
    EXPECT_LT(sTwoOut, sReversed);
    EXPECT_EQ(judge(a, {}, Tolerance::Normal).score, 0.0);
    EXPECT_DOUBLE_EQ(sGood, std::round(sGood * 100) / 100) << "hundredths";
}

TEST(Checker, DotsAreATapOrAShortDabNearTheirPlace) {
    const LetterStrokes i = lower('i');  // the stem, then the dot (two equal points)
    const StrokePoint dot = i[1][0];
    Ink ink = exact(i);
    struct Case {
        const char* what;
        InkStroke dotInk;
        bool ok;
    };
    const Case cases[] = {
        {"a tap of one point", {{dot.x, dot.y, 1}}, true},
        {"a short dab", {{dot.x - 0.1f, dot.y, 1}, {dot.x + 0.1f, dot.y + 0.05f, 1.1f}}, true},
        {"a tap a little beside it", {{dot.x + 0.3f, dot.y - 0.2f, 1}}, true},
        {"a tap far from it", {{dot.x + 1.5f, dot.y, 1}}, false},
        {"a long line instead of a dot", {{dot.x - 1.2f, dot.y, 1}, {dot.x + 1.2f, dot.y, 1.2f}}, false},
    };
    for (const Case& c : cases) {
        ink[1] = c.dotInk;
        const Verdict v = judge(i, ink, Tolerance::Normal);
        EXPECT_EQ(v.ok, c.ok) << c.what << ": " << describe(v);
    }
    ink.pop_back();
    const Verdict noDot = judge(i, ink, Tolerance::Normal);
    EXPECT_TRUE(noDot.has(FaultKind::Missing, 2)) << describe(noDot);
    EXPECT_TRUE(noDot.has(FaultKind::Count));
}

TEST(Checker, LeftHandedMayDrawNearHorizontalStraightStrokesRightToLeft) {
    // A's bar, E's three bars, T's top, and 4's bar may go right to left; the slants and
    // curves keep their direction.
    struct Case {
        LetterStrokes letter;
        std::size_t stroke;  // from 0
        bool allowed;
    };
    const Case cases[] = {
        {upper('A'), 2, true},  {upper('E'), 1, true}, {upper('T'), 1, true},
        {letterStrokes(Category::NUMBERS, 3), 2, true},
        {upper('A'), 0, false}, {upper('E'), 0, false}, {upper('T'), 0, false}, {upper('O'), 0, false},
        {lower('c'), 0, false},
    };
    for (const Case& c : cases) {
        Ink ink = exact(c.letter);
        handwriting::reverse(ink, c.stroke);
        const Verdict right = judge(c.letter, ink, Tolerance::Normal, false);
        EXPECT_TRUE(right.has(FaultKind::Direction, int(c.stroke) + 1)) << describe(right);
        const Verdict left = judge(c.letter, ink, Tolerance::Normal, true);
        EXPECT_EQ(left.ok, c.allowed) << "stroke " << c.stroke + 1 << ": " << describe(left);
        if (!c.allowed) {
            EXPECT_TRUE(left.has(FaultKind::Direction, int(c.stroke) + 1));
        }
    }
}

TEST(Checker, StartAndShapeFaults) {
    const LetterStrokes o = upper('O');  // one loop from the top, anticlockwise
    // Begun at the bottom, the right way round: a start fault only.
    InkStroke fromBottom;
    const Stroke loop = o[0];
    for (std::size_t k = 6; k < loop.size() + 6; ++k) fromBottom.push_back({loop[k % 12].x, loop[k % 12].y, 0});
    Verdict v = judge(o, {fromBottom}, Tolerance::Normal);
    EXPECT_EQ(v.faults, (std::vector<Fault>{{FaultKind::Start, 1}})) << describe(v);
    // Clockwise from the top: the wrong way round.
    const InkStroke anticlockwise = exact(o)[0];
    v = judge(o, {InkStroke(anticlockwise.rbegin(), anticlockwise.rend())}, Tolerance::Normal);
    EXPECT_EQ(v.faults, (std::vector<Fault>{{FaultKind::Direction, 1}})) << describe(v);
    // Half a loop (a C): not the shape.
    v = judge(o, {InkStroke(anticlockwise.begin(), anticlockwise.begin() + 7)}, Tolerance::Normal);
    EXPECT_TRUE(v.has(FaultKind::Shape, 1)) << describe(v);
    // A's bar drawn far too low: shape.
    Ink a = exact(upper('A'));
    for (InkPoint& p : a[2]) p.y -= 1.5f;
    v = judge(upper('A'), a, Tolerance::Normal);
    EXPECT_TRUE(v.has(FaultKind::Shape, 3)) << describe(v);
}

TEST(Checker, TheWholeLetterFarOffOrFarTooBigFails) {
    const LetterStrokes h = upper('H');
    Ink far = exact(h), big = exact(h);
    for (InkStroke& s : far)
        for (InkPoint& p : s) p.x += 3;
    for (InkStroke& s : big)
        for (InkPoint& p : s) p.x *= 2, p.y = 2 * p.y - 1;
    EXPECT_FALSE(judge(h, far, Tolerance::Loose).ok);
    EXPECT_FALSE(judge(h, big, Tolerance::Loose).ok);
}

TEST(Checker, SpecksAndBadPointsAreNoInk) {
    const LetterStrokes t = upper('T');
    Ink ink = exact(t);
    ink.insert(ink.begin() + 1, InkStroke{{2.5f, 2.5f, 0}, {2.51f, 2.5f, 0}});  // a brush of the screen
    ink.push_back({});  // a touch with no point
    const float nan = std::nanf("");
    ink.push_back({{nan, nan, 0}, {INFINITY, 1, 0}});
    ink[0].insert(ink[0].begin() + 2, InkPoint{nan, 1, 0});
    const Verdict v = judge(t, ink, Tolerance::Strict);
    EXPECT_TRUE(v.ok) << describe(v);
    EXPECT_EQ(v.inkOfStroke, (std::vector<int>{0, 2})) << "indices into the ink as given";
}

TEST(Checker, NothingAndEverythingAreJudgedQuickly) {
    const LetterStrokes m = upper('M');
    const Verdict none = judge(m, {}, Tolerance::Normal);
    EXPECT_EQ(none.faults, (std::vector<Fault>{{FaultKind::Count, 0}, {FaultKind::Missing, 1}, {FaultKind::Missing, 2},
                                                {FaultKind::Missing, 3}, {FaultKind::Missing, 4}}));
    // A hundred scribbles over the correct letter: the letter's strokes are still found.
    std::mt19937 rng(3);
    Ink ink = exact(m);
    for (int k = 0; k < 100; ++k) handwriting::scribble(ink, m, rng);
    const Verdict v = judge(m, ink, Tolerance::Normal);
    EXPECT_TRUE(v.has(FaultKind::Extra));
    EXPECT_TRUE(v.has(FaultKind::Count));
    EXPECT_EQ(v.extraInk.size(), 100u);
}

// ---- one stroke at a time (the faded guide)

TEST(Checker, OneStrokeAgainstTheStrokeThatIsDue) {
    const LetterStrokes a = upper('A');
    const Ink model = exact(a);
    std::mt19937 rng(11);
    const Ink wobbly = handwriting::write(a, Hand{.shift = 0.01, .scale = 0.0}, rng);
    for (std::size_t s = 0; s < 3; ++s) {
        const Verdict v = judgeStroke(a, int(s), wobbly[s]);
        EXPECT_TRUE(v.ok) << s << ": " << describe(v);
        EXPECT_EQ(v.inkOfStroke[s], 0);
    }
    InkStroke back(model[1].rbegin(), model[1].rend());
    EXPECT_EQ(judgeStroke(a, 1, back).faults, (std::vector<Fault>{{FaultKind::Direction, 2}}));
    // The bar drawn while the second slant is due: out of turn.
    EXPECT_EQ(judgeStroke(a, 1, model[2]).faults, (std::vector<Fault>{{FaultKind::Order, 2}}));
    // A squiggle far from every stroke: the shape of the due stroke.
    const InkStroke away{{5, 5, 0}, {6, 6, 0}, {5, 7, 0}};
    EXPECT_TRUE(judgeStroke(a, 0, away).has(FaultKind::Shape, 1));
    EXPECT_FALSE(judgeStroke(a, 0, away).has(FaultKind::Order));
    // The dot of i as a tap; a tap when the stem is due.
    const LetterStrokes i = lower('i');
    EXPECT_TRUE(judgeStroke(i, 1, {{i[1][0].x, i[1][0].y, 0}}).ok);
    EXPECT_FALSE(judgeStroke(i, 0, {{i[0][0].x, i[0][0].y, 0}}).ok);
    // A caller's mistake or nothing drawn never passes and never crashes.
    EXPECT_FALSE(judgeStroke(a, 7, model[0]).ok);
    EXPECT_FALSE(judgeStroke(a, -1, model[0]).ok);
    EXPECT_EQ(judgeStroke(a, 0, {}).faults, (std::vector<Fault>{{FaultKind::Missing, 1}}));
}

// ---- the event line

TEST(Checker, VerdictLinesAsTheEventLogWritesThem) {
    Verdict v;
    v.ok = false;
    v.faults = {{FaultKind::Direction, 2}};
    v.score = 0.8125;
    engine::JsonLine line;
    line.field("event", "verdict");
    appendVerdict(line, {.character = "A", .category = "UPPER", .step = 4}, v);
    EXPECT_EQ(line.str(),
              R"({"event":"verdict","char":"A","category":"UPPER","step":4,"ok":false,"faults":[{"kind":"direction","stroke":2}],"score":0.81})");

    Verdict s;
    s.ok = true;
    s.score = 0.93;
    engine::JsonLine step3;
    step3.field("event", "verdict");
    appendVerdict(step3, {.character = "10", .category = "NUMBERS", .step = 3, .stroke = 2}, s);
    EXPECT_EQ(step3.str(),
              R"({"event":"verdict","char":"10","category":"NUMBERS","step":3,"stroke":2,"ok":true,"faults":[],"score":0.93})");

    EXPECT_EQ(faultsJson({{FaultKind::Count, 0}, {FaultKind::Extra, 0}, {FaultKind::Missing, 3}}),
              R"([{"kind":"count"},{"kind":"extra"},{"kind":"missing","stroke":3}])");
    // A real verdict: its faults in the line as judged.
    Ink ink = exact(upper('A'));
    handwriting::reverse(ink, 1);
    engine::JsonLine real;
    appendVerdict(real, {.character = "A", .category = "UPPER", .step = 4}, judgeLetter(upper('A'), ink));
    EXPECT_NE(real.str().find(R"("ok":false,"faults":[{"kind":"direction","stroke":2}],"score":0.)"), std::string::npos)
        << real.str();
}

TEST(Checker, FaultNamesGoBothWays) {
    for (FaultKind k : {FaultKind::Count, FaultKind::Order, FaultKind::Direction, FaultKind::Start, FaultKind::Shape,
                        FaultKind::Missing, FaultKind::Extra}) {
        FaultKind back = FaultKind::Count;
        ASSERT_TRUE(faultFromName(faultName(k), back));
        EXPECT_EQ(back, k);
    }
    FaultKind unused;
    EXPECT_FALSE(faultFromName("wobble", unused));
}

}  // namespace
