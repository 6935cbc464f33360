/*
 * Answers what a filter asks of the table: whether a column exists, matched with exact case, and
 * what a row holds there as text.
 */
#include "catalogue/letter_table.h"

#include <algorithm>

std::optional<std::string> LetterRow::text(std::string_view column) const {
    if (column == "LETTER") return LETTER;
    if (column == "LETTER_INDEX") return std::to_string(LETTER_INDEX);
    if (column == "STROKE_NUMBER") return std::to_string(STROKE_NUMBER);
    if (column == "CATEGORY") return CATEGORY;
    return std::nullopt;  // strokes and pictures have no text form
}

bool LetterTable::hasColumn(std::string_view name) const {
    return std::find(columns.begin(), columns.end(), name) != columns.end();
}
