/*
 * Checks the DAL queries against the filled catalogue: filter parsing, sorting, random draws and
 * the filter that tracing uses. Results are pointers into DataFeed::data_table, so several tests
 * compare addresses or row numbers rather than contents. The random queries take their generator
 * as an argument, so a fixed seed makes them repeatable. The catalogue must be filled before a
 * query, which the fixtures do in SetUp.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <set>

#include "catalogue/dal.h"
#include "catalogue/data_feed.h"
#include "catalogue_fixture.h"

namespace {

struct QueryCase {
    const char* filter;
    const char* letter;  // every row returned carries this LETTER
    // Expected strokes in order; an empty list means that the filter matches nothing, and letter
    // is then not looked at.
    std::vector<int> strokeNumbers;
};

// Found by googletest through argument lookup; a failing case then shows its filter instead of raw
// bytes.
void PrintTo(const QueryCase& c, std::ostream* os) { *os << c.filter; }

class DalQuery : public ::testing::TestWithParam<QueryCase> {
protected:
    void SetUp() override { fillCatalogue(); }
};

TEST_P(DalQuery, SortedResultsAreTheRowsOfOneCharacterInStrokeOrder) {
    const QueryCase& c = GetParam();
    DAL::Rows rows = DAL::getSortedResults(c.filter);
    std::vector<int> strokes;
    for (const LetterRow* row : rows) {
        EXPECT_EQ(row->LETTER, c.letter);
        strokes.push_back(row->STROKE_NUMBER);
    }
    // Comparing the whole list checks the number of rows as well as their order.
    EXPECT_EQ(strokes, c.strokeNumbers);
}

// Values are compared without regard to case, but column names and the word AND must be written
// exactly, with no spaces around the equals sign or at the end. Values match as a whole, so 1 does
// not find 10.
INSTANTIATE_TEST_SUITE_P(
    Filters, DalQuery,
    ::testing::Values(
        QueryCase{"LETTER='A' AND CATEGORY='UPPER'", "A", {0, 1, 2}},
        QueryCase{"LETTER='A' AND CATEGORY='LOWER'", "a", {0, 1}},  // the capital names the small letter
        QueryCase{"LETTER='I' AND CATEGORY='LOWER'", "i", {0, 1}},
        QueryCase{"LETTER='L' AND CATEGORY='LOWER'", "l", {0}},
        QueryCase{"LETTER='1' AND CATEGORY='NUMBERS'", "1", {0, 1}},  // not the rows of 10
        QueryCase{"LETTER='10' AND CATEGORY='NUMBERS'", "10", {0, 1, 2}},
        QueryCase{"CATEGORY='lower' AND LETTER='z'", "z", {0, 1, 2}},  // any order, any case
        QueryCase{"LETTER='Q' AND CATEGORY='UPPER' AND STROKE_NUMBER='1'", "Q", {1}},
        QueryCase{"LETTER='A' AND CATEGORY='OTHER'", "", {}},
        QueryCase{"LETTER='AB' AND CATEGORY='UPPER'", "", {}},
        QueryCase{"LETTER='' AND CATEGORY='UPPER'", "", {}},
        // Outside the filter shape: no rows, never a crash.
        QueryCase{"", "", {}},
        QueryCase{"LETTER=A AND CATEGORY='UPPER'", "", {}},
        QueryCase{"LETTER='A' and CATEGORY='UPPER'", "", {}},
        QueryCase{"LETTER='A' OR CATEGORY='UPPER'", "", {}},
        QueryCase{"LETTER = 'A'", "", {}},
        QueryCase{"LETTER='A", "", {}},
        QueryCase{"LETTER='A' AND ", "", {}},
        QueryCase{"LETTER='A' AND CATEGORY='UPPER' ", "", {}},
        QueryCase{"letter='A'", "", {}},          // column names are exact
        QueryCase{"COLOUR='A'", "", {}},          // no such column
        QueryCase{"POSITIONS='A'", "", {}}),     // no text form
    [](const ::testing::TestParamInfo<QueryCase>& param) {
        // The index keeps names unique, since replacing punctuation could make two filters look
        // alike. The empty filter, for example, is case 11 and becomes "11_".
        std::string name = std::to_string(param.index) + "_";
        // The cast matters because isalnum is undefined for negative char values.
        for (char ch : std::string(param.param.filter)) name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return name;
    });

class DalTest : public ::testing::Test {
protected:
    void SetUp() override { fillCatalogue(); }
};

TEST_F(DalTest, ResultsAreTheTableRowsThemselves) {
    DAL::Rows rows = DAL::getSortedResults("LETTER='A' AND CATEGORY='LOWER'");
    ASSERT_EQ(rows.size(), 2u);
    // Row 61 follows the 61 rows of the capitals, numbered 0 to 60.
    EXPECT_EQ(rows[0], &DataFeed::data_table.rows[61]);
    EXPECT_EQ(rows[1]->POSITIONS, &DataFeed::la);
    EXPECT_EQ(rows[1]->stroke().size(), 4u);  // a's stem
}

// Sorted by LETTER ignoring case; equal letters keep table order.
TEST_F(DalTest, SortIsByLetterAndStable) {
    std::vector<std::string> numbers = DAL::getData_ssr("CATEGORY='NUMBERS'");
    ASSERT_EQ(numbers.size(), 22u);
    // Letters sort as text, so the three rows of 10 come between the two of 1 and those of 2.
    std::vector<std::string> head(numbers.begin(), numbers.begin() + 7);
    EXPECT_EQ(head, (std::vector<std::string>{"1", "1", "10", "10", "10", "2", "2"}));
    EXPECT_EQ(numbers.back(), "9");

    // LETTER_INDEX is a number but can be filtered by its text. Index 0 exists in each category:
    // the table holds A, then a, then 1. Sorting moves 1 to the front, and A stays before a
    // because the two compare equal and keep their table order.
    DAL::Rows index0 = DAL::getSortedResults("LETTER_INDEX='0'");
    std::vector<std::string> letters;
    std::vector<int> strokes;
    for (const LetterRow* row : index0) {
        letters.push_back(row->LETTER);
        strokes.push_back(row->STROKE_NUMBER);
    }
    EXPECT_EQ(letters, (std::vector<std::string>{"1", "1", "A", "A", "A", "a", "a"}));
    EXPECT_EQ(strokes, (std::vector<int>{0, 1, 0, 1, 2, 0, 1}));
}

TEST_F(DalTest, FixedRandomRowsReturnsAllMatchesInTableOrderWhenAskedForEnough) {
    engine::Random random(7);
    EXPECT_TRUE(DAL::getFixedRandomRows("CATEGORY='NUMBERS'", 0, random).empty());
    EXPECT_TRUE(DAL::getFixedRandomRows("CATEGORY='NUMBERS'", -3, random).empty());
    EXPECT_TRUE(DAL::getFixedRandomRows("CATEGORY='OTHER'", 5, random).empty());
    // 22 is the exact number of matches and 100 is beyond it; both return the rows unshuffled,
    // starting at table row 114, the first of the numbers.
    for (int asked : {22, 100}) {
        DAL::Rows rows = DAL::getFixedRandomRows("CATEGORY='NUMBERS'", asked, random);
        ASSERT_EQ(rows.size(), 22u);
        for (std::size_t k = 0; k < rows.size(); ++k) EXPECT_EQ(rows[k], &DataFeed::data_table.rows[114 + k]);
    }
}

TEST_F(DalTest, FixedRandomRowsDrawsDistinctRowsFromAShrinkingList) {
    const char* filter = "CATEGORY='UPPER'";
    DAL::Rows pool = DAL::select(DataFeed::data_table, filter);
    // Two generators with the same seed produce the same sequence, so the loop below can predict
    // the draws. This holds only while the query makes exactly one range call per draw.
    engine::Random random(42), replay(42);
    DAL::Rows drawn = DAL::getFixedRandomRows(filter, 10, random);

    // Each draw picks an index over the rows still left, in the order drawn.
    DAL::Rows expected;
    for (int n = 0; n < 10; ++n) {
        // The upper bound is exclusive and follows the shrinking pool: the first draw picks from 0
        // to 60, the tenth from 0 to 51.
        auto i = static_cast<std::size_t>(replay.range(0, static_cast<int>(pool.size())));
        expected.push_back(pool[i]);
        // Erasing keeps the order of the remaining rows; swapping with the last element instead
        // would change which row a later index means.
        pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(i));
    }
    EXPECT_EQ(drawn, expected);
    EXPECT_EQ(std::set<const LetterRow*>(drawn.begin(), drawn.end()).size(), 10u);
}

TEST_F(DalTest, SingleDataRowPicksAmongTheMatches) {
    engine::Random random(3);
    EXPECT_EQ(DAL::getSingleDataRow("LETTER='A' AND CATEGORY='OTHER'", random), nullptr);
    std::set<const LetterRow*> seen;
    // With three rows, 60 draws miss one of them with a chance of about one in ten billion, and
    // the fixed seed makes the outcome the same on each run.
    for (int n = 0; n < 60; ++n) {
        const LetterRow* row = DAL::getSingleDataRow("LETTER='A' AND CATEGORY='UPPER'", random);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->LETTER, "A");
        seen.insert(row);
    }
    EXPECT_EQ(seen.size(), 3u);  // every stroke row of A comes up
}

// The filter as the tracing scene builds it from the catalogue's own names.
TEST_F(DalTest, TheTracingFilterFindsEveryCharacter) {
    for (Category category : kCategories) {
        for (int i = 0; i < characterCount(category); ++i) {
            auto index = static_cast<std::size_t>(i);
            // Small letters are asked for by their capital too, so LETTERS serves both letter
            // categories.
            std::string character(category == Category::NUMBERS ? DataFeed::NUMBERS[index] : DataFeed::LETTERS[index]);
            // For i = 0 in LOWER this gives LETTER='A' AND CATEGORY='LOWER'.
            std::string filter = std::string(DataFeed::Attributes[0]) + "='" + character + "' AND " +
                                 std::string(DataFeed::Attributes[6]) + "='" + std::string(categoryName(category)) + "'";
            DAL::Rows rows = DAL::getSortedResults(filter);
            // One row per stroke is expected; a mismatch stops the test before the loop indexes
            // the rows.
            ASSERT_EQ(rows.size(), letterStrokes(category, i).size()) << filter;
            for (std::size_t k = 0; k < rows.size(); ++k) {
                EXPECT_EQ(rows[k]->STROKE_NUMBER, static_cast<int>(k)) << filter;
                EXPECT_EQ(rows[k]->POSITIONS, &letterStrokes(category, i)) << filter;
            }
        }
    }
}

}  // namespace
