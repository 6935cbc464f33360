#include "tracing/practice/child_name.h"

#include "engine/core/utf8.h"
#include "tracing/practice/progress.h"

namespace tracing::practice {

// Every letter a name may hold takes at most three bytes of UTF-8.
static_assert(kMaxNameLetters * 3 <= kMaxNameBytes);

bool canBeInName(char32_t c) {
    if ((c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z') || (c >= U'0' && c <= U'9')) return true;
    if (c == U' ' || c == U'-' || c == U'\'' || c == U'.' || c == U'\u2019') return true;
    // Latin-1's letters (not its multiplication and division signs) and Latin Extended-A
    // (not the long-deprecated n with an apostrophe, which the face does not draw).
    return c >= 0xc0 && c <= 0x17f && c != 0xd7 && c != 0xf7 && c != 0x149;
}

NameCheck checkName(std::string_view raw) {
    std::u32string letters;
    if (!engine::decodeUtf8(raw, letters)) return {"", "is not text (UTF-8)"};
    std::u32string kept;
    for (char32_t c : letters) {
        if (c < 0x20 || (c >= 0x7f && c <= 0x9f)) return {"", "holds a control character"};
        if (!canBeInName(c)) return {"", "holds a character the game cannot show"};
        if (c == U' ' && (kept.empty() || kept.back() == U' ')) continue;  // leading or repeated spaces
        kept.push_back(c);
    }
    if (!kept.empty() && kept.back() == U' ') kept.pop_back();
    if (kept.size() > kMaxNameLetters) return {"", "is longer than " + std::to_string(kMaxNameLetters) + " letters"};
    NameCheck check;
    for (char32_t c : kept) engine::appendUtf8(check.name, c);
    return check;
}

std::string shownName(std::string_view name, int index) {
    return name.empty() ? "Child " + std::to_string(index + 1) : std::string(name);
}

}  // namespace tracing::practice
