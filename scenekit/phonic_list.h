// The phonics word list (assets/data/phonics.tsv): one picture a line, `LETTER<TAB>PICTURE`,
// LETTER a capital A-Z, PICTURE the name of a picture below pictures/phonics/ (letters,
// digits, '_' and '-'); '#' starts a comment line; "\r\n" endings are accepted.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace scenekit {

struct PhonicEntry {
    char letter;          // 'A'..'Z'
    std::string picture;  // "eggplant"
};

constexpr int kPicturesPerLetter = 4;  // the pictures around a letter

// The entries in file order; false with `error` ("line N: ...") at the first bad line, or
// ("letter Q has 2 pictures ...") where a letter has fewer than kPicturesPerLetter.
bool parsePhonicList(std::string_view text, std::vector<PhonicEntry>& out, std::string& error);

}  // namespace scenekit
