// Draws one DrawItem through SDL_Renderer at the current target and clip: triangles
// through SDL_RenderGeometry, upright pictures as copies, text through SDL_ttf.
#pragma once

#include <SDL.h>

#include <string>
#include <vector>

#include "engine/platform/sdl/frame_damage.h"
#include "engine/platform/sdl/texture_cache.h"
#include "engine/render/draw_list.h"

namespace engine {

class ItemPainter {
public:
    // `software`: SDL's software renderer, whose copies are made exact under a clip (below).
    ItemPainter(SDL_Renderer* renderer, TextureCache& cache, bool software)
        : renderer_(renderer), cache_(cache), software_(software) {}
    ~ItemPainter();
    ItemPainter(const ItemPainter&) = delete;
    ItemPainter& operator=(const ItemPainter&) = delete;

    // Straight (not premultiplied) alpha with SDL's usual blend, as SDL_image and SDL_ttf
    // deliver their pixels. A vertex colour multiplies the texture: white keeps the picture,
    // alpha fades it. Text is rendered once in white and tinted per run the same way.
    void draw(const DrawItem& item, const View& view, int width, int height);
    // Where a text item's letters fall, outline included (FrameDamage::TextBounds).
    PixelRect textBounds(const DrawItem& item, int height);
    // The pictures and texts of `frame` are in use, whether or not a pixel of them is drawn.
    void touch(const DrawList& frame, int height);

    // ---- The software renderer under a clip ----
    // The clip of the pass being drawn (nullptr: none). SDL's software renderer maps a
    // clipped scaled picture differently from an unclipped one, so under a clip a scaled
    // copy is stretched whole beforehand (as SDL does for an unclipped one) and copied
    // unscaled.
    void clipTo(const SDL_Rect* clip) { clip_ = clip; }
    // Whether the item comes out the same under a clip as without one: false for a
    // mirrored or quarter-turned copy, or a rectangle SDL would make of triangles not laid
    // out as our quads.
    bool drawsAlikeUnderClip(const DrawItem& item, const View& view, int width, int height);
    std::size_t turnedQuadsBlended() const { return turnedBlended_; }  // by drawTurned, so far

private:
    void drawTriangles(const DrawItem& item, const View& view, int width, int height);
    void copyQuad(SDL_Texture* tex);  // scratch_ holds an upright quad: drawn as a copy
    void drawText(const DrawItem& item, int height);
    // The text's pieces as stamped, in y-down pixels (the outline ring not included).
    template <typename Stamp> void layOut(const DrawItem& item, int height, Stamp&& stamp);
    // SDL_RenderCopyF as SDL's software renderer maps it, also under a clip.
    void copyRect(SDL_Texture* tex, const SDL_Rect& src, const SDL_FRect& dst);
    // A turned picture's quad (SDL's triangles, not a copy), drawn into the window with the
    // same pixels SDL's software renderer gives it, at a fraction of the cost; false: not
    // done (drawn some other way than SDL would, into a texture, tinted), draw it through SDL.
    bool drawTurned(SDL_Texture* tex, const std::string& key, const SDL_Vertex* quad);

    SDL_Renderer* renderer_;
    TextureCache& cache_;
    bool software_;
    const SDL_Rect* clip_ = nullptr;
    std::vector<SDL_Vertex> scratch_;
    // The last turned quad drawTurned laid out: its picture, whole-pixel corners and pixels.
    struct TurnedQuad {
        SDL_Texture* texture = nullptr;
        std::string key;
        SDL_Vertex quad[6]{};
        Uint32 format = 0;
        int x = 0, y = 0, w = 0, h = 0;  // where its pixels go in the window
        std::vector<Uint32> pixels;     // w x h, the picture's format, not blended
    } turned_;
    SDL_Texture* turnedTarget_ = nullptr;  // what drawTurned lays the quad out in
    int turnedTargetW_ = 0, turnedTargetH_ = 0;
    Uint32 turnedTargetFormat_ = 0;
    std::size_t turnedBlended_ = 0;
};

SDL_Color toSdlColor(Color c);  // 0..1 floats to bytes, clamped, rounded

}  // namespace engine
