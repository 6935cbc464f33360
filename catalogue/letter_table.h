// The letter table: one row per stroke of every character, in the order they were added.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/strokes.h"
#include "engine/core/assets.h"

using SpriteArray = std::vector<const engine::Sprite*>;
using PhonicArray = std::shared_ptr<const SpriteArray>;  // shared by a capital and its small letter

// Fields in column order; the names are the column names.
struct LetterRow {
    std::string LETTER;                              // "A".."Z", "a".."z", "1".."10"
    std::int32_t LETTER_INDEX = 0;                   // 0..25 or 0..9
    std::int32_t STROKE_NUMBER = 0;                  // this row's stroke, from 0
    const LetterStrokes* POSITIONS = nullptr;        // the whole character, shared by its rows
    const engine::Sprite* INITIAL_IMAGE = nullptr;   // outline picture
    const engine::Sprite* FINAL_IMAGE = nullptr;     // coloured picture
    std::string CATEGORY;                            // "UPPER", "LOWER" or "NUMBERS"
    PhonicArray PHONICS;                             // null: no value (the rows of numbers)

    Stroke stroke() const { return (*POSITIONS)[static_cast<std::size_t>(STROKE_NUMBER)]; }
    // The value of a column as text, for filters; nullopt for a column without a text form.
    std::optional<std::string> text(std::string_view column) const;
};

struct LetterTable {
    std::vector<std::string> columns;  // names, in creation order
    std::deque<LetterRow> rows;        // a deque: rows keep their address as the table grows

    void addColumn(std::string name) { columns.push_back(std::move(name)); }
    bool hasColumn(std::string_view name) const;
    LetterRow& addRow() { return rows.emplace_back(); }
};
