/*
 * Checks the parser that turns a text script of timed input into a list of actions, and the
 * formatter that turns an action back into a line. A script is one action per line: a time in
 * seconds, a word for the action and its arguments. Parsing gives either actions sorted by time or
 * an error naming the line, and in the failing cases here no actions come with the error. Limits,
 * blanks, quoting and control characters each get cases of their own, and a round trip ties parser
 * and formatter together.
 */
#include "engine/input/script.h"

#include <gtest/gtest.h>

namespace {

using Kind = engine::ScriptAction::Kind;

TEST(Script, ParsesEveryActionWithCommentsAndSortsByTime) {
    auto r = engine::parseScript(
        "# a drag\n"
        "0.5 down 1 2.5\n"
        "0.6 move -1e-1 3   # moving\n"
        "\n"
        "0.7 up\n"
        "0.2 tap Phonic 1 \n"
        "1 down-px 640 360\n"
        "1.1 move-px 10 20\n"
        "2 snapshot\n"
        "3 quit\n");
    ASSERT_TRUE(r.ok()) << r.error;
    ASSERT_EQ(r.actions.size(), 8u);
    EXPECT_EQ(r.actions[0].kind, Kind::Tap);
    // A tap's name is the rest of the line: the inner blank stays and the trailing one goes.
    EXPECT_EQ(r.actions[0].name, "Phonic 1");
    // The line number is that of the source text, counting comments and blank lines, and it
    // survives sorting: the tap is written sixth and comes out first.
    EXPECT_EQ(r.actions[0].line, 6);
    EXPECT_EQ(r.actions[1].kind, Kind::Down);
    EXPECT_FLOAT_EQ(r.actions[1].y, 2.5f);
    EXPECT_FLOAT_EQ(r.actions[2].x, -0.1f);
    EXPECT_EQ(r.actions[7].kind, Kind::Quit);
}

TEST(Script, MalformedLinesNameTheirLine) {
    struct Case { std::string_view text; const char* error; };
    // Messages are compared whole, so changing any wording in the parser means changing it here
    // too.
    const Case cases[] = {
        {"0 down 1\n", "line 1: down takes 2 numbers"},
        {"\n\nsoon up\n", "line 3: expected a time in seconds from 0 to 1000000, found 'soon'"},
        {"1 jump\n", "line 1: unknown action 'jump'"},
        {"1 tap\n", "line 1: tap needs the name of an object"},
        {"1 down x 2\n", "line 1: down needs two numbers from -1000000 to 1000000, found 'x 2'"},
        {"-1 up\n", "line 1: expected a time in seconds from 0 to 1000000, found '-1'"},
        {"1 up now\n", "line 1: up takes 0 numbers"},
        {"2\n", "line 1: expected an action after the time"},
        {"1 move 1 nan\n", "line 1: move needs two numbers from -1000000 to 1000000, found '1 nan'"},
        // Beyond a float: it would be narrowed to inf, recorded so, and refused on replay.
        {"0.5 down-px 1e39 100\n", "line 1: down-px needs two numbers from -1000000 to 1000000, found '1e39 100'"},
        {"0.5 move -1000000.5 0\n", "line 1: move needs two numbers from -1000000 to 1000000, found '-1000000.5 0'"},
        // A time no run reaches: the run could never end.
        {"1e300 quit\n", "line 1: expected a time in seconds from 0 to 1000000, found '1e300'"},
        {"0x10 quit\n", "line 1: expected a time in seconds from 0 to 1000000, found '0x10'"},
        {"1 down 0x1p3 0\n", "line 1: down needs two numbers from -1000000 to 1000000, found '0x1p3 0'"},
        // Control characters are named, not passed on into a message or an object name.
        {std::string_view("1 tap Btn\0Upper\n", 16), "line 1: control character 0x00 in the line"},
        {"1 tap Btn_\x1b[2JUpper\n", "line 1: control character 0x1b in the line"},
        {"1 w\xc3\xafggle\n", "line 1: unknown action 'w??ggle'"},
    };
    // The NUL case gives its length, 16, by hand, because a view made from a plain literal would
    // stop at the NUL. In the last case each of the two bytes of the non-ASCII letter is shown as
    // one question mark.
    for (const Case& c : cases) {
        auto r = engine::parseScript(c.text);
        EXPECT_EQ(r.error, c.error) << c.text;
        EXPECT_TRUE(r.actions.empty());
    }
}

TEST(Script, EveryKindOfBlankSeparatesAndIsTrimmed) {
    // Form feed, vertical tab and carriage return stand where a space would, both between words
    // and after the name.
    auto r = engine::parseScript("1\ftap \v Btn_Upper\f \r\n2\vdown\f1 2\n");
    ASSERT_TRUE(r.ok()) << r.error;
    ASSERT_EQ(r.actions.size(), 2u);
    EXPECT_EQ(r.actions[0].name, "Btn_Upper");
    EXPECT_FLOAT_EQ(r.actions[1].y, 2.0f);
}

TEST(Script, TheLimitsThemselvesAreAccepted) {
    // Both ends of the ranges are inclusive. The quit is written first but has the later time, so
    // it ends up at index 1.
    auto r = engine::parseScript("1000000 quit\n0 down-px -1000000 1e6\n");
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.actions[1].time, 1e6);
    EXPECT_EQ(r.actions[0].x, -1e6f);
}

