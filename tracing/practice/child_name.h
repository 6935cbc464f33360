// A child's name, as a grown-up types it or a file brings it: outside input, checked the
// same way wherever it comes from. A name is kept trimmed, with single spaces between its
// words, at most kMaxNameLetters letters, made only of what the game's face draws (Latin
// letters with their accents, digits, space, hyphen, apostrophes, full stop); never a
// control character. An empty name is shown as "Child N".
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tracing::practice {

constexpr std::size_t kMaxNameLetters = 20;

bool canBeInName(char32_t c);

struct NameCheck {
    std::string name;     // the name as kept (trimmed, single spaces); empty when refused
    std::string problem;  // why it is refused ("is longer than 20 letters"); empty when fine
    bool ok() const { return problem.empty(); }
};
NameCheck checkName(std::string_view raw);

// What the game shows for child `index` (0-based): the name, or "Child N".
std::string shownName(std::string_view name, int index);

}  // namespace tracing::practice
