// The asset index: one line per picture, sound, music track and font under the assets
// folder, so a platform knows sizes and clip lengths without decoding a file.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct IndexedFile {
    std::string kind;  // "font" or "data"
    std::string name;  // file stem: "Andika-Bold"
    std::string file;  // path below the assets folder
};

struct AssetIndexEntry {
    std::string kind;  // "picture", "sound", "music", "font", "data"
    std::string path;  // below the assets folder
    std::string name;  // the file stem
    std::string key;   // pictures, sounds, music: the path below their folder, no extension
    int width = 0, height = 0;
    float seconds = 0;
};
struct AssetIndexParse {
    std::vector<AssetIndexEntry> entries;  // the good lines, in order
    std::vector<std::string> warnings;     // "FILE:LINE: what is wrong; ..." for each bad one
};
// The index's text; `file` names it in the warnings. Touches no global state. A line:
//   # kind<TAB>path<TAB>name<TAB>width<TAB>height<TAB>seconds
//   picture<TAB>pictures/phonics/apple.png<TAB>apple<TAB>256<TAB>256<TAB>0
AssetIndexParse parseAssetIndex(std::string_view text, const std::string& file);

// Reads <assetDir>/index.tsv into assets(). A missing index or a bad line gives a
// warning naming the file and line; every good line is still loaded; false if any was bad.
// Pictures become sprites keyed by their path below pictures/ without extension
// ("phonics/apple"); sounds and music become clips keyed by their path below sounds/ or
// music/; every name is the file stem. Fonts and data files (kinds "font", "data") are
// listed apart, by kind and name (indexedFile): the store holds only pictures and clips.
bool loadAssetIndex(const std::string& assetDir);

const std::vector<IndexedFile>& indexedFiles();  // of every index loaded so far
const IndexedFile* indexedFile(std::string_view kind, std::string_view name);

}  // namespace engine
