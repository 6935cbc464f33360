/*
 * Turns a picture's name into the texts shown with it. The name label builds on the display name,
 * so the five special spellings reach it too; the letter label reads the raw name.
 */
#include "catalogue/phonic_names.h"

#include <cctype>

namespace {
// The cast matters because std::toupper is undefined for negative char values.
char upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }
char lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }
}  // namespace

std::string phonicDisplayName(std::string_view pictureName) {
    if (pictureName == "eggplant") return "Egg plant";
    if (pictureName == "icecream") return "Ice cream";
    if (pictureName == "kiwifruit") return "Kiwi fruit";
    if (pictureName == "xmastree") return "Xmas tree";
    if (pictureName == "xrayfish") return "X ray fish";
    std::string name(pictureName);
    if (!name.empty()) name[0] = upper(name[0]);
    return name;
}

std::string phonicLetterLabel(std::string_view pictureName) {
    if (pictureName.empty()) return {};
    return {upper(pictureName[0]), lower(pictureName[0])};
}

std::string phonicNameLabel(std::string_view pictureName) {
    const std::string name = phonicDisplayName(pictureName);
    if (name.empty()) return name;
    const char initial = name[0];
    std::string out;
    for (char c : name) {
        // Case counts here: "Egg plant" gets one red letter, its capital E.
        if (c == initial) out += std::string("<color=#ff0000ff>") + c + "</color>";
        else out += c;
    }
    return out;
}
