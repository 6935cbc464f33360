// The game's content as the scene builders reach it: pictures and sounds by key, the
// folder the asset index came from, and the phonics word list read from it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/assets.h"
#include "scenekit/phonic_list.h"

namespace scenekit {

// Content by key (the path below assets/pictures or assets/sounds without extension).
// A missing one is a content error: it fails with a message naming the file.
const engine::Sprite& picture(std::string_view key);
const engine::AudioClip& sound(std::string_view key);

const std::string& assetDirectory();  // where the asset index was loaded from
void setAssetDirectory(std::string directory);

const std::vector<PhonicEntry>& phonicEntries();  // assets/data/phonics.tsv, in its order

}  // namespace scenekit
