/*
 * Looks pictures and sounds up by key in the engine's asset index and ends in engine::fail when a
 * key is unknown, so callers get a reference and need no null check. The word list is read from
 * the stored asset directory, which must therefore be set before phonicEntries is first called.
 */
#include "scenekit/content.h"

#include "engine/core/failure.h"
#include "engine/core/text_file.h"

namespace scenekit {
namespace {
std::string& directory() {
    static std::string dir;
    return dir;
}
}  // namespace

const engine::Sprite& picture(std::string_view key) {
    const engine::Sprite* s = engine::assets().sprite(key);
    // engine::fail must not return here, since the next line dereferences the pointer.
    if (!s) engine::fail("missing asset: pictures/" + std::string(key) + ".png");
    return *s;
}

const engine::AudioClip& sound(std::string_view key) {
    const engine::AudioClip* c = engine::assets().clip(key);
    if (!c) engine::fail("missing asset: sounds/" + std::string(key));
    return *c;
}

const std::string& assetDirectory() { return directory(); }
void setAssetDirectory(std::string d) { directory() = std::move(d); }

const std::vector<PhonicEntry>& phonicEntries() {
    // Filled on the first call and then kept, so a later setAssetDirectory does not change the
    // list.
    static const std::vector<PhonicEntry> entries = [] {
        std::vector<PhonicEntry> out;
        std::string text;
        int readError = 0;
        if (engine::readSmallFile(assetDirectory() + "/data/phonics.tsv", 1u << 20, text, readError) != engine::ReadResult::Ok)
            engine::fail("missing asset: data/phonics.tsv");
        std::string error;
        if (!parsePhonicList(text, out, error)) engine::fail("data/phonics.tsv: " + error);
        return out;
    }();
    return entries;
}

}  // namespace scenekit
