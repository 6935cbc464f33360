/*
 * Pins down how a child's typed name is cleaned, refused and shown. Tables of raw names go through
 * checkName, which gives back either a cleaned name or a problem text with the name left empty. An
 * empty name can also be a good result, so callers must ask ok() and not test the name. The last
 * tests cover the two places the result matters: the label made by shownName, and parseProgress,
 * which holds names read from a file to the same rules.
 */
#include "tracing/practice/child_name.h"

#include <gtest/gtest.h>

#include "tracing/practice/progress.h"

namespace {

using namespace tracing::practice;

TEST(ChildName, KeptTrimmedWithSingleSpaces) {
    struct Case { std::string_view raw, kept; };
    const Case cases[] = {
        {"Ann", "Ann"},
        {"  Ann  ", "Ann"},
        {"Ann   Marie", "Ann Marie"},
        {"Zo\u00eb O\u2019Brien-Smith", "Zo\u00eb O\u2019Brien-Smith"},
        {"J. R. 2", "J. R. 2"},
        {"\u0141ucja \u0160tefan", "\u0141ucja \u0160tefan"},  // Latin Extended-A
        {"", ""},
        {"    ", ""},                                           // nothing left: "Child N"
        {"abcdefghijklmnopqrst", "abcdefghijklmnopqrst"},       // twenty: the cap itself
    };
    for (const Case& c : cases) {
        const NameCheck check = checkName(c.raw);
        EXPECT_TRUE(check.ok()) << c.raw << ": " << check.problem;
        EXPECT_EQ(check.name, c.kept) << c.raw;
    }
}

TEST(ChildName, RefusedWithTheReason) {
    struct Case { std::string_view raw; const char* problem; };
    // The name with a zero byte is given its length, 3, because a view built from the bare literal
    // would end at the zero and hold just "A", an acceptable name.
    const Case cases[] = {
        {"abcdefghijklmnopqrstu", "is longer than 20 letters"},
        {"  abcdefghij  klmnopqrst  ", "is longer than 20 letters"},  // the space between counts
        {"Ann\tMarie", "holds a control character"},
        {"Ann\n", "holds a control character"},
        {std::string_view("A\0b", 3), "holds a control character"},
        {"A\u0085b", "holds a control character"},  // C1 next-line
        {"Ann\x7f", "holds a control character"},
        {"\xc3", "is not text (UTF-8)"},
        {"Ann\xed\xa0\x80", "is not text (UTF-8)"},
        {"Ann \U0001F600", "holds a character the game cannot show"},
        {"\u4e00", "holds a character the game cannot show"},
        {"Ann\u00a0Marie", "holds a character the game cannot show"},  // no-break space
        {"a<b>", "holds a character the game cannot show"},
        {"3\u00d74", "holds a character the game cannot show"},  // the multiplication sign
        {"\u202eAnn", "holds a character the game cannot show"},  // a direction override
    };
    for (const Case& c : cases) {
        const NameCheck check = checkName(c.raw);
        EXPECT_EQ(check.problem, c.problem) << c.raw;
        EXPECT_EQ(check.name, "");
    }
}

TEST(ChildName, AnEmptyNameShowsAsTheChildsNumber) {
    // The second argument counts from 0 and the label from 1, so 3 shows as "Child 4".
    EXPECT_EQ(shownName("", 0), "Child 1");
    EXPECT_EQ(shownName("", 3), "Child 4");
    EXPECT_EQ(shownName("Ida", 3), "Ida");
}

// A progress file is outside input too: a name the check refuses is dropped (the file
// read only in part, which an import refuses whole); a name with extra spaces is kept
// trimmed.
TEST(ChildName, TheProgressFileChecksItsNames) {
    // The name is pasted into the JSON unescaped, so a caller must pass special characters as JSON
    // escapes.
    auto file = [](const std::string& name) {
        return R"({"format":"chalkdots-progress","version":1,"current":0,"children":[{"name":")" + name +
               R"(","characters":[]}]})";
    };
    ProgressBook book;
    ProgressReport r = parseProgress(file("  Ida  Mae "), book);
    EXPECT_EQ(r.result, ProgressRead::Ok) << r.problem;
    EXPECT_EQ(book.children[0].name, "Ida Mae");
    // The double backslashes leave the escapes for the JSON parser to decode: a control character,
    // and a surrogate pair that makes one emoji. The middle name is one letter over the cap of 20.
    for (const std::string& bad : {std::string("Ida\\u0007"), std::string(21, 'x'), std::string("\\ud83d\\ude00")}) {
        r = parseProgress(file(bad), book);
        EXPECT_EQ(r.result, ProgressRead::Partial) << bad;
        // The book still held "Ida Mae" before the first bad file, so an empty name here shows
        // that the old one was replaced while the child's entry stayed.
        EXPECT_EQ(book.children[0].name, "") << bad;
        EXPECT_NE(r.problem.find("a child's name that"), std::string::npos) << r.problem;
    }
}

}  // namespace
