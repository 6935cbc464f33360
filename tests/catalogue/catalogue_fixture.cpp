/*
 * Builds the catalogue table from fake pictures in three passes: capitals, small letters, numbers.
 * Each pass loads the two sprite lists, lets DataFeed make its rows from them and empties the
 * lists again. Pictures are shared by name, so the lookup functions return the very pointers the
 * rows hold.
 */
#include "catalogue_fixture.h"

#include <deque>
#include <map>
#include <memory>

#include "catalogue/data_feed.h"

namespace {

std::deque<engine::Sprite>& pictures() {
    static std::deque<engine::Sprite> store;  // a deque keeps the addresses
    return store;
}

// Returns the same pointer for the same name, which lets tests compare a row's picture by address.
const engine::Sprite* picture(const std::string& name) {
    static std::map<std::string, const engine::Sprite*> byName;
    auto found = byName.find(name);
    if (found != byName.end()) return found->second;
    const engine::Sprite* made = &pictures().emplace_back(engine::Sprite{.name = name, .width = 8, .height = 8});
    byName.emplace(name, made);
    return made;
}

void loadCategory(Category category) {
    for (int i = 0; i < characterCount(category); ++i) {
        DataFeed::initialLetterSpritesList.push_back(outlinePicture(category, i));
        DataFeed::finalLetterSpritesList.push_back(colourPicture(category, i));
    }
}

// Rows look pictures up by letter index, so leftovers would give small a the picture of capital A.
// Only pointers are dropped; the pictures stay in the static store.
void emptyLists() {
    DataFeed::initialLetterSpritesList.clear();
    DataFeed::finalLetterSpritesList.clear();
}

}  // namespace

const engine::Sprite* outlinePicture(Category category, int index) {
    return picture(characterName(category, index) + "_outline");
}

const engine::Sprite* colourPicture(Category category, int index) {
    return picture(characterName(category, index) + "_colour");
}

void fillCatalogue() {
    // The table lives as long as the process, while fixtures call this before each test; a second
    // fill would double the rows.
    static bool filled = false;
    if (filled) return;
    filled = true;
    for (int i = 0; i < 26; ++i) {
        std::string letter = characterName(Category::UPPER, i);
        // Filled before the rows are made, because they take their PHONICS from here; small
        // letters reuse the capitals' entries.
        DataFeed::PhonicSprites.push_back(std::make_shared<const SpriteArray>(
            SpriteArray{picture(letter + "_thing1"), picture(letter + "_thing2")}));
    }
    loadCategory(Category::UPPER);
    DataFeed::DataGen();
    emptyLists();
    loadCategory(Category::LOWER);
    DataFeed::AddLowerCaseeLetters();
    emptyLists();
    loadCategory(Category::NUMBERS);
    DataFeed::AddNumbers();
    emptyLists();
}
