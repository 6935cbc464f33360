// The phonics word list: any text gives entries (at least four for every letter) or one
// error naming its line or the letter that is short.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "scenekit/phonic_list.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<scenekit::PhonicEntry> entries;
    std::string error;
    if (!scenekit::parsePhonicList(text, entries, error)) {
        if (!entries.empty() || (error.rfind("line ", 0) != 0 && error.rfind("letter ", 0) != 0)) std::abort();
        for (char c : error)
            if (static_cast<unsigned char>(c) < 0x20) std::abort();
        return 0;
    }
    int count[26] = {};
    for (const scenekit::PhonicEntry& e : entries) {
        if (e.letter < 'A' || e.letter > 'Z' || e.picture.empty()) std::abort();
        ++count[e.letter - 'A'];
        // The name becomes part of an asset path: never a way out of its folder.
        if (e.picture.find('/') != std::string::npos || e.picture.find('.') != std::string::npos) std::abort();
    }
    for (int n : count)
        if (n < scenekit::kPicturesPerLetter) std::abort();
    return 0;
}
