#include "engine/platform/sdl/item_painter.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "engine/platform/sdl/text_layout.h"

namespace engine {
namespace {

Uint8 toByte(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

SDL_FPoint toSdl(PixelPoint p) { return {p.x, p.y}; }

bool invisible(const DrawItem& item) {
    return std::all_of(item.vertices.begin(), item.vertices.end(), [](const DrawVertex& v) { return v.color.a <= 0; });
}

// How SDL's software renderer draws a textured quad of two triangles, corners 0 1 2 and
// 0 2 3 (appendQuad): where they make an upright rectangle of one colour it copies the
// picture (SDL_SW_RenderGeometryRaw, followed step by step), else it fills triangles.
// A Turned rectangle is one whose picture runs across the screen's axes (a quarter turn,
// maybe mirrored): SDL would copy it from its corners' coordinates unturned, so it is drawn
// as a turned copy instead (`turn`: the angle and flip for SDL_RenderCopyExF, `d` then the
// unturned destination centred on the quad).
enum class SdlQuad { Triangles, Copy, Turned, Other };  // Other: a mirrored copy, or laid out otherwise
struct QuarterTurn {
    double angle = 0;
    SDL_RendererFlip flip = SDL_FLIP_NONE;
};
SdlQuad sdlQuad(const SDL_Vertex* v, int texw, int texh, SDL_Rect& s, SDL_FRect& d, QuarterTurn* turn = nullptr) {
    auto same = [](const SDL_Vertex& a, const SDL_Vertex& b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    if (!same(v[3], v[0]) || !same(v[4], v[2]) || same(v[5], v[0]) || same(v[5], v[1]) || same(v[5], v[2]))
        return SdlQuad::Other;
    const int k[3] = {0, 2, 5}, prev[3] = {0, 1, 2};
    auto x = [&](int i) { return v[i].position.x; };
    auto y = [&](int i) { return v[i].position.y; };
    int A = 0, B = 0, C = 0, C2 = 0;
    if (x(k[0]) <= x(k[1]) && y(k[0]) <= y(k[1])) A = x(k[0]) <= x(k[2]) && y(k[0]) <= y(k[2]) ? k[0] : k[2];
    else A = x(k[1]) <= x(k[2]) && y(k[1]) <= y(k[2]) ? k[1] : k[2];
    if (x(k[0]) >= x(k[1]) && y(k[0]) >= y(k[1])) B = x(k[0]) >= x(k[2]) && y(k[0]) >= y(k[2]) ? k[0] : k[2];
    else B = x(k[1]) >= x(k[2]) && y(k[1]) >= y(k[2]) ? k[1] : k[2];
    C = k[0] != A && k[0] != B ? k[0] : k[1] != A && k[1] != B ? k[1] : k[2];
    C2 = prev[0] != A && prev[0] != B ? prev[0] : prev[1] != A && prev[1] != B ? prev[1] : prev[2];
    auto rectangle = [&](int c) { return (x(A) == x(c) && y(B) == y(c)) || (y(A) == y(c) && x(B) == x(c)); };
    auto colour = [&](int i) {
        Uint32 c = 0;
        std::memcpy(&c, &v[i].color, sizeof c);
        return c;
    };
    if (!rectangle(C) || !rectangle(C2) || colour(A) != colour(B) || colour(A) != colour(C) || colour(A) != colour(C2))
        return SdlQuad::Triangles;
    // Along the rectangle's top (or bottom) edge from A, u stays and v runs: a quarter turn.
    const int H = y(C) == y(A) ? C : C2, V = H == C ? C2 : C;
    const float du = v[H].tex_coord.x - v[A].tex_coord.x, dv = v[H].tex_coord.y - v[A].tex_coord.y;
    if (du == 0 && dv != 0 && x(H) != x(A) && y(V) != y(A)) {
        const float uAlongY = (v[V].tex_coord.x - v[A].tex_coord.x) * (y(V) - y(A));
        if (uAlongY == 0) return SdlQuad::Triangles;  // nothing of the picture's width: a fill
        // Turned 90° clockwise, the picture's v runs right to left; 270°, left to right. The
        // u of a plain turn then runs down (90°) or up (270°); against that it is mirrored.
        const bool ninety = dv * (x(H) - x(A)) < 0;
        const bool mirrored = ninety ? uAlongY < 0 : uAlongY > 0;
        float u0 = v[0].tex_coord.x, u1 = u0, v0 = v[0].tex_coord.y, v1 = v0;
        for (int i : {1, 2, 5}) {
            u0 = std::min(u0, v[i].tex_coord.x), u1 = std::max(u1, v[i].tex_coord.x);
            v0 = std::min(v0, v[i].tex_coord.y), v1 = std::max(v1, v[i].tex_coord.y);
        }
        s.x = static_cast<int>(u0 * static_cast<float>(texw));
        s.y = static_cast<int>(v0 * static_cast<float>(texh));
        s.w = static_cast<int>(u1 * static_cast<float>(texw) - static_cast<float>(s.x));
        s.h = static_cast<int>(v1 * static_cast<float>(texh) - static_cast<float>(s.y));
        if (s.w <= 0 || s.h <= 0) return SdlQuad::Triangles;
        const float w = x(B) - x(A), h = y(B) - y(A), cx = x(A) + w / 2, cy = y(A) + h / 2;
        d = {cx - h / 2, cy - w / 2, h, w};  // the picture's own width across the screen's y
        if (turn) *turn = {ninety ? 90.0 : 270.0, mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE};
        return SdlQuad::Turned;
    }
    s.x = static_cast<int>(v[A].tex_coord.x * static_cast<float>(texw));
    s.y = static_cast<int>(v[A].tex_coord.y * static_cast<float>(texh));
    s.w = static_cast<int>(v[B].tex_coord.x * static_cast<float>(texw) - static_cast<float>(s.x));
    s.h = static_cast<int>(v[B].tex_coord.y * static_cast<float>(texh) - static_cast<float>(s.y));
    d = {x(A), y(A), x(B) - x(A), y(B) - y(A)};
    if (s.w > 0 && s.h > 0) return SdlQuad::Copy;
    return s.w == 0 || s.h == 0 ? SdlQuad::Triangles : SdlQuad::Other;  // nothing of the picture: a fill
}

}  // namespace

SDL_Color toSdlColor(Color c) { return {toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a)}; }

// Pixels of a turned quad's bounds from which drawTurned lays it out itself (96 x 96: the
// sparkles of a traced letter stay SDL's; their shower costs more laid out one by one).
constexpr int kTurnedLayoutFrom = 96 * 96;

void ItemPainter::draw(const DrawItem& item, const View& view, int width, int height) {
    if (item.kind == DrawItem::Kind::Text) drawText(item, height);
    else drawTriangles(item, view, width, height);
}

PixelRect ItemPainter::textBounds(const DrawItem& item, int height) {
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    layOut(item, height, [&](const PlacedText&, const TextureCache::Text&, float ax, float ay, float bx, float by) {
        x0 = std::min(x0, ax), y0 = std::min(y0, ay), x1 = std::max(x1, bx), y1 = std::max(y1, by);
    });
    const float ring = item.outlineWidth > 0 ? item.outlineWidth : 0;
    return coveredPixels(x0 - ring, y0 - ring, x1 + ring, y1 + ring);
}

void ItemPainter::touch(const DrawList& frame, int height) {
    for (const DrawItem& item : frame.items) {
        if (item.kind == DrawItem::Kind::Text) {
            layOut(item, height, [](const PlacedText&, const TextureCache::Text&, float, float, float, float) {});
        } else if (item.sprite && !item.sprite->file.empty()) {
            cache_.touchPicture(item.sprite->key);
        }
    }
}

void ItemPainter::drawTriangles(const DrawItem& item, const View& view, int width, int height) {
    if (item.vertices.empty()) return;
    // Wholly transparent (a picture waiting to fade in): nothing shows, nothing is loaded.
    if (invisible(item)) return;
    SDL_Texture* tex = nullptr;
    if (item.sprite && !item.sprite->file.empty()) {
        tex = cache_.picture(*item.sprite);
        if (!tex) return;
    }
    const ToPixels toPixels(view, item.space == DrawSpace::World, width, height);
    scratch_.resize(item.vertices.size());
    for (std::size_t i = 0; i < item.vertices.size(); ++i) {
        const DrawVertex& v = item.vertices[i];
        SDL_Vertex& out = scratch_[i];
        out.position = toSdl(toPixels(v.position));
        out.color = toSdlColor(v.color);
        out.tex_coord = {v.uv.x, v.uv.y};
    }
    if (tex && item.kind == DrawItem::Kind::Quad && scratch_.size() == 6) {
        copyQuad(tex);
        return;
    }
    std::size_t count = scratch_.size() - scratch_.size() % 3;
    if (software_ && tex && count % 6 == 0) {
        // Quad by quad, the rectangles among them as the copies SDL would make, so that
        // they are cut right by a clip (copyRect); the same pixels as one call.
        int tw = 0, th = 0;
        SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
        for (std::size_t k = 0; k < count; k += 6) {
            SDL_Rect s{};
            SDL_FRect d{};
            QuarterTurn turn;
            const SdlQuad drawn = sdlQuad(&scratch_[k], tw, th, s, d, &turn);
            if (drawn == SdlQuad::Copy || drawn == SdlQuad::Turned) {
                SDL_SetTextureColorMod(tex, scratch_[k].color.r, scratch_[k].color.g, scratch_[k].color.b);
                SDL_SetTextureAlphaMod(tex, scratch_[k].color.a);
                if (drawn == SdlQuad::Copy) copyRect(tex, s, d);
                else SDL_RenderCopyExF(renderer_, tex, &s, &d, turn.angle, nullptr, turn.flip);
            } else if (drawn != SdlQuad::Triangles || !drawTurned(tex, item.sprite->key, &scratch_[k])) {
                SDL_RenderGeometry(renderer_, tex, &scratch_[k], 6, nullptr, 0);
            }
        }
        return;
    }
    SDL_RenderGeometry(renderer_, tex, scratch_.data(), static_cast<int>(count), nullptr, 0);
}

// A textured upright quad is copied as a rectangle: SDL's software renderer maps large,
// partly off-screen triangles wrongly, and a copy is cheaper anyway. Its corners 0 and 2
// are opposite (DrawItem::Kind::Quad).
void ItemPainter::copyQuad(SDL_Texture* tex) {
    const SDL_Vertex& a = scratch_[0];
    const SDL_Vertex& c = scratch_[2];
    int tw = 0, th = 0;
    if (SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th) != 0) return;
    float u0 = std::min(a.tex_coord.x, c.tex_coord.x), u1 = std::max(a.tex_coord.x, c.tex_coord.x);
    float v0 = std::min(a.tex_coord.y, c.tex_coord.y), v1 = std::max(a.tex_coord.y, c.tex_coord.y);
    SDL_Rect src{static_cast<int>(std::lround(u0 * static_cast<float>(tw))),
                 static_cast<int>(std::lround(v0 * static_cast<float>(th))),
                 static_cast<int>(std::lround((u1 - u0) * static_cast<float>(tw))),
                 static_cast<int>(std::lround((v1 - v0) * static_cast<float>(th)))};
    float x0 = std::min(a.position.x, c.position.x), x1 = std::max(a.position.x, c.position.x);
    float y0 = std::min(a.position.y, c.position.y), y1 = std::max(a.position.y, c.position.y);
    if (x1 - x0 < 0.5f || y1 - y0 < 0.5f) return;  // nothing to see
    SDL_FRect dst{x0, y0, x1 - x0, y1 - y0};
    // The picture is mirrored where its u (or v) runs against the screen's x (or y).
    bool flipX = (c.position.x - a.position.x) * (c.tex_coord.x - a.tex_coord.x) < 0;
    bool flipY = (c.position.y - a.position.y) * (c.tex_coord.y - a.tex_coord.y) < 0;
    int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    SDL_SetTextureColorMod(tex, a.color.r, a.color.g, a.color.b);
    SDL_SetTextureAlphaMod(tex, a.color.a);
    if (software_ && flip == 0) copyRect(tex, src, dst);  // what SDL_RenderCopyExF does unturned, and clipped right
    else SDL_RenderCopyExF(renderer_, tex, &src, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
}

template <typename Stamp>
void ItemPainter::layOut(const DrawItem& item, int height, Stamp&& stamp) {
    int size = std::max(1, static_cast<int>(std::lround(item.fontSize)));
    TTF_Font* f = cache_.font(size);
    if (!f) return;
    auto measure = [f](std::string_view s) {
        int w = 0;
        std::string line(s);
        if (line.empty() || TTF_SizeUTF8(f, line.c_str(), &w, nullptr) != 0) return 0.0f;
        return static_cast<float>(w);
    };
    float lineHeight = static_cast<float>(TTF_FontLineSkip(f));
    float boxTop = static_cast<float>(height) - item.boxMax.y;  // the box in SDL's y-down pixels
    for (const PlacedText& piece : layoutText(item, lineHeight, measure)) {
        if (piece.text.find_first_not_of(' ') == std::string::npos) continue;
        const TextureCache::Text* t = cache_.text(size, piece.text);
        if (!t) continue;
        float x0 = std::round(item.boxMin.x + piece.x), y0 = std::round(boxTop + piece.top);
        stamp(piece, *t, x0, y0, x0 + static_cast<float>(t->width), y0 + static_cast<float>(t->height));
    }
}

void ItemPainter::drawText(const DrawItem& item, int height) {
    layOut(item, height, [&](const PlacedText& piece, const TextureCache::Text& t, float x0, float y0, float x1, float y1) {
        auto stamp = [&](float dx, float dy, SDL_Color c) {
            if (software_) {  // the copy SDL's software renderer makes of this quad, clipped right
                SDL_SetTextureColorMod(t.texture, c.r, c.g, c.b);
                SDL_SetTextureAlphaMod(t.texture, c.a);
                const float left = x0 + dx, top = y0 + dy;
                copyRect(t.texture, {0, 0, t.width, t.height}, {left, top, (x1 + dx) - left, (y1 + dy) - top});
                return;
            }
            SDL_Vertex quad[6] = {{{x0 + dx, y0 + dy}, c, {0, 0}}, {{x1 + dx, y0 + dy}, c, {1, 0}},
                                  {{x1 + dx, y1 + dy}, c, {1, 1}}, {{x0 + dx, y0 + dy}, c, {0, 0}},
                                  {{x1 + dx, y1 + dy}, c, {1, 1}}, {{x0 + dx, y1 + dy}, c, {0, 1}}};
            SDL_RenderGeometry(renderer_, t.texture, quad, 6, nullptr, 0);
        };
        // An outline: the letters stamped in its colour all around, then the letters on top.
        if (piece.outline.a > 0 && item.outlineWidth > 0) {
            const float w = item.outlineWidth, d = w * 0.7071f;
            const float ring[8][2] = {{w, 0}, {-w, 0}, {0, w}, {0, -w}, {d, d}, {-d, d}, {d, -d}, {-d, -d}};
            for (const auto& o : ring) stamp(o[0], o[1], toSdlColor(piece.outline));
        }
        stamp(0, 0, toSdlColor(piece.color));
    });
}

// SDL's software renderer copies to whole pixels (truncated), and stretches a scaled copy
// into a picture of that size before blending it; under a clip it stretches only the part
// inside, mapped from a rounded source rectangle, and the pixels come out different. So
// under a clip a scaled copy is stretched whole here and copied unscaled: the same stretch
// and blend, cut exactly.
void ItemPainter::copyRect(SDL_Texture* tex, const SDL_Rect& src, const SDL_FRect& dst) {
    if (!clip_) {
        SDL_RenderCopyF(renderer_, tex, &src, &dst);
        return;
    }
    int tw = 0, th = 0;
    SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
    const SDL_Rect whole{0, 0, tw, th};
    SDL_Rect from{};
    if (!SDL_IntersectRect(&src, &whole, &from)) return;
    const SDL_Rect to{static_cast<int>(dst.x), static_cast<int>(dst.y), static_cast<int>(dst.w), static_cast<int>(dst.h)};
    if (to.w == from.w && to.h == from.h) {  // unscaled: SDL cuts it exactly
        SDL_RenderCopyF(renderer_, tex, &src, &dst);
        return;
    }
    if (to.w <= 0 || to.h <= 0) return;  // nothing to see
    SDL_Texture* pre = cache_.stretched(tex, from, to.w, to.h);
    if (!pre) {
        SDL_RenderCopyF(renderer_, tex, &src, &dst);
        return;
    }
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_GetTextureColorMod(tex, &r, &g, &b);
    SDL_GetTextureAlphaMod(tex, &a);
    SDL_GetTextureBlendMode(tex, &blend);
    SDL_SetTextureColorMod(pre, r, g, b);
    SDL_SetTextureAlphaMod(pre, a);
    SDL_SetTextureBlendMode(pre, blend);
    SDL_RenderCopy(renderer_, pre, nullptr, &to);
}

ItemPainter::~ItemPainter() {
    if (turnedTarget_) SDL_DestroyTexture(turnedTarget_);
}

// SDL's software renderer blends a textured triangle pixel by pixel through its general
// path, dozens of operations a pixel (a swaying picture turned a little, every frame it
// moves). Laid out without blending, the same triangles take its fast path, a copy of
// each texel. So the quad is laid out once by SDL's own rasterizer, on whole pixels as SDL
// puts its corners, into a texture of its size, and blended here into the window with
// the formula of SDL's general path (straight alpha, each channel rounded down): pixel
// for pixel what SDL draws. The layout is kept while the quad stays, so in each of a
// frame's tiles, and in the frames it stands still in, it is only blended.
bool ItemPainter::drawTurned(SDL_Texture* tex, const std::string& key, const SDL_Vertex* quad) {
    if (SDL_GetRenderTarget(renderer_)) return false;  // the still layer: not the window's pixels
    for (int i = 0; i < 6; ++i) {
        const SDL_Color& c = quad[i].color;
        if (c.r != 255 || c.g != 255 || c.b != 255 || c.a != 255) return false;  // tinted: SDL modulates
    }
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    Uint32 format = 0;
    int tw = 0, th = 0;
    if (SDL_GetTextureBlendMode(tex, &blend) != 0 || blend != SDL_BLENDMODE_BLEND ||
        SDL_QueryTexture(tex, &format, nullptr, &tw, &th) != 0 ||
        (format != SDL_PIXELFORMAT_ABGR8888 && format != SDL_PIXELFORMAT_ARGB8888))
        return false;
    float scaleX = 1, scaleY = 1;
    SDL_RenderGetScale(renderer_, &scaleX, &scaleY);
    SDL_Rect viewport{};
    SDL_RenderGetViewport(renderer_, &viewport);
    if (scaleX != 1 || scaleY != 1 || viewport.x != 0 || viewport.y != 0) return false;
    SDL_Window* window = SDL_RenderGetWindow(renderer_);
    SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : nullptr;
    if (!surface || surface->format->BytesPerPixel != 4 || surface->format->Rmask != 0x00ff0000 ||
        surface->format->Gmask != 0x0000ff00 || surface->format->Bmask != 0x000000ff ||
        (surface->format->Amask != 0 && surface->format->Amask != 0xff000000u) || SDL_MUSTLOCK(surface))
        return false;

    // SDL takes each corner to its whole pixel toward zero; moved by whole pixels to the
    // texture's corner, the triangles cover the same pixels and read the same texels.
    int xs[6], ys[6];
    int x0 = INT_MAX, y0 = INT_MAX, x1 = INT_MIN, y1 = INT_MIN;
    for (int i = 0; i < 6; ++i) {
        const SDL_FPoint p = quad[i].position;
        if (!(std::fabs(p.x) < 1e6f && std::fabs(p.y) < 1e6f)) return false;
        xs[i] = static_cast<int>(p.x), ys[i] = static_cast<int>(p.y);
        x0 = std::min(x0, xs[i]), y0 = std::min(y0, ys[i]), x1 = std::max(x1, xs[i]), y1 = std::max(y1, ys[i]);
    }
    const int w = x1 - x0, h = y1 - y0;  // SDL's bounds of the corners: the last row and column not drawn
    if (w <= 0 || h <= 0) return true;    // flat: SDL draws nothing
    // A small one (a sparkle) costs SDL less than a layout of its own: the switch of target,
    // the read back and the flush of what is queued.
    if (w * h < kTurnedLayoutFrom) return false;
    SDL_Vertex moved[6];
    for (int i = 0; i < 6; ++i) {
        moved[i] = quad[i];
        moved[i].position = {static_cast<float>(xs[i] - x0), static_cast<float>(ys[i] - y0)};
    }
    SDL_Rect src{};
    SDL_FRect dst{};
    if (sdlQuad(moved, tw, th, src, dst) != SdlQuad::Triangles) return false;  // on whole pixels, a rectangle SDL would copy

    SDL_Rect area{x0, y0, w, h};
    const SDL_Rect window_{0, 0, surface->w, surface->h};
    if (!SDL_IntersectRect(&area, &window_, &area)) return true;
    if (SDL_RenderIsClipEnabled(renderer_)) {
        SDL_Rect clip{};
        SDL_RenderGetClipRect(renderer_, &clip);
        if (!SDL_IntersectRect(&area, &clip, &area)) return true;
    }

    TurnedQuad& t = turned_;
    if (t.texture != tex || t.key != key || t.format != format || t.x != x0 || t.y != y0 || t.w != w || t.h != h ||
        std::memcmp(t.quad, moved, sizeof moved) != 0) {
        t.texture = nullptr;
        if (!turnedTarget_ || turnedTargetFormat_ != format || turnedTargetW_ < w || turnedTargetH_ < h) {
            if (turnedTarget_) SDL_DestroyTexture(turnedTarget_);
            const int tw2 = std::max(w, turnedTargetFormat_ == format ? turnedTargetW_ : 0);
            const int th2 = std::max(h, turnedTargetFormat_ == format ? turnedTargetH_ : 0);
            turnedTarget_ = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, tw2, th2);
            turnedTargetFormat_ = format, turnedTargetW_ = tw2, turnedTargetH_ = th2;
            if (!turnedTarget_) return false;
        }
        Uint8 r = 0, g = 0, b = 0, a = 0;
        SDL_GetRenderDrawColor(renderer_, &r, &g, &b, &a);
        SDL_SetRenderTarget(renderer_, turnedTarget_);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
        SDL_RenderClear(renderer_);
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
        const bool laidOut = SDL_RenderGeometry(renderer_, tex, moved, 6, nullptr, 0) == 0;
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        t.pixels.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
        const SDL_Rect all{0, 0, w, h};
        const bool read = laidOut && SDL_RenderReadPixels(renderer_, &all, format, t.pixels.data(), w * 4) == 0;
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_SetRenderDrawColor(renderer_, r, g, b, a);
        if (!read) return false;
        t.texture = tex;
        t.key = key;
        t.format = format;
        t.x = x0, t.y = y0, t.w = w, t.h = h;
        std::memcpy(t.quad, moved, sizeof moved);
    }

