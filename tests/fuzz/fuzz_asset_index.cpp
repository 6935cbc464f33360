// The asset index: any text gives good entries and warnings, never a crash; every entry
// kept is a path inside the assets folder, of a known kind, with sane sizes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/asset_index.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const engine::AssetIndexParse parsed = engine::parseAssetIndex(text, "index.tsv");
    for (const engine::AssetIndexEntry& e : parsed.entries) {
        if (e.path.empty() || e.path.front() == '/' || e.path.find("..") != std::string::npos) std::abort();
        if (e.path.find('\0') != std::string::npos || e.path.find('\n') != std::string::npos) std::abort();
        if (e.width < 0 || e.height < 0 || e.width > 16384 || e.height > 16384 || !(e.seconds >= 0)) std::abort();
        const bool media = e.kind == "picture" || e.kind == "sound" || e.kind == "music";
        if (!media && e.kind != "font" && e.kind != "data") std::abort();
        if (media && e.key.empty()) std::abort();
    }
    for (const std::string& w : parsed.warnings)
        if (w.rfind("index.tsv:", 0) != 0) std::abort();
    return 0;
}
