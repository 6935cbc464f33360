/*
 * Compares the frame about to be drawn with the one on screen, item by item at the same index, and
 * puts the shown item back where its vertices have drifted by less than a pixel. The comparison is
 * against what is shown, so small steps add up: shown at 10.0, a vertex at 10.6 is held, and at
 * 11.1 it is let go.
 */
#include "engine/platform/sdl/sub_pixel_hold.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/sdl/frame_damage.h"

namespace engine {

bool movesUnderAPixel(const DrawItem& shown, const DrawItem& now, const View& view, int width, int height) {
    if (now.kind == DrawItem::Kind::Text || now.kind != shown.kind || now.space != shown.space ||
        now.object != shown.object || now.sprite != shown.sprite || now.vertices.size() != shown.vertices.size() ||
        now.runs != shown.runs || now.boxMin != shown.boxMin || now.boxMax != shown.boxMax ||
        now.fontSize != shown.fontSize || now.outlineWidth != shown.outlineWidth || now.align != shown.align ||
        now.valign != shown.valign)
        return false;
    const ToPixels toPixels(view, now.space == DrawSpace::World, width, height);
    bool moved = false;
    for (std::size_t k = 0; k < now.vertices.size(); ++k) {
        const DrawVertex& a = shown.vertices[k];
        const DrawVertex& b = now.vertices[k];
        if (a.color != b.color || a.uv != b.uv) return false;
        if (a.position == b.position) continue;
        const PixelPoint pa = toPixels(a.position), pb = toPixels(b.position);
        // Written so that a NaN or an infinity is never "under a pixel".
        if (!(std::fabs(pa.x - pb.x) < kHoldUnderPixels && std::fabs(pa.y - pb.y) < kHoldUnderPixels)) return false;
        moved = true;
    }
    // An item with no vertex moved gives false too: it already equals the shown one, so there is
    // nothing to hold.
    return moved;
}

std::size_t holdSubPixelMotion(const DrawList& shown, const DrawList& frame, int width, int height, DrawList& out) {
    if (shown.view != frame.view) return kNoneHeld;
    const std::size_t n = std::min(shown.items.size(), frame.items.size());
    auto held = [&](std::size_t k) { return movesUnderAPixel(shown.items[k], frame.items[k], frame.view, width, height); };
    std::size_t first = 0;
    while (first < n && !held(first)) ++first;
    if (first == n) return kNoneHeld;
    out = frame;
    // Items before the first held one need no second test, and that one has already passed it.
    for (std::size_t k = first; k < n; ++k)
        if (k == first || held(k)) out.items[k] = shown.items[k];
    return first;
}

}  // namespace engine
