/*
 * Maps a category and a letter index to a name, a count or stroke data, reading DataFeed's
 * constant arrays and not the letter table, so it works before the table is filled. Indexes are
 * not checked: callers keep them from 0 to characterCount() - 1.
 */
#include "catalogue/characters.h"

#include "catalogue/data_feed.h"

std::string_view categoryName(Category category) {
    switch (category) {
        case Category::UPPER: return "UPPER";
        case Category::LOWER: return "LOWER";
        case Category::NUMBERS: return "NUMBERS";
    }
    // Reached only by a value outside the enumeration.
    return "";
}

int characterCount(Category category) { return category == Category::NUMBERS ? 10 : 26; }

std::string characterName(Category category, int index) {
    auto i = static_cast<std::size_t>(index);
    switch (category) {
        case Category::UPPER: return std::string(DataFeed::LETTERS[i]);
        // Counts on from 'a', so index 2 gives "c".
        case Category::LOWER: return std::string(1, static_cast<char>('a' + index));
        case Category::NUMBERS: return std::string(DataFeed::NUMBERS[i]);
    }
    return "";
}

const LetterStrokes& letterStrokes(Category category, int index) {
    auto i = static_cast<std::size_t>(index);
    switch (category) {
        case Category::UPPER: return *DataFeed::LETTERS_POSITION_VALUES[i];
        case Category::LOWER: return *DataFeed::LOWERCASE_POSITION_VALUES[i];
        case Category::NUMBERS: return *DataFeed::NUMBERS_POSITION_VALUES[i];
    }
    // A reference needs a real object, so the fallback is A.
    return DataFeed::A;
}
