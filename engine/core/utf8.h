// UTF-8 as outside input arrives in it: strict decoding (no overlong forms, no
// surrogates, nothing above U+10FFFF, no cut-off sequence) and encoding back.
#pragma once

#include <string>
#include <string_view>

namespace engine {

bool decodeUtf8(std::string_view text, std::u32string& out);  // false on any malformed byte
void appendUtf8(std::string& out, char32_t c);                 // c must be a valid scalar value

}  // namespace engine
