/*
 * Checks the table that the fixture builds through DataFeed: its columns, row order, pictures,
 * phonics and shared stroke data. Most expectations compare pointers, because rows refer to the
 * catalogue's own strokes and pictures instead of holding copies. Row numbers such as 61 and 114
 * are the places where the small letters and the numbers begin, so a change in the number of
 * strokes of a character moves them. One test works on a temporary table and must put the shared
 * one back.
 */
#include <gtest/gtest.h>

#include <utility>

#include "catalogue/data_feed.h"
#include "catalogue_fixture.h"

namespace {

class DataFeedTest : public ::testing::Test {
protected:
    void SetUp() override { fillCatalogue(); }
    // Uses at, so a table that is too short throws instead of being read past its end.
    static const LetterRow& row(std::size_t i) { return DataFeed::data_table.rows.at(i); }
};

TEST_F(DataFeedTest, TableHasTheEightColumnsAndOneRowPerStrokeInOrder) {
    ASSERT_EQ(DataFeed::data_table.columns.size(), 8u);
    for (std::size_t c = 0; c < 8; ++c) EXPECT_EQ(DataFeed::data_table.columns[c], DataFeed::Attributes[c]);
    ASSERT_EQ(DataFeed::data_table.rows.size(), 136u);

    // Capitals, then small letters, then numbers; within a character its strokes in order.
    std::size_t r = 0;
    // Here r runs on across characters and categories, so the order of kCategories must be the
    // order in which the rows were added.
    for (Category category : kCategories) {
        for (int i = 0; i < characterCount(category); ++i) {
            const LetterStrokes& strokes = letterStrokes(category, i);
            for (std::size_t s = 0; s < strokes.size(); ++s, ++r) {
                SCOPED_TRACE("row " + std::to_string(r));
                EXPECT_EQ(row(r).LETTER, characterName(category, i));
                EXPECT_EQ(row(r).LETTER_INDEX, i);
                EXPECT_EQ(row(r).STROKE_NUMBER, static_cast<int>(s));
                EXPECT_EQ(row(r).CATEGORY, categoryName(category));
                // The rows of one character share a POSITIONS pointer and differ in STROKE_NUMBER,
                // which selects the stroke.
                EXPECT_EQ(row(r).POSITIONS, &strokes);
                EXPECT_EQ(row(r).INITIAL_IMAGE, outlinePicture(category, i));
                EXPECT_EQ(row(r).FINAL_IMAGE, colourPicture(category, i));
            }
        }
        // Capitals end at 61 rows, and the 53 rows of the small letters bring the count to 114;
        // checking here shows which category is off when the total is wrong.
        if (category == Category::UPPER) {
            EXPECT_EQ(r, 61u);
        } else if (category == Category::LOWER) {
            EXPECT_EQ(r, 114u);
        }
    }
    EXPECT_EQ(r, 136u);
}

TEST_F(DataFeedTest, RowsOfAShareTheMemberA) {
    EXPECT_EQ(DataFeed::LETTERS_POSITION_VALUES[0], &DataFeed::A);
    ASSERT_EQ(DataFeed::A.size(), 3u);
    for (std::size_t s = 0; s < 3; ++s) {
        EXPECT_EQ(row(s).LETTER, "A");
        EXPECT_EQ(row(s).STROKE_NUMBER, static_cast<int>(s));
        EXPECT_EQ(row(s).POSITIONS, &DataFeed::A);
        EXPECT_EQ(row(s).stroke().data(), DataFeed::A[s].data());  // the points themselves, not a copy
    }
    // A has three strokes, so row 3 already belongs to the next letter.
    EXPECT_EQ(row(3).LETTER, "B");
}

TEST_F(DataFeedTest, IndexArraysHoldTheMembers) {
    // The arrays are indexed from 0 in alphabetical or counting order, so Z is at 25 and ten at 9.
    EXPECT_EQ(DataFeed::LETTERS_POSITION_VALUES[25], &DataFeed::Z);
    EXPECT_EQ(DataFeed::LOWERCASE_POSITION_VALUES[0], &DataFeed::la);
    EXPECT_EQ(DataFeed::NUMBERS_POSITION_VALUES[0], &DataFeed::one);
    EXPECT_EQ(DataFeed::NUMBERS_POSITION_VALUES[9], &DataFeed::ten);

    // Small i: the stem, then its dot as two identical points.
    ASSERT_EQ(DataFeed::LOWERCASE_POSITION_VALUES[8], &DataFeed::li);
    ASSERT_EQ(DataFeed::li.size(), 2u);
    ASSERT_EQ(DataFeed::li[1].size(), 2u);
    EXPECT_EQ(DataFeed::li[1][0], DataFeed::li[1][1]);
}

TEST_F(DataFeedTest, SmallLettersShareThePhonicPicturesOfTheirCapital) {
    const LetterRow& capitalA = row(0);
    const LetterRow& smallA = row(61);
    ASSERT_EQ(smallA.LETTER, "a");
    EXPECT_EQ(smallA.LETTER_INDEX, 0);
    EXPECT_EQ(smallA.CATEGORY, "LOWER");
    ASSERT_NE(smallA.PHONICS, nullptr);
    // Compares the shared pointers, not the pictures: both rows must own the same array.
    EXPECT_EQ(smallA.PHONICS, capitalA.PHONICS);
    EXPECT_EQ(smallA.PHONICS, DataFeed::PhonicSprites[0]);
    EXPECT_EQ(row(113).PHONICS, DataFeed::PhonicSprites[25]);  // last stroke of z
}

TEST_F(DataFeedTest, NumberRowsHaveNoPhonics) {
    for (std::size_t r = 114; r < 136; ++r) EXPECT_EQ(row(r).PHONICS, nullptr) << "row " << r;
    // 10 is the last character and has three strokes, which puts it in rows 133 to 135 with index
    // 9.
    for (std::size_t r = 133; r < 136; ++r) {
        EXPECT_EQ(row(r).LETTER, "10");
        EXPECT_EQ(row(r).LETTER_INDEX, 9);
        EXPECT_EQ(row(r).CATEGORY, "NUMBERS");
    }
}

TEST_F(DataFeedTest, EmptiedSpriteListsLeaveTheRowsPictures) {
    // The start-up empties both lists after each category (the fixture does too).
    EXPECT_TRUE(DataFeed::initialLetterSpritesList.empty());
    EXPECT_TRUE(DataFeed::finalLetterSpritesList.empty());
    ASSERT_NE(row(0).INITIAL_IMAGE, nullptr);
    EXPECT_EQ(row(0).INITIAL_IMAGE->name, "A_outline");
    EXPECT_EQ(row(61).FINAL_IMAGE->name, "a_colour");
    EXPECT_EQ(row(135).FINAL_IMAGE->name, "10_colour");
}

// Making the rows of small letters and numbers must not change the selected category.
TEST_F(DataFeedTest, CategoryStaysUpperThroughStartUp) { EXPECT_EQ(DataFeed::letterCategory, "UPPER"); }

// A list shorter than the letter index is a content fault: rows without pictures, no crash.
TEST_F(DataFeedTest, ShortListsGiveRowsWithoutPictures) {
    LetterTable table;
    // Sets the shared table aside, so that the rows made below land in an empty one.
    std::swap(table, DataFeed::data_table);
    engine::Sprite only{.name = "only"};
    // One picture in the first list and none in the second: B, at index 1, is beyond both, while
    // 1, at index 0, finds an outline but no coloured picture.
    DataFeed::initialLetterSpritesList = {&only};
    DataFeed::Add_Main("B", 1, DataFeed::B, "UPPER", {});
    DataFeed::Add_Main_Numbers("1", 0, DataFeed::one, "NUMBERS");
    LetterTable added;
    std::swap(added, DataFeed::data_table);
    // The real table goes back before the first ASSERT, which would otherwise leave the test early
    // with the wrong table in place for later tests.
    std::swap(table, DataFeed::data_table);
    // The list points at a local sprite, so it has to be emptied before this function returns.
    DataFeed::initialLetterSpritesList.clear();

    ASSERT_EQ(added.rows.size(), 5u);  // 3 strokes of B, 2 of 1
    EXPECT_EQ(added.rows[0].INITIAL_IMAGE, nullptr);
    EXPECT_EQ(added.rows[0].FINAL_IMAGE, nullptr);
    EXPECT_EQ(added.rows[0].PHONICS, nullptr);
    // Row 3 is the first stroke of 1, after the three of B.
    EXPECT_EQ(added.rows[3].INITIAL_IMAGE, &only);
}

}  // namespace
