/*
 * Checks how text with colour tags is split into coloured runs, how those runs turn back into
 * plain text, which colour names are known, and how a label adds an outline to its runs. The
 * parser takes a source string and a base colour for untagged text. Tags that pair up disappear
 * into the colour of a run, and anything else stays visible as text, so bad markup loses no
 * characters.
 */
#include "engine/ui/rich_text.h"

#include "engine/ui/graphics.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

using engine::Color;
using engine::RichTextRun;

namespace engine {
// Lets the test library print a run as text and colour when a comparison fails. It has to be in
// the namespace of RichTextRun, because it is found through the type of its argument.
void PrintTo(const RichTextRun& r, std::ostream* os) {
    *os << '"' << r.text << "\" (" << r.color.r << ' ' << r.color.g << ' ' << r.color.b << ' '
        << r.color.a << ')';
}
}  // namespace engine

namespace {

// The channels are neither 0 nor 1 and alpha is not full, so a run that lost the base colour or
// had its alpha reset would not compare equal.
constexpr Color kBase{0.25f, 0.5f, 0.75f, 0.5f};
constexpr Color kRed{1, 0, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};
// Hex 80 is 128, and 128 / 255 is about 0.502, not 0.5. Runs are compared exactly, so the constant
// is written as the same division.
constexpr Color kHalfGreen{0, 128 / 255.0f, 0, 128 / 255.0f};

struct Case {
    const char* name;
    const char* source;
    std::vector<RichTextRun> runs;
};

// An opening tag counts only if it is written exactly, names a known colour or gives # with six or
// eight hex digits, and has a closing tag. A close pairs with the nearest open tag: in
// "<color=red>a<color=blue>b</color>" it ends blue, and the red tag stays as text in the base
// colour. Neighbouring runs of equal colour are joined, so red inside red gives the single run
// "abc", and a pair around nothing leaves no run.
const Case kCases[] = {
    {"empty text", "", {}},
    {"no tags", "Egg plant", {{"Egg plant", kBase}}},
    {"one tag", "<color=#ff0000ff>E</color>gg plant", {{"E", kRed}, {"gg plant", kBase}}},
    {"upper-case hex", "a<color=#FF0000FF>b</color>", {{"a", kBase}, {"b", kRed}}},
    {"mixed-case hex with alpha", "<color=#00800080>g</color>", {{"g", kHalfGreen}}},
    {"six digits are opaque", "<color=#0000ff>b</color>", {{"b", kBlue}}},
    {"names", "<color=red>r</color><color=blue>b</color>", {{"r", kRed}, {"b", kBlue}}},
    {"nested tags close in reverse order", "a<color=red>b<color=blue>c</color>d</color>e",
     {{"a", kBase}, {"b", kRed}, {"c", kBlue}, {"d", kRed}, {"e", kBase}}},
    {"same colour inside joins its neighbours", "<color=red>a<color=#ff0000>b</color>c</color>",
     {{"abc", kRed}}},
    {"empty tag pair leaves nothing", "<color=red></color>", {}},
    {"tag around nothing keeps the text around it", "x<color=red></color>y", {{"xy", kBase}}},
    {"unclosed tag is plain text", "<color=red>abc", {{"<color=red>abc", kBase}}},
    {"outer unclosed, inner matched", "<color=red>a<color=blue>b</color>",
     {{"<color=red>a", kBase}, {"b", kBlue}}},
    {"stray close is plain text", "ab</color>c", {{"ab</color>c", kBase}}},
    {"extra close after a pair", "<color=red>a</color></color>", {{"a", kRed}, {"</color>", kBase}}},
    {"close before open", "</color><color=red>a", {{"</color><color=red>a", kBase}}},
    {"space before '='", "<color =red>a</color>", {{"<color =red>a</color>", kBase}}},
    {"space after '='", "<color= red>a</color>", {{"<color= red>a</color>", kBase}}},
    {"space before '>'", "<color=red >a</color>", {{"<color=red >a</color>", kBase}}},
    {"unknown name", "<color=pink>a</color>", {{"<color=pink>a</color>", kBase}}},
    {"name is lower-case", "<color=Red>a</color>", {{"<color=Red>a</color>", kBase}}},
    {"five hex digits", "<color=#ff000>a</color>", {{"<color=#ff000>a</color>", kBase}}},
    {"seven hex digits", "<color=#ff00000>a</color>", {{"<color=#ff00000>a</color>", kBase}}},
    {"not a hex digit", "<color=#ff00g0>a</color>", {{"<color=#ff00g0>a</color>", kBase}}},
    {"empty value", "<color=>a</color>", {{"<color=>a</color>", kBase}}},
    {"tag word is lower-case", "<COLOR=red>a</COLOR>", {{"<COLOR=red>a</COLOR>", kBase}}},
    {"open without '>'", "a<color=red", {{"a<color=red", kBase}}},
    {"bad tag then good tag", "<color=<color=red>x</color>", {{"<color=", kBase}, {"x", kRed}}},
    {"other angle brackets", "1 < 2 > 0", {{"1 < 2 > 0", kBase}}},
};

TEST(RichText, ParsesTagsIntoRuns) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(engine::parseRichText(c.source, kBase), c.runs);
    }
}

