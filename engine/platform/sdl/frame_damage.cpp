/*
 * Finds which parts of the screen differ between the frame last shown and a new one, so that only
 * those need painting. begin() takes the new frame and returns true when the two cannot be
 * compared; otherwise compare() matches the item lists and marks tiles, and rects() joins the
 * marked tiles into a few rectangles. Either compare() or measureAll() must fill bounds_ before
 * end() keeps them with the frame for the next comparison. DamageHistory remembers the tiles of
 * recent frames, for a target that is several frames behind.
 */
#include "engine/platform/sdl/frame_damage.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr int kBoundsMargin = 2;        // pixels around a shape's corners: edges and filtering
constexpr std::size_t kLookAhead = 16;  // items searched for where two frames differ
constexpr std::size_t kChunk = 6;       // vertices whose bounds mark damage together (two triangles)

}  // namespace

// Rounds outwards and adds the margin: 10.3 to 12.6 becomes 8 to 15. Ends in reverse order mean
// that no vertex was seen and give an empty box.
PixelRect coveredPixels(float x0, float y0, float x1, float y1) {
    if (x1 < x0) return {};
    auto lo = [](float v) { return static_cast<int>(std::max(std::floor(v), -1e9f)) - kBoundsMargin; };
    auto hi = [](float v) { return static_cast<int>(std::min(std::ceil(v), 1e9f)) + kBoundsMargin; };
    return {lo(x0), lo(y0), hi(x1), hi(y1)};
}

