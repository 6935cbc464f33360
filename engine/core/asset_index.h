// The asset index: one line per picture, sound, music track and font under the assets
// folder, so a platform knows sizes and clip lengths without decoding a file.
//
//   # kind<TAB>path<TAB>name<TAB>width<TAB>height<TAB>seconds
//   picture<TAB>pictures/phonics/apple.png<TAB>apple<TAB>256<TAB>256<TAB>0
//
// Pictures become sprites keyed by their path below pictures/ without extension
// ("phonics/apple"); sounds and music become clips keyed by their path below sounds/ or
// music/; every name is the file stem. Fonts and data files (kinds "font", "data") are
// listed apart, by kind and name: the store holds only pictures and clips.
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

// Reads <assetDir>/index.tsv into assets(). A missing index or a bad line gives a
// warning naming the file and line; every good line is still loaded; false if any was bad.
bool loadAssetIndex(const std::string& assetDir);

const std::vector<IndexedFile>& indexedFiles();  // of every index loaded so far
const IndexedFile* indexedFile(std::string_view kind, std::string_view name);

}  // namespace engine
