#include "app/phonic_names.h"

#include <cctype>

namespace {

char upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }
char lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

// Names that read better split into words.
struct FixedName {
    std::string_view picture, display;
};
constexpr FixedName kFixedNames[] = {
    {"eggplant", "Egg plant"},   {"icecream", "Ice cream"}, {"kiwifruit", "Kiwi fruit"},
    {"xmastree", "Xmas tree"},   {"xrayfish", "X ray fish"},
};

}  // namespace

std::string PhonicDisplayName(std::string_view pictureName) {
    for (const FixedName& f : kFixedNames)
        if (f.picture == pictureName) return std::string(f.display);
    std::string name(pictureName);
    if (!name.empty()) name[0] = upper(name[0]);
    return name;
}

std::string PhonicLetterText(std::string_view pictureName) {
    if (pictureName.empty()) return {};
    return {upper(pictureName[0]), lower(pictureName[0])};
}

std::string PhonicNameText(std::string_view pictureName) {
    const std::string display = PhonicDisplayName(pictureName);
    if (display.empty()) return display;
    // Every occurrence of the initial, exactly as it is written: with lower-case picture
    // names only the leading capital turns red.
    const char initial = display[0];
    std::string out;
    for (char c : display) {
        if (c == initial) {
            out += "<color=#ff0000ff>";
            out += c;
            out += "</color>";
        } else {
            out += c;
        }
    }
    return out;
}
