/*
 * Parses a filter into terms and scans the whole letter table for rows that meet all of them. The
 * sorted and random queries all start from select() on the shared DataFeed table, then order the
 * matches or draw from them. Results point into that table, so they stay usable only while its
 * rows exist. A filter that can't be used gives an empty result, the same as one that matches
 * nothing.
 */
#include "catalogue/dal.h"

#include <algorithm>
#include <cctype>

#include "catalogue/data_feed.h"

namespace {

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // The cast matters because tolower() is undefined for negative values, which a plain char
        // can hold.
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

bool lessIgnoringCase(const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
    });
}

// Lower-case letters and digits end a column name, so "letter='A'" fails to parse.
bool isColumnChar(char c) { return std::isupper(static_cast<unsigned char>(c)) || c == '_'; }

}  // namespace

// Reads terms left to right, so a value may itself contain " AND ".
std::optional<std::vector<DAL::Term>> DAL::parseFilter(std::string_view text) {
    constexpr std::string_view kAnd = " AND ";
    std::vector<Term> terms;
    std::size_t at = 0;
    while (true) {
        std::size_t nameEnd = at;
        while (nameEnd < text.size() && isColumnChar(text[nameEnd])) ++nameEnd;
        // Also rejects empty text and a trailing " AND ", since both leave no name to read here.
        if (nameEnd == at || text.substr(nameEnd, 2) != "='") return std::nullopt;
        std::size_t valueStart = nameEnd + 2;
        // The value runs to the next quote, so it can be empty but can't contain a quote itself.
        std::size_t valueEnd = text.find('\'', valueStart);
        if (valueEnd == std::string_view::npos) return std::nullopt;
        terms.push_back({std::string(text.substr(at, nameEnd - at)),
                         std::string(text.substr(valueStart, valueEnd - valueStart))});
        at = valueEnd + 1;
        // Success is possible only right after a closing quote; anything left over has to be
        // another " AND " and term.
        if (at == text.size()) return terms;
        if (text.substr(at, kAnd.size()) != kAnd) return std::nullopt;
        at += kAnd.size();
    }
}

DAL::Rows DAL::select(const LetterTable& table, std::string_view whereClause) {
    Rows rows;
    auto terms = parseFilter(whereClause);
    if (!terms) return rows;
    for (const Term& term : *terms)
        if (!table.hasColumn(term.column)) return rows;
    for (const LetterRow& row : table.rows) {
        // A column without a text form yields no value, so a term on POSITIONS parses and passes
        // the column check but holds for no row.
        bool holds = std::all_of(terms->begin(), terms->end(), [&](const Term& term) {
            auto value = row.text(term.column);
            return value && equalsIgnoringCase(*value, term.value);
        });
        if (holds) rows.push_back(&row);
    }
    return rows;
}

DAL::Rows DAL::getSortedResults(std::string_view whereClause) {
    Rows rows = select(DataFeed::data_table, whereClause);
    // Compares as text, so "10" sorts between "1" and "2". Stability keeps the strokes of one
    // character in table order, and "A" and "a" count as equal.
    std::stable_sort(rows.begin(), rows.end(), [](const LetterRow* a, const LetterRow* b) {
        return lessIgnoringCase(a->LETTER, b->LETTER);
    });
    return rows;
}

std::vector<std::string> DAL::getData_ssr(std::string_view whereClause) {
    std::vector<std::string> letters;
    for (const LetterRow* row : getSortedResults(whereClause)) letters.push_back(row->LETTER);
    return letters;
}

DAL::Rows DAL::getFixedRandomRows(std::string_view whereClause, std::int32_t noOfRows) {
    return getFixedRandomRows(whereClause, noOfRows, engine::random());
}

DAL::Rows DAL::getFixedRandomRows(std::string_view whereClause, std::int32_t noOfRows,
                                  engine::Random& random) {
    Rows pool = select(DataFeed::data_table, whereClause);
    // Asking for at least as many rows as match returns them all in table order, without drawing.
    // The wider type keeps the comparison signed, so a negative count falls through to the loop
    // and gives an empty result.
    if (noOfRows >= static_cast<std::int64_t>(pool.size())) return pool;
    Rows drawn;
    for (std::int32_t n = 0; n < noOfRows; ++n) {
        // Relies on range() leaving out its upper bound, as the result is used directly as an
        // index.
        auto i = static_cast<std::size_t>(random.range(0, static_cast<int>(pool.size())));
        drawn.push_back(pool[i]);
        // Removing the drawn row prevents repeats. With 5 matches and 3 wanted, the draws are from
        // 5, 4 and 3 rows.
        pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(i));
    }
    return drawn;
}

const LetterRow* DAL::getSingleDataRow(std::string_view whereClause) {
    return getSingleDataRow(whereClause, engine::random());
}

const LetterRow* DAL::getSingleDataRow(std::string_view whereClause, engine::Random& random) {
    Rows rows = select(DataFeed::data_table, whereClause);
    // Returns before drawing, so a filter without a match uses no random number.
    if (rows.empty()) return nullptr;
    return rows[static_cast<std::size_t>(random.range(0, static_cast<int>(rows.size())))];
}