TEST(Script, FormattedActionsParseBackToThemselves) {
    auto r = engine::parseScript("0.25 down 1.5 -2\n0.3 tap bg\n0.4 move-px 3 4\n0.5 up\n"
                                 "0.6 text \"Zo\u00eb \\\"#1\\\" \\\\ \"\n0.7 key backspace\n");
    ASSERT_TRUE(r.ok());
    std::string text;
    for (const auto& a : r.actions) text += engine::formatScriptAction(a) + "\n";
    auto again = engine::parseScript(text);
    // The sizes must agree before the loop indexes both lists.
    ASSERT_EQ(again.actions.size(), r.actions.size());
    for (std::size_t i = 0; i < r.actions.size(); ++i) {
        EXPECT_EQ(again.actions[i].kind, r.actions[i].kind);
        EXPECT_DOUBLE_EQ(again.actions[i].time, r.actions[i].time);
        EXPECT_FLOAT_EQ(again.actions[i].x, r.actions[i].x);
        EXPECT_EQ(again.actions[i].name, r.actions[i].name);
    }
}

// Keyboard typing: the quoted words exactly (blanks, '#' and escapes inside the quotes),
// and the three editing keys.
TEST(Script, TextAndKeysTypeWhatTheySay) {
    // The second line ends in CRLF right after its closing quote, which must not count as extra
    // text.
    auto r = engine::parseScript(
        "1 text \"Ann  Marie \"  # two spaces and a trailing one\n"
        "2 text \"#3 \\\"B\\\" \\\\\"\r\n"
        "3 key backspace\n4 key enter\n5 key escape\n");
    ASSERT_TRUE(r.ok()) << r.error;
    ASSERT_EQ(r.actions.size(), 5u);
    EXPECT_EQ(r.actions[0].kind, Kind::Text);
    EXPECT_EQ(r.actions[0].name, "Ann  Marie ");
    EXPECT_EQ(r.actions[1].name, "#3 \"B\" \\");
    EXPECT_EQ(r.actions[2].kind, Kind::Key);
    // A key action keeps its word in name; textKeyNamed maps it to the enum and gives nullopt for
    // a word it does not know.
    EXPECT_EQ(engine::textKeyNamed(r.actions[2].name), engine::TextKey::Backspace);
    EXPECT_EQ(engine::textKeyNamed(r.actions[3].name), engine::TextKey::Enter);
    EXPECT_EQ(engine::textKeyNamed(r.actions[4].name), engine::TextKey::Escape);
    EXPECT_EQ(engine::textKeyNamed("tab"), std::nullopt);
}

TEST(Script, MalformedTextAndKeysNameTheirLine) {
    struct Case { std::string text; const char* error; };
    // Two checks meet here: byte 0x01 is refused for the line as a whole, with its code, while a
    // tab passes as a blank and is refused only inside the quotes. The 1001 letters are one byte
    // over the limit.
    const Case cases[] = {
        {"1 text Ann\n", "line 1: text needs its words in double quotes"},
        {"1 text\n", "line 1: text needs its words in double quotes"},
        {"1 text \"Ann\n", "line 1: text's closing quote is missing"},
        {"1 text \"Ann\" \"Bo\"\n", "line 1: text takes one quoted string"},
        {"1 text \"\"\n", "line 1: text needs something to type"},
        {"1 text \"a\\nb\"\n", "line 1: in text, a backslash comes only before \" or \\"},
        {"1 text \"a\tb\"\n", "line 1: text holds a control character"},
        {"1 text \"\xc3\"\n", "line 1: text is not UTF-8"},
        {"1 text \"\xed\xa0\x80\"\n", "line 1: text is not UTF-8"},  // a surrogate
        {"1 text \"" + std::string(1001, 'a') + "\"\n", "line 1: text is longer than 1000 bytes"},
        {"1 text \"a\x01\"\n", "line 1: control character 0x01 in the line"},
        {"1 key\n", "line 1: key takes one of backspace, enter, escape"},
        {"1 key tab\n", "line 1: unknown key 'tab' (backspace, enter or escape)"},
        {"1 key enter escape\n", "line 1: key takes one of backspace, enter, escape"},
    };
    for (const Case& c : cases) {
        auto r = engine::parseScript(c.text);
        EXPECT_EQ(r.error, c.error) << c.text;
        EXPECT_TRUE(r.actions.empty());
    }
}

}  // namespace