// Whatever is not a matched tag shows, byte for byte; matched tags vanish.
TEST(RichText, PlainTextIsTheSourceWithoutMatchedTags) {
    // "#00f" is no colour, so the close pairs with the red tag.
    EXPECT_EQ(engine::plainText(engine::parseRichText("a<color=red>b<color=#00f>c</color>", kBase)),
              "ab<color=#00f>c");
    // The text between the two pairs, " & ", is a run of its own in the base colour and keeps its
    // spaces.
    EXPECT_EQ(engine::plainText(engine::parseRichText("<color=teal>Ant</color> & <color=lime>bee</color>", kBase)),
              "Ant & bee");
    EXPECT_EQ(engine::plainText({}), "");
}

TEST(RichText, ColourNames) {
    struct Named { const char* name; Color color; };
    // "green" is the half-bright one at 128 / 255, while "lime" has the full channel. "clear" is
    // the only name in this list with alpha 0.
    const Named names[] = {
        {"black", {0, 0, 0, 1}},       {"white", {1, 1, 1, 1}},       {"yellow", {1, 1, 0, 1}},
        {"cyan", {0, 1, 1, 1}},        {"magenta", {1, 0, 1, 1}},     {"lime", {0, 1, 0, 1}},
        {"clear", {0, 0, 0, 0}},       {"green", {0, 128 / 255.0f, 0, 1}},
        {"orange", {1, 165 / 255.0f, 0, 1}},
    };
    for (const Named& n : names) {
        SCOPED_TRACE(n.name);
        const std::optional<Color> c = engine::colorByName(n.name);
        // Fatal, because the next check reads the value out of the optional.
        ASSERT_TRUE(c.has_value());
        EXPECT_EQ(*c, n.color);
    }
    EXPECT_EQ(engine::colorByName("grey"), engine::colorByName("gray"));
    EXPECT_FALSE(engine::colorByName("").has_value());
    // "reddish" starts with a known name, so this shows that the whole word has to match.
    EXPECT_FALSE(engine::colorByName("reddish").has_value());
}

}  // namespace

// A label's outline: around every run, or (outlineTintedOnly) around the runs a colour tag
// paints, such as the red initial of a name.
TEST(TextOutline, AroundEveryRunOrOnlyTheTintedOnes) {
    engine::Text label;
    label.color = kBlue;
    // The tag splits the label into two runs: "A" in red and "pple" in the label's own blue.
    label.text = "<color=#ff0000ff>A</color>pple";
    const Color none{0, 0, 0, 0}, ink{0.1f, 0.1f, 0.3f, 1};
    EXPECT_EQ(label.runs().at(0).outline, none) << "no outline unless one is given";
    label.outlineColor = ink;
    // The result is a copy that reflects the label's settings at the time of the call, so it must
    // be fetched again after a setting changes.
    auto runs = label.runs();
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].outline, ink);
    EXPECT_EQ(runs[1].outline, ink);
    // The outline colour is still set; only the choice of runs narrows. The red "A" keeps its
    // outline and the untagged "pple" goes back to none.
    label.outlineTintedOnly = true;
    runs = label.runs();
    EXPECT_EQ(runs[0].outline, ink);
    EXPECT_EQ(runs[1].outline, none);
}