    SDL_RenderFlush(renderer_);  // what was drawn before it is in the window first
    const bool abgr = format == SDL_PIXELFORMAT_ABGR8888;
    const bool keepsAlpha = surface->format->Amask != 0;
    for (int y = area.y; y < area.y + area.h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch);
        const Uint32* from = t.pixels.data() + static_cast<std::size_t>(y - y0) * static_cast<std::size_t>(w);
        for (int x = area.x; x < area.x + area.w; ++x) {
            const Uint32 texel = from[x - x0];
            Uint32 sa = texel >> 24;
            if (sa == 0) continue;  // nothing of the picture here (or SDL would leave it as it is)
            Uint32 sr = abgr ? texel & 0xff : (texel >> 16) & 0xff, sg = (texel >> 8) & 0xff, sb = abgr ? (texel >> 16) & 0xff : texel & 0xff;
            if (sa < 255) sr = sr * sa / 255, sg = sg * sa / 255, sb = sb * sa / 255;
            const Uint32 d = row[x];
            const Uint32 dr = sr + (255 - sa) * ((d >> 16) & 0xff) / 255, dg = sg + (255 - sa) * ((d >> 8) & 0xff) / 255,
                         db = sb + (255 - sa) * (d & 0xff) / 255;
            const Uint32 da = keepsAlpha ? sa + (255 - sa) * (d >> 24) / 255 : 0;
            row[x] = (da << 24) | (dr << 16) | (dg << 8) | db;
        }
    }
    ++turnedBlended_;
    return true;
}

