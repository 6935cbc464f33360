// The name page: whose name, the name so far in its box, a hint, then the keys A to Z in
// rows (nine a row on a screen on its side, seven upright) and a row of Space, Delete,
// Cancel and Done. Keys are as big as the width allows, up to 64 canvas units, and never
// under a grown-up's 44 pixels.
#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "grownups/name_entry.h"
#include "grownups/scenes/parts.h"
#include "scenekit/building_blocks.h"
#include "scenekit/content.h"

namespace grownups {

using namespace scenekit;

namespace {

const engine::Color kInk{0.15f, 0.15f, 0.3f, 1};
constexpr float kLargestKey = 64, kGap = 6, kMargin = 12;

struct KeyRow {
    std::vector<engine::ObjectHandle> keys;
    std::vector<float> widths;  // in keys: a letter 1
};

// Lays `row` out centred at height `y`; `key` is a letter key's side.
void placeRow(const std::vector<engine::ObjectHandle>& keys, const std::vector<float>& widths, float y, float key) {
    float total = -kGap;
    for (float w : widths) total += w * key + (w - 1) * kGap + kGap;
    float x = -total / 2;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const float w = widths[i] * key + (widths[i] - 1) * kGap;
        place(keys[i], {{0.5f, 0.5f}, {x + w / 2, y}, {w, key}});
        x += w + kGap;
    }
}

}  // namespace

NamePageParts buildNamePage(engine::World& world, engine::GameObject& canvas, engine::GameObject& cornerObject,
                            engine::Handle<engine::AudioSource> click, engine::ObjectHandle keepPage,
                            engine::ObjectHandle tabs) {
    auto& page = makeElement(world, "NamePage", canvas, {0.5f, 0.5f}, {0, 0}, {2000, 2000});
    auto& entry = page.AddComponent<NameEntry>();
    const auto handle = entry.handleAs<NameEntry>();
    entry.corner = cornerObject.handle();
    entry.keepPage = keepPage;
    entry.tabs = tabs;

    auto& heading = makeLabel(world, "NameHeading", page, "", 18, {0.5f, 0.5f}, {0, 155}, {440, 30});
    heading.color = kInk;
    auto& box = makeImage(world, "NameBox", page, picture("buttons/panel"), {0.5f, 0.5f}, {0, 112}, {420, 50});
    box.preserveAspect = false;
    auto& field = makeLabel(world, "NameField", box.gameObject(), "", 26, {0.5f, 0.5f}, {0, 0}, {400, 44});
    field.color = kInk;
    auto& hint = makeLabel(world, "NameHint", page, "", 14, {0.5f, 0.5f}, {0, 72}, {440, 26});
    hint.color = kInk;
    entry.heading = heading.gameObject().handle();
    entry.field = field.gameObject().handle();
    entry.hint = hint.gameObject().handle();

    std::vector<engine::ObjectHandle> letters;
    for (int k = 0; k < 26; ++k) {
        const std::string letter(1, static_cast<char>('A' + k));
        auto& key = wordButton(world, "Key_" + letter, page, letter, {0.5f, 0.5f}, {0, 0}, {kLargestKey, kLargestKey},
                               click, 24);
        key.onClick.add(handle, &NameEntry::Letter, k);
        letters.push_back(key.gameObject().handle());
    }
    std::vector<engine::ObjectHandle> words;
    auto word = [&](const char* name, const char* caption, void (NameEntry::*method)()) {
        auto& key = wordButton(world, name, page, caption, {0.5f, 0.5f}, {0, 0}, {kLargestKey * 2, kLargestKey}, click, 18);
        key.onClick.add(handle, method);
        words.push_back(key.gameObject().handle());
    };
    word("Key_Space", "Space", &NameEntry::Space);
    word("Key_Delete", "Delete", &NameEntry::Delete);
    word("Key_Cancel", "Cancel", &NameEntry::Cancel);
    word("Key_Done", "Done", &NameEntry::Done);
    page.SetActive(false);

    const engine::ObjectHandle canvasHandle = canvas.handle();
    const engine::ObjectHandle nameBox = box.gameObject().handle();
    auto arrange = [canvasHandle, letters, words, nameBox, heading = entry.heading, hint = entry.hint](
                       const WindowShape& shape) {
        const engine::GameObject* c = canvasHandle.get();
        const auto* canvasPart = c ? c->GetComponent<engine::Canvas>() : nullptr;
        if (!canvasPart) return;
        const engine::Vec2 size = canvasPart->size();
        const float unit = canvasPart->pixelsPerUnit();
        const bool upright = shape.upright();
        const int columns = upright ? 7 : 9;
        float key = std::min(kLargestKey, (size.x - 2 * kMargin + kGap) / static_cast<float>(columns) - kGap);
        key = tappable({key, key}, WindowShape::kGrownUpTap, unit).x;
        const float pitch = key + kGap;
        // Upright, the keys sit lower, nearer the thumbs; the name stays above them.
        const float firstRow = upright ? -20.0f : 32.0f;
        place(heading, {{0.5f, 0.5f}, {0, firstRow + key / 2 + 98}, {std::min(440.0f, size.x - 2 * kMargin), 30}});
        place(nameBox, {{0.5f, 0.5f}, {0, firstRow + key / 2 + 55}, {std::min(420.0f, size.x - 2 * kMargin), 50}});
        place(hint, {{0.5f, 0.5f}, {0, firstRow + key / 2 + 17}, {std::min(440.0f, size.x - 2 * kMargin), 26}});
        const std::size_t perRow = static_cast<std::size_t>(columns);
        std::size_t row = 0;
        for (std::size_t first = 0; first < letters.size(); first += perRow, ++row) {
            const std::size_t end = std::min(letters.size(), first + perRow);
            const std::vector<engine::ObjectHandle> keys(letters.begin() + static_cast<long>(first),
                                                         letters.begin() + static_cast<long>(end));
            placeRow(keys, std::vector<float>(keys.size(), 1.0f), firstRow - pitch * static_cast<float>(row), key);
        }
        // Space, Delete, Cancel, Done: together as wide as a full row of letters.
        const float rest = (static_cast<float>(columns) - (upright ? 2.0f : 3.0f)) / 3.0f;
        placeRow(words, {upright ? 2.0f : 3.0f, rest, rest, rest}, firstRow - pitch * static_cast<float>(row), key);
    };
    return {page.handle(), arrange};
}

}  // namespace grownups
