// Queries over the letter table. A filter is one or more terms COLUMN='value' joined by
// " AND "; a term holds when the row's value, as text, equals the value ignoring case
// (LETTER='A' matches "a"; "1" never matches "10"). A filter of any other shape, or naming
// a column the table lacks, matches no row.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/letter_table.h"
#include "engine/core/random.h"

class DAL {
public:
    using Rows = std::vector<const LetterRow*>;  // references into the table, never copies

    static Rows getSortedResults(std::string_view whereClause);         // by LETTER, stable
    static std::vector<std::string> getData_ssr(std::string_view whereClause);  // their LETTERs
    static Rows getFixedRandomRows(std::string_view whereClause, std::int32_t noOfRows);
    static const LetterRow* getSingleDataRow(std::string_view whereClause);  // nullptr: no match

    // The same with an explicit random source (the ones above use the engine's).
    static Rows getFixedRandomRows(std::string_view whereClause, std::int32_t noOfRows,
                                   engine::Random& random);
    static const LetterRow* getSingleDataRow(std::string_view whereClause, engine::Random& random);

    // The evaluator, over any table.
    struct Term {
        std::string column;
        std::string value;
    };
    static std::optional<std::vector<Term>> parseFilter(std::string_view whereClause);
    static Rows select(const LetterTable& table, std::string_view whereClause);  // table order
};
