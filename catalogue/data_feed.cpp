/*
 * Defines the shared catalogue lists and turns them, with the constant stroke geometry, into table
 * rows. Each of the three filling calls walks its characters by index and passes them through an
 * Add_Main variant to addRows(), which writes one row per stroke. The picture lists are read at
 * that moment, so they must hold the right category before each call. Nothing checks for repeats:
 * calling a step twice adds its rows twice.
 */
#include "catalogue/data_feed.h"

#include <cctype>

// Declaration order is initialisation order within this file: the lists, the category,
// then the empty table. The geometry is constant-initialised in stroke_geometry.cpp.
DataFeed::SpriteList DataFeed::initialLetterSpritesList;
DataFeed::SpriteList DataFeed::finalLetterSpritesList;
std::vector<PhonicArray> DataFeed::PhonicSprites;
DataFeed::ClipList DataFeed::alphabetCllipsMale;
DataFeed::ClipList DataFeed::alphabetCllipsFemale;
DataFeed::ClipList DataFeed::numbersCllipsMale;
DataFeed::ClipList DataFeed::numbersCllipsFemale;
DataFeed::ClipList DataFeed::appreciations;
DataFeed::ClipList DataFeed::gameCompletion;
DataFeed::ClipList DataFeed::NameAudios;
DataFeed::ClipList DataFeed::SoundAudios;
std::string DataFeed::letterCategory = "UPPER";
LetterTable DataFeed::data_table;

namespace {

// A short list is a content fault: the row gets no picture rather than reading past the end.
template <class T>
T entry(const std::vector<T>& list, std::int32_t index) {
    auto i = static_cast<std::size_t>(index);
    // The sign is tested separately because a negative index has already become a huge unsigned
    // one. T{} is a null pointer for sprites and an empty shared pointer for phonics.
    return index >= 0 && i < list.size() ? list[i] : T{};
}

// A character with three strokes gets three rows, numbered 0 to 2, that differ only in
// STROKE_NUMBER. One with no strokes would get no row and could not be found by a filter.
void addRows(const std::string& letter, std::int32_t index, const LetterStrokes& positions,
             const std::string& category, const PhonicArray& phonics) {
    for (std::size_t s = 0; s < positions.size(); ++s) {
        LetterRow& row = DataFeed::data_table.addRow();
        row.LETTER = letter;
        row.LETTER_INDEX = index;
        row.STROKE_NUMBER = static_cast<std::int32_t>(s);
        // Stores the address, not a copy, so the strokes must outlive the table.
        row.POSITIONS = &positions;
        row.INITIAL_IMAGE = entry(DataFeed::initialLetterSpritesList, index);
        row.FINAL_IMAGE = entry(DataFeed::finalLetterSpritesList, index);
        row.CATEGORY = category;
        row.PHONICS = phonics;
    }
}

}  // namespace

void DataFeed::DataGen() {
    // The only place columns are added. Until it has run, every filter fails the column check and
    // matches nothing.
    for (std::string_view name : Attributes) data_table.addColumn(std::string(name));
    for (std::int32_t i = 0; i < 26; ++i) {
        Add_Main(std::string(LETTERS[static_cast<std::size_t>(i)]), i,
                 *LETTERS_POSITION_VALUES[static_cast<std::size_t>(i)], "UPPER", PhonicSprites);
    }
}

void DataFeed::AddLowerCaseeLetters() {
    for (std::int32_t i = 0; i < 26; ++i) {
        std::string letter(LETTERS[static_cast<std::size_t>(i)]);
        // The small letters are derived from the capitals, so "A" at index 0 becomes "a" at index
        // 0 and both find the same phonic pictures.
        for (char& c : letter) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        Add_Main(letter, i, *LOWERCASE_POSITION_VALUES[static_cast<std::size_t>(i)], "LOWER",
                 PhonicSprites);
    }
}

void DataFeed::AddNumbers() {
    for (std::int32_t i = 0; i < 10; ++i) {
        // The index is one less than the number shown: "10" has LETTER_INDEX 9.
        Add_Main_Numbers(std::string(NUMBERS[static_cast<std::size_t>(i)]), i,
                         *NUMBERS_POSITION_VALUES[static_cast<std::size_t>(i)], "NUMBERS");
    }
}

void DataFeed::Add_Main(const std::string& letter, std::int32_t index,
                        const LetterStrokes& positionsArrays, const std::string& category,
                        const std::vector<PhonicArray>& phonicImages) {
    // A missing phonic entry becomes null here, which looks the same as a number's row.
    addRows(letter, index, positionsArrays, category, entry(phonicImages, index));
}

void DataFeed::Add_Main_Numbers(const std::string& letter, std::int32_t index,
                                const LetterStrokes& positionsArrays, const std::string& category) {
    addRows(letter, index, positionsArrays, category, nullptr);
}
