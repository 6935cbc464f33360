/*
 * Turns the word list's text into entries in one pass over its lines, then counts the entries of
 * each letter. Both ways of failing set the error and empty the output, so a caller never sees
 * half a list.
 */
#include "scenekit/phonic_list.h"

#include "engine/core/text_file.h"

namespace scenekit {
namespace {

// Dots, slashes and spaces are refused, so an entry cannot carry a path or an extension.
bool isPictureName(std::string_view name) {
    if (name.empty() || name.size() > 64) return false;
    for (char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

}  // namespace

bool parsePhonicList(std::string_view text, std::vector<PhonicEntry>& out, std::string& error) {
    out.clear();
    int lineNumber = 0;
    while (!text.empty()) {
        const std::size_t newline = text.find('\n');
        std::string_view line = text.substr(0, newline);
        // A last line without a newline gives npos: the line is then the whole rest, and the
        // emptied text ends the loop.
        text = newline == std::string_view::npos ? std::string_view{} : text.substr(newline + 1);
        // Counted before blank and comment lines are skipped, so the number in an error matches
        // the file.
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line.front() == '#') continue;
        const std::size_t tab = line.find('\t');
        const std::string_view letter = line.substr(0, tab);
        // Without a tab the picture is empty, which isPictureName refuses; a second tab stays in
        // the name and is refused too.
        const std::string_view picture = tab == std::string_view::npos ? std::string_view{} : line.substr(tab + 1);
        if (letter.size() != 1 || letter[0] < 'A' || letter[0] > 'Z' || !isPictureName(picture)) {
            error = "line " + std::to_string(lineNumber) + ": expected LETTER<tab>PICTURE, found '" + engine::quotable(line, 60) + "'";
            out.clear();
            return false;
        }
        out.push_back({letter[0], std::string(picture)});
    }
    // Each letter shows four different pictures around it: fewer, and the game would show
    // one picture several times over (four apples), or none.
    int count[26] = {};
    // The checks above let only 'A' to 'Z' through, so the index stays within 0 to 25.
    for (const PhonicEntry& e : out) ++count[e.letter - 'A'];
    for (int i = 0; i < 26; ++i) {
        if (count[i] >= kPicturesPerLetter) continue;
        error = std::string("letter ") + static_cast<char>('A' + i) + " has " +
                (count[i] == 0 ? std::string("no pictures") : std::to_string(count[i]) + (count[i] == 1 ? " picture" : " pictures")) +
                " (" + std::to_string(kPicturesPerLetter) + " needed)";
        out.clear();
        return false;
    }
    return true;
}

}  // namespace scenekit
