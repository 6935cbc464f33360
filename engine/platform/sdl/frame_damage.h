// Which pixels a frame changes against the one drawn before it, as data: the items of two
// draw lists matched in order, the tiles under what came, went or moved, those tiles as a
// few rectangles, and the tiles of the frames before for an older back buffer. No SDL and
// no GL here: the presenters paint what this says.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <vector>

#include "engine/render/draw_list.h"

namespace engine {

// ---- Pixels ----

struct PixelRect {  // y down, half-open; empty when x1 <= x0 or y1 <= y0
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    bool meets(const PixelRect& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
    long long area() const { return empty() ? 0 : static_cast<long long>(x1 - x0) * (y1 - y0); }
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

struct PixelPoint {
    float x = 0, y = 0;
};

// World units to pixels: the view is 2*halfHeight units high whatever the window's shape,
// centred on the camera; the width follows the aspect ratio. Screen space is pixels with
// y up. Pixels count y down.
struct ToPixels {
    ToPixels(const View& v, bool worldSpace, int width, int height)
        : view(v), world(worldSpace), w(static_cast<float>(width)), h(static_cast<float>(height)),
          scale(v.halfHeight > 0 ? h / (2 * v.halfHeight) : 1) {}
    PixelPoint operator()(Vec2 p) const {
        if (world) return {(p.x - view.center.x) * scale + w / 2, h / 2 - (p.y - view.center.y) * scale};
        return {p.x, h - p.y};
    }
    const View& view;
    bool world;
    float w, h, scale;
};

// The whole pixels under a box of fractional pixels, with a margin for edges and
// filtering; empty when x1 < x0.
PixelRect coveredPixels(float x0, float y0, float x1, float y1);
// The pixels under a triangle item's vertices (text: see FrameDamage::TextBounds).
PixelRect triangleBounds(const DrawItem& item, const View& view, int width, int height);

// ---- One frame against the last ----

class FrameDamage {
public:
    static constexpr int kTile = 32;              // damage is counted in tiles of this many pixels
    static constexpr std::size_t kMaxRects = 24;  // clipped passes a frame at most
    // Where a text item's letters fall (only the backend's fonts can tell), outline included.
    using TextBounds = std::function<PixelRect(const DrawItem&, int height)>;

    explicit FrameDamage(TextBounds textBounds) : textBounds_(std::move(textBounds)) {}

    // `frame` is about to be drawn at width x height (kept until end()). True when nothing
    // of the last frame can be kept: the first frame, after forget(), another view or size.
    bool begin(const DrawList& frame, int width, int height);
    // Matches the frame's items with the last frame's (in order, with a short look-ahead
    // where they differ) and marks the tiles under every item that is not in both. Each
    // item gets its bounds; those it shares with the last frame keep theirs.
    void compare();
    // Every item's bounds, nothing compared (a frame drawn whole).
    void measureAll();
    // The frame drawn becomes the one the next is compared with.
    void end();
    // The next frame cannot be compared (the pixels kept are gone).
    void forget() { forgotten_ = true; }

    const std::vector<unsigned char>& tiles() const { return tiles_; }  // one flag per tile, rows of tilesX()
    std::vector<unsigned char>& tiles() { return tiles_; }
    int tilesX() const { return tilesX_; }
    // The damaged tiles as at most kMaxRects rectangles in pixels (cut to the frame): runs
    // along each row joined with the same run below; too many, and tiles are taken two by
    // two, then four by four...
    std::vector<PixelRect> rects() const;
    static long long area(const std::vector<PixelRect>& rects);

    const PixelRect& bounds(std::size_t item) const { return bounds_[item]; }
    // How many items at the bottom of the frame are the last frame's, unchanged.
    std::size_t sameAtBottom() const;
    // The items from `item` on may be only held where they are shown (sub_pixel_hold.h):
    // moving, if not drawn so, they do not count as staying in sameAtBottom(). Until the
    // next begin().
    void movingFrom(std::size_t item) { movingFrom_ = item; }

    const DrawList& shown() const { return shown_; }  // the last frame drawn
    int shownHeight() const { return shownHeight_; }

private:
    PixelRect boundsOf(const DrawItem& item) const;
    void markChanged(const DrawItem& item, const PixelRect& box);

    TextBounds textBounds_;
    const DrawList* frame_ = nullptr;  // between begin() and end()
    std::size_t movingFrom_ = static_cast<std::size_t>(-1);
    int width_ = 0, height_ = 0;
    DrawList shown_;
    std::vector<PixelRect> shownBounds_;  // the last frame's items
    std::vector<PixelRect> bounds_;       // the frame being drawn
    int shownWidth_ = 0, shownHeight_ = 0;
    bool forgotten_ = true;
    int tilesX_ = 0, tilesY_ = 0;
    std::vector<unsigned char> tiles_;
};

// ---- The frames before ----

// The tiles the last few frames painted, to bring an older back buffer up to the newest
// frame.
class DamageHistory {
public:
    static constexpr int kFrames = 4;  // a back buffer older than this is painted whole
    // A frame drawn over the one before, which painted these tiles (one flag per tile);
    // `whole`: all of them (the tiles are not looked at).
    void add(const std::vector<unsigned char>& tiles, bool whole);
    void clear() { count_ = 0; }
    // Marks in `tiles` (the newest frame's own damage) the tiles the `age - 1` frames before
    // it painted, so that a back buffer holding the frame drawn `age` frames ago is brought
    // up to date. False when that cannot be told (age 0, older than what is kept, a frame
    // drawn whole or of another tile count among them): paint the whole frame.
    bool addSince(int age, std::vector<unsigned char>& tiles) const;

private:
    struct Frame {
        std::vector<unsigned char> tiles;
        bool whole = false;
    };
    std::array<Frame, kFrames> frames_;  // the newest first
    int count_ = 0;
};

}  // namespace engine