PixelRect triangleBounds(const DrawItem& item, const View& view, int width, int height) {
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    const ToPixels toPixels(view, item.space == DrawSpace::World, width, height);
    for (const DrawVertex& v : item.vertices) {
        const PixelPoint p = toPixels(v.position);
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    return coveredPixels(x0, y0, x1, y1);
}

bool FrameDamage::begin(const DrawList& frame, int width, int height) {
    // Only the address is kept, so the frame must stay alive and unchanged until end().
    frame_ = &frame;
    // The largest value sets no limit on sameAtBottom() until a smaller index is stored.
    movingFrom_ = static_cast<std::size_t>(-1);
    width_ = width;
    height_ = height;
    bounds_.assign(frame.items.size(), PixelRect{});
    return forgotten_ || frame.view != shown_.view || width != shownWidth_ || height != shownHeight_;
}

void FrameDamage::end() {
    shown_ = *frame_;
    shownBounds_.swap(bounds_);
    shownWidth_ = width_;
    shownHeight_ = height_;
    forgotten_ = false;
    frame_ = nullptr;
}

PixelRect FrameDamage::boundsOf(const DrawItem& item) const {
    if (item.kind == DrawItem::Kind::Text) return textBounds_(item, height_);
    return triangleBounds(item, frame_->view, width_, height_);
}

void FrameDamage::measureAll() {
    for (std::size_t k = 0; k < frame_->items.size(); ++k) bounds_[k] = boundsOf(frame_->items[k]);
}

// Counts the leading items equal in both frames, stopping at movingFrom_ even if later ones match
// too.
std::size_t FrameDamage::sameAtBottom() const {
    const std::vector<DrawItem>& now = frame_->items;
    const std::vector<DrawItem>& was = shown_.items;
    std::size_t same = 0;
    while (same < now.size() && same < was.size() && same < movingFrom_ && now[same] == was[same]) ++same;
    return same;
}

// A common subsequence of the two lists, found in order with a short look-ahead where they
// differ. What is not in it marks damage.
void FrameDamage::compare() {
    // Rounded up so that a partly filled tile at the edge counts: with tiles of 10 pixels, a width
    // of 25 gives 34 / 10 = 3.
    tilesX_ = (width_ + kTile - 1) / kTile;
    tilesY_ = (height_ + kTile - 1) / kTile;
    tiles_.assign(static_cast<std::size_t>(tilesX_) * static_cast<std::size_t>(tilesY_), 0);
    const std::vector<DrawItem>& was = shown_.items;
    const std::vector<DrawItem>& now = frame_->items;
    std::size_t i = 0, j = 0;
    auto gone = [&](std::size_t k) { markChanged(was[k], shownBounds_[k]); };
    auto came = [&](std::size_t k) {
        bounds_[k] = boundsOf(now[k]);
        markChanged(now[k], bounds_[k]);
    };
    while (i < was.size() && j < now.size()) {
        if (was[i] == now[j]) {
            // Equal items under the same view and size cover the same pixels, so the old bounds
            // are reused without measuring.
            bounds_[j] = shownBounds_[i];
            ++i, ++j;
            continue;
        }
        // Looks for the nearest place where the lists meet again. From A B C to A X B C, B differs
        // from X but is found one further on in the new list, so only X is marked.
        std::size_t skipWas = 0, skipNow = 0;
        for (std::size_t a = 1; a <= kLookAhead && i + a < was.size() && !skipWas; ++a)
            if (was[i + a] == now[j]) skipWas = a;
        for (std::size_t b = 1; b <= kLookAhead && j + b < now.size() && !skipNow; ++b)
            if (now[j + b] == was[i]) skipNow = b;
        // The shorter skip wins, and a tie drops old items first. From A B to B A, A is marked as
        // gone and later as come, so a mere change of order is painted again too.
        if (skipWas && (!skipNow || skipWas <= skipNow)) {
            for (std::size_t k = 0; k < skipWas; ++k) gone(i + k);
            i += skipWas;
        } else if (skipNow) {
            for (std::size_t k = 0; k < skipNow; ++k) came(j + k);
            j += skipNow;
        } else {
            // No match within reach: the pair is taken as replaced. A match farther off is missed,
            // which only costs extra painting.
            gone(i++);
            came(j++);
        }
    }
    while (i < was.size()) gone(i++);
    while (j < now.size()) came(j++);
}

// An item that came or went: the tiles under it are painted again. Triangles are taken
// two at a time, so scattered particles or a thin curve mark the tiles they cover, not
// the box around all of them. A gone item is mapped with the new view: compare() runs only
// when the view is the same.
void FrameDamage::markChanged(const DrawItem& item, const PixelRect& box) {
    auto mark = [&](PixelRect b) {
        // Clipping first keeps the tile indices inside the grid. The right and bottom ends are
        // exclusive, hence the - 1 below: with tiles of 10, a box ending at 20 stops in tile 1.
        b.x0 = std::max(b.x0, 0), b.y0 = std::max(b.y0, 0);
        b.x1 = std::min(b.x1, width_), b.y1 = std::min(b.y1, height_);
        if (b.empty()) return;
        for (int ty = b.y0 / kTile; ty <= (b.y1 - 1) / kTile; ++ty)
            for (int tx = b.x0 / kTile; tx <= (b.x1 - 1) / kTile; ++tx) tiles_[static_cast<std::size_t>(ty * tilesX_ + tx)] = 1;
    };
    if (item.kind == DrawItem::Kind::Text || item.vertices.size() <= kChunk) {
        mark(box);
        return;
    }
    const ToPixels toPixels(frame_->view, item.space == DrawSpace::World, width_, height_);
    for (std::size_t start = 0; start < item.vertices.size(); start += kChunk) {
        float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
        // The last group may be short: 15 vertices are taken as 6, 6 and 3.
        for (std::size_t k = start; k < std::min(start + kChunk, item.vertices.size()); ++k) {
            const PixelPoint p = toPixels(item.vertices[k].position);
            x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
        }
        // Far-off coordinates are pulled in so that the casts to int cannot overflow; clipping in
        // mark() removes the rest.
        x0 = std::clamp(x0, -1e6f, 1e6f), x1 = std::clamp(x1, -1e6f, 1e6f);
        y0 = std::clamp(y0, -1e6f, 1e6f), y1 = std::clamp(y1, -1e6f, 1e6f);
        mark({static_cast<int>(std::floor(x0)) - kBoundsMargin, static_cast<int>(std::floor(y0)) - kBoundsMargin,
              static_cast<int>(std::ceil(x1)) + kBoundsMargin, static_cast<int>(std::ceil(y1)) + kBoundsMargin});
    }
}

std::vector<PixelRect> FrameDamage::rects() const {
    // Each round covers the tiles with cells twice as wide and high, until the rectangles are few
    // enough. It ends at the latest with a single cell, which gives at most one rectangle.
    for (int group = 1;; group *= 2) {
        const int gx = (tilesX_ + group - 1) / group, gy = (tilesY_ + group - 1) / group;
        auto damaged = [&](int cx, int cy) {
            for (int ty = cy * group; ty < std::min((cy + 1) * group, tilesY_); ++ty)
                for (int tx = cx * group; tx < std::min((cx + 1) * group, tilesX_); ++tx)
                    if (tiles_[static_cast<std::size_t>(ty * tilesX_ + tx)]) return true;
            return false;
        };
        std::vector<PixelRect> rects;  // in cells until the end
        std::vector<std::size_t> open, stillOpen;
        for (int cy = 0; cy < gy; ++cy) {
            stillOpen.clear();
            for (int cx = 0; cx < gx;) {
                if (!damaged(cx, cy)) {
                    ++cx;
                    continue;
                }
                int end = cx;
                while (end < gx && damaged(end, cy)) ++end;
                bool joined = false;
                // A run grows a rectangle from the row above only if both ends agree. Cells 1 and
                // 2 damaged in rows 0 and 1 give {1, 0, 3, 2}; cell 1 alone in row 2 starts a new
                // one.
                for (std::size_t k : open)
                    if (rects[k].x0 == cx && rects[k].x1 == end) {
                        rects[k].y1 = cy + 1;
                        stillOpen.push_back(k);
                        joined = true;
                        break;
                    }
                if (!joined) {
                    stillOpen.push_back(rects.size());
                    rects.push_back({cx, cy, end, cy + 1});
                }
                cx = end;
            }
            // Only rectangles that reached this row stay open, so none can grow across an
            // undamaged gap.
            open.swap(stillOpen);
        }
        if (rects.size() > kMaxRects && gx * gy > 1) continue;
        const int cell = kTile * group;
        for (PixelRect& r : rects)
            r = {r.x0 * cell, r.y0 * cell, std::min(r.x1 * cell, width_), std::min(r.y1 * cell, height_)};
        return rects;
    }
}

// Counts a pixel once for each rectangle holding it; those from rects() do not overlap, so their
// sum is the true area.
long long FrameDamage::area(const std::vector<PixelRect>& rects) {
    long long sum = 0;
    for (const PixelRect& r : rects) sum += static_cast<long long>(r.x1 - r.x0) * (r.y1 - r.y0);
    return sum;
}

void DamageHistory::add(const std::vector<unsigned char>& tiles, bool whole) {
    count_ = std::min(count_ + 1, kFrames);
    // Shifts from the oldest end so that each entry is moved on before it is overwritten. The
    // newest is at 0, and a full history loses its oldest.
    for (int k = count_ - 1; k > 0; --k) frames_[static_cast<std::size_t>(k)] = std::move(frames_[static_cast<std::size_t>(k - 1)]);
    frames_[0].whole = whole;
    if (whole) frames_[0].tiles.clear();
    else frames_[0].tiles = tiles;
}

// Merges the newest age - 1 entries into tiles: age 1 adds nothing, age 3 adds two. It fails if
// the history is too short, or an entry was a whole repaint or had another tile count; tiles may
// then already be partly merged.
bool DamageHistory::addSince(int age, std::vector<unsigned char>& tiles) const {
    if (age < 1 || age - 1 > count_) return false;
    for (int k = 0; k < age - 1; ++k) {
        const Frame& f = frames_[static_cast<std::size_t>(k)];
        if (f.whole || f.tiles.size() != tiles.size()) return false;
        for (std::size_t t = 0; t < tiles.size(); ++t) tiles[t] |= f.tiles[t];
    }
    return true;
}

}  // namespace engine
