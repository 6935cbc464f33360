/*
 * Reads the tab-separated asset index and registers what it lists. Text is cut into lines, each
 * line is checked column by column, and the good ones become entries while problems become
 * warnings; this stage changes no shared state. Loading then logs the warnings and sends pictures
 * and clips to the asset store, and fonts and data files to a list private to this code. That list
 * is searched by kind and name and grows with each index loaded.
 */
#include "engine/core/asset_index.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "engine/core/assets.h"
#include "engine/core/failure.h"
#include "engine/core/text_file.h"

namespace engine {
namespace {

// Built on first use, so it exists whenever a caller first asks for it.
std::vector<IndexedFile>& files() {
    static std::vector<IndexedFile> list;
    return list;
}

// Keeps empty fields, so n tabs always give n + 1 fields: "a", tab, tab, "b" yields "a", "" and
// "b". The column count in parse relies on this.
std::vector<std::string> splitTabs(const std::string& line) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos) return fields;
        start = tab + 1;
    }
}

// The largest texture side common graphics hardware takes; no picture of ours comes near.
constexpr long kMaxPictureSide = 16384;
constexpr std::size_t kMaxIndexBytes = 16u << 20;  // some 900 lines today take 51 KB

// The whole field must be used up: for "256px" strtol stops at the "p", end falls short of the
// string's end and the field is refused. errno is cleared first because strtol sets it on overflow
// but never resets it.
bool parseCount(const std::string& s, int& out) {
    if (s.empty()) return false;
    errno = 0;
    char* end = nullptr;
    const long v = std::strtol(s.c_str(), &end, 10);
    if (errno != 0 || end != s.c_str() + s.size() || v < 0 || v > kMaxPictureSide) return false;
    out = static_cast<int>(v);
    return true;
}

bool parseSeconds(const std::string& s, float& out) {
    if (s.empty()) return false;
    errno = 0;
    char* end = nullptr;
    const double v = std::strtod(s.c_str(), &end);
    // strtod also accepts "inf" and "nan", which isfinite turns away.
    if (errno != 0 || end != s.c_str() + s.size() || !std::isfinite(v) || v < 0) return false;
    out = static_cast<float>(v);
    return true;
}

// Only the last extension goes: "sounds/a.b.wav" gives "a.b". A leading dot is part of the name,
// so ".hidden" stays whole.
std::string stem(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::size_t dot = file.rfind('.');
    return dot == std::string::npos || dot == 0 ? file : file.substr(0, dot);
}

// "pictures/phonics/apple.png" below "pictures/" -> "phonics/apple"; "" if not below it.
std::string keyBelow(const std::string& path, std::string_view folder) {
    if (path.size() <= folder.size() || path.compare(0, folder.size(), folder) != 0) return {};
    std::string rest = path.substr(folder.size());
    const std::size_t slash = rest.rfind('/');
    const std::size_t dot = rest.rfind('.');
    // A dot counts as an extension only after the last slash and not directly behind it. In
    // "v1.2/apple" the dot is at 2 and the slash at 4, so nothing is cut.
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash + 1)) rest.erase(dot);
    return rest;
}

struct Line {
    std::string kind, path, name;
    int width = 0, height = 0;
    float seconds = 0;
};

// Empty when the line is good, else what is wrong with it.
std::string parse(const std::string& text, Line& out) {
    const std::vector<std::string> f = splitTabs(text);
    if (f.size() != 6) return "expected 6 tab-separated columns, found " + std::to_string(f.size());
    out.kind = f[0];
    out.path = f[1];
    out.name = f[2];
    if (out.kind != "picture" && out.kind != "sound" && out.kind != "music" && out.kind != "font" && out.kind != "data")
        return "unknown kind '" + out.kind + "'";
    // The cast matters where char is signed: bytes of 0x80 and above, as in UTF-8 names, would
    // otherwise be negative and pass for control characters.
    const bool control = std::any_of(out.path.begin(), out.path.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; });
    // The test for ".." is on plain text, so a file name such as "a..b.png" is refused too.
    if (out.path.empty() || out.path.front() == '/' || out.path.find("..") != std::string::npos || control)
        return "path '" + out.path + "' is not a path inside the assets folder";
    if (!parseCount(f[3], out.width) || !parseCount(f[4], out.height)) return "width and height must be whole pixels, at most " + std::to_string(kMaxPictureSide);
    if (!parseSeconds(f[5], out.seconds)) return "seconds must be a number of 0 or more";
    return {};
}

}  // namespace