// Its triangles and unscaled copies SDL draws alike under a clip; a scaled copy copyRect
// makes so; a mirrored or quarter-turned copy and a textured rectangle among triangles
// (which SDL turns into a copy) it does not.
bool ItemPainter::drawsAlikeUnderClip(const DrawItem& item, const View& view, int width, int height) {
    if (item.kind == DrawItem::Kind::Text || !item.sprite || item.sprite->file.empty()) return true;
    if (invisible(item)) return true;  // not drawn at all (and its picture not loaded for the question)
    const ToPixels toPixels(view, item.space == DrawSpace::World, width, height);
    if (item.kind == DrawItem::Kind::Quad && item.vertices.size() == 6) {
        const DrawVertex& a = item.vertices[0];
        const DrawVertex& c = item.vertices[2];
        const PixelPoint pa = toPixels(a.position), pc = toPixels(c.position);
        return (pc.x - pa.x) * (c.uv.x - a.uv.x) >= 0 && (pc.y - pa.y) * (c.uv.y - a.uv.y) >= 0;
    }
    // Drawn quad by quad (drawTriangles): a quad SDL copies is cut right, one it fills as
    // triangles too; any other triangle that could make a rectangle with its neighbour is not.
    SDL_Texture* tex = cache_.picture(*item.sprite);
    int tw = 0, th = 0;
    if (tex) SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
    const std::size_t count = item.vertices.size() - item.vertices.size() % 3;
    SDL_Vertex quad[6];
    for (std::size_t k = 0; k < count; k += 3) {
        if (count % 6 == 0 && k % 6 == 0) {
            for (std::size_t v = 0; v < 6; ++v) {
                const DrawVertex& from = item.vertices[k + v];
                quad[v] = {toSdl(toPixels(from.position)), toSdlColor(from.color), {from.uv.x, from.uv.y}};
            }
            SDL_Rect s{};
            SDL_FRect d{};
            const SdlQuad drawn = sdlQuad(quad, tw, th, s, d);
            // A turned copy is scaled and turned by SDL itself, not made exact under a clip.
            if (drawn == SdlQuad::Turned) return false;
            if (drawn == SdlQuad::Copy || drawn == SdlQuad::Triangles) {
                k += 3;
                continue;
            }
        }
        PixelPoint p[3];
        for (std::size_t v = 0; v < 3; ++v) p[v] = toPixels(item.vertices[k + v].position);
        const bool sharedX = p[0].x == p[1].x || p[1].x == p[2].x || p[0].x == p[2].x;
        const bool sharedY = p[0].y == p[1].y || p[1].y == p[2].y || p[0].y == p[2].y;
        if (sharedX && sharedY) return false;
    }
    return true;
}

}  // namespace engine
