// The checker's findings in plain words, on the real letters' strokes.
#include "grownups/findings.h"

#include <gtest/gtest.h>

#include "catalogue/characters.h"

namespace {

using tracing::practice::Fault;
using tracing::practice::FaultKind;

TEST(Findings, EachStrokeIsNamedByItsShapeAndAWrongWayByTheWayItWent) {
    // Characters are counted from 0 within their category: 0 is A, 11 is L, 14 is O.
    const LetterStrokes& A = letterStrokes(Category::UPPER, 0);
    const LetterStrokes& L = letterStrokes(Category::UPPER, 11);
    const LetterStrokes& O = letterStrokes(Category::UPPER, 14);
    // The number in a Fault is the stroke counted from 1. Extra and Count carry 0, since their
    // sentences name no stroke. For a direction fault the words give the way the child went, not
    // the way asked for. A has no stroke 9, so that row gets a sentence without a shape or number.
    const struct {
        const LetterStrokes* model;
        Fault fault;
        const char* words;
    } kCases[] = {
        {&A, {FaultKind::Direction, 3}, "the cross line (stroke 3) was drawn right to left."},
        {&A, {FaultKind::Start, 1}, "the slanted line (stroke 1) started in the wrong place."},
        {&L, {FaultKind::Direction, 1}, "the down line (stroke 1) was drawn bottom to top."},
        {&L, {FaultKind::Order, 2}, "the cross line (stroke 2) came out of order."},
        {&O, {FaultKind::Shape, 1}, "the curve (stroke 1) was not the right shape."},
        {&A, {FaultKind::Missing, 2}, "Missing: the slanted line (stroke 2)."},
        {&A, {FaultKind::Extra, 0}, "There was a stroke too many."},
        {&A, {FaultKind::Count, 0}, "The letter had a different number of strokes."},
        {&A, {FaultKind::Direction, 9}, "A stroke was drawn the wrong way round."},  // no such stroke
    };
    for (const auto& c : kCases) EXPECT_EQ(grownups::findingWords(*c.model, c.fault), c.words) << c.words;
}

TEST(Findings, ATryGetsOneSentenceAFindingOrSaysItWasWrittenWell) {
    const LetterStrokes& A = letterStrokes(Category::UPPER, 0);
    EXPECT_EQ(grownups::findingsInWords(A, true, {}), std::vector<std::string>{"Written well."});
    // Faults keep their order, one sentence each. findingWords begins with a small "the"; here it
    // becomes a capital, while a sentence that already has one stays as it is.
    EXPECT_EQ(grownups::findingsInWords(A, false, {{FaultKind::Direction, 3}, {FaultKind::Extra, 0}}),
              (std::vector<std::string>{"The cross line (stroke 3) was drawn right to left.", "There was a stroke too many."}));
}

}  // namespace