AssetIndexParse parseAssetIndex(std::string_view text, const std::string& file) {
    AssetIndexParse out;
    auto bad = [&](int lineNo, const std::string& why) {
        out.warnings.push_back(file + ":" + std::to_string(lineNo) + ": " + why + "; line skipped");
    };
    int lineNo = 0;
    while (!text.empty()) {
        const std::size_t newline = text.find('\n');
        std::string line(text.substr(0, newline));
        text = newline == std::string_view::npos ? std::string_view{} : text.substr(newline + 1);
        // Counted before blank and comment lines are skipped, so warnings give the line's real
        // position in the file.
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line.front() == '#') continue;
        Line l;
        if (std::string why = parse(line, l); !why.empty()) {
            bad(lineNo, why);
            continue;
        }
        const std::string name = stem(l.path);
        // A wrong name costs a warning but not the entry, unlike the other problems, which drop
        // the line.
        if (l.name != name) {
            out.warnings.push_back(file + ":" + std::to_string(lineNo) + ": name '" + l.name +
                                   "' is not the file's name '" + name + "'; the file's name is used");
        }
        AssetIndexEntry entry{l.kind, l.path, name, {}, l.width, l.height, l.seconds};
        if (l.kind == "picture" || l.kind == "sound" || l.kind == "music") {
            const std::string below = l.kind == "picture" ? "pictures/" : l.kind == "sound" ? "sounds/" : "music/";
            entry.key = keyBelow(l.path, below);
            if (entry.key.empty()) {
                bad(lineNo, std::string("a ") + l.kind + " must lie below " + below);
                continue;
            }
        }
        out.entries.push_back(std::move(entry));
    }
    return out;
}

bool loadAssetIndex(const std::string& assetDir) {
    const std::string file = assetDir + "/index.tsv";
    // Read whole in one go: a stream copy of it costs a browser start-up tens of milliseconds.
    std::string text;
    int error = 0;
    // Only this failure loads nothing; bad lines found later leave the good ones in place.
    if (const ReadResult read = readSmallFile(file, kMaxIndexBytes, text, error); read != ReadResult::Ok) {
        logWarning(file + ": cannot read the asset index (" + describe(read, kMaxIndexBytes, error) +
                   "); no pictures or sounds are known");
        return false;
    }
    const AssetIndexParse parsed = parseAssetIndex(text, file);
    for (const std::string& warning : parsed.warnings) logWarning(warning);
    for (const AssetIndexEntry& e : parsed.entries) {
        // The braces fill the fields in declaration order, so reordering Sprite or AudioClip would
        // misplace values here. Scale and pivot keep their defaults.
        if (e.kind == "picture") assets().addSprite({e.name, e.key, e.path, e.width, e.height});
        else if (e.kind == "sound" || e.kind == "music") assets().addClip({e.name, e.key, e.path, e.seconds});
        else if (!indexedFile(e.kind, e.name)) files().push_back({e.kind, e.name, e.path});
    }
    // False also after a mere name mismatch, although that entry was loaded.
    return parsed.warnings.empty();
}

const std::vector<IndexedFile>& indexedFiles() { return files(); }

// A linear search returning the first match; the loader asks it before adding, so the first file
// of a given kind and name wins. The pointer refers into a vector, so it holds only until a later
// load adds another file.
const IndexedFile* indexedFile(std::string_view kind, std::string_view name) {
    for (const IndexedFile& f : files())
        if (f.kind == kind && f.name == name) return &f;
    return nullptr;
}

}  // namespace engine
