/*
 * Converts between UTF-8 bytes and code points, refusing malformed input when decoding but leaving
 * the encoder's argument unchecked.
 */
#include "engine/core/utf8.h"

namespace engine {

bool decodeUtf8(std::string_view text, std::u32string& out) {
    // After a false result, `out` still holds the characters decoded before the malformed one.
    out.clear();
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int extra = 0;
        char32_t c = 0, least = 0;
        if (lead < 0x80) c = lead;
        else if ((lead & 0xe0) == 0xc0) extra = 1, c = lead & 0x1fu, least = 0x80;
        else if ((lead & 0xf0) == 0xe0) extra = 2, c = lead & 0x0fu, least = 0x800;
        else if ((lead & 0xf8) == 0xf0) extra = 3, c = lead & 0x07u, least = 0x10000;
        else return false;
        // With 3 bytes, i = 1 and a lead wanting 2 more, 2 <= 2 refuses it before reading past the
        // end.
        if (text.size() - i <= static_cast<std::size_t>(extra)) return false;  // cut off
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((next & 0xc0) != 0x80) return false;
            c = (c << 6) | (next & 0x3fu);
        }
        // The bytes C0 80 decode to 0, below the least of 0x80 for two bytes, so they are refused.
        if (c < least || c > 0x10ffff || (c >= 0xd800 && c <= 0xdfff)) return false;
        out.push_back(c);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return true;
}

// U+20AC takes the three-byte branch and becomes E2 82 AC.
void appendUtf8(std::string& out, char32_t c) {
    auto put = [&](char32_t bits) { out.push_back(static_cast<char>(bits)); };
    if (c < 0x80) put(c);
    else if (c < 0x800) put(0xc0 | (c >> 6)), put(0x80 | (c & 0x3f));
    else if (c < 0x10000) put(0xe0 | (c >> 12)), put(0x80 | ((c >> 6) & 0x3f)), put(0x80 | (c & 0x3f));
    else put(0xf0 | (c >> 18)), put(0x80 | ((c >> 12) & 0x3f)), put(0x80 | ((c >> 6) & 0x3f)), put(0x80 | (c & 0x3f));
}

}  // namespace engine
