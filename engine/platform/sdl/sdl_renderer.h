// Puts a DrawList on the screen through SDL_Renderer: every triangle list goes to
// SDL_RenderGeometry, text through SDL_ttf.
//
// Colours: straight (not premultiplied) alpha with SDL's usual blend, as SDL_image and
// SDL_ttf deliver their pixels. A vertex colour multiplies the texture: white keeps the
// picture, alpha fades it. Text is rendered once in white and tinted per run the same way.
//
// Pictures load with SDL_image from <assetDir>/<Sprite::file> on first use and are cached
// by Sprite::key; a picture that will not load is reported once and not drawn. Pictures
// given to a PictureDecoder beforehand (decodeAhead) are taken from it instead, and
// uploadDecoded() makes textures of those decoded so far; such a texture stays until it
// has been drawn once, whatever scene comes before. Rendered
// text lines are cached by font size and text and dropped when unused for a few seconds.
// When a scene is gone its pictures and texts go too (releaseAllButLastDrawn). The face
// is read once; its sizes are opened on demand and the least recently used closed beyond
// kMaxFontSizes (animated text passes through many sizes).
//
// Only what changed is drawn again. The items of the last frame drawn are kept with their
// pixel bounds; the next frame is matched against them in order, and only the pixels under
// an item that came, went, changed or moved are painted anew (cleared to the background,
// then every item over them, clipped): a pixel outside them is under the same items in the
// same order as before, so it keeps its colour. A hand gliding over a still scene costs
// the hand's few tiles, not the whole screen every frame. On desktop GL the picture is kept
// in the window's back buffer itself where GL tells what that buffer still holds
// (WindowBackBuffer): the tiles the frames since then changed are painted into it. Elsewhere
// it is kept between frames in a texture of the window's size that is copied to the window
// (a GPU back buffer is undefined after a present). SDL's software renderer draws into the
// window's own pixels, which stay: there the texture holds the items at the bottom of the
// list that stand still, the damaged tiles are copied from it and every item above it
// drawn over them, clipped, and only those tiles are shown (SDL_UpdateWindowSurfaceRects).
// It maps a clipped scaled picture differently from an unclipped one, so under a clip a
// scaled copy is stretched whole beforehand (as SDL does for an unclipped one) and copied
// unscaled; an item it would still draw differently under a clip (a mirrored copy, a
// rectangle it would make of triangles not laid out as our quads) draws the whole frame
// when damage meets it.
// A change of size or view, a window event (invalidate()) or a renderer without target
// textures draws the whole frame.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/platform/sdl/picture_decoder.h"
#include "engine/platform/sdl/window_back_buffer.h"
#include "engine/render/draw_list.h"

namespace engine {

class SdlRenderer : public Renderer {
public:
    // The font must exist (the platform checks before). Does not own `renderer`.
    SdlRenderer(SDL_Renderer* renderer, std::string assetDir, std::string fontFile);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    void present(const DrawList& frame) override;  // draw + show
    void draw(const DrawList& frame);              // into the back buffer only
    void show();                                   // SDL_RenderPresent (software: only what the draw changed)
    bool saveScreenshot(const std::string& file);  // the back buffer as PNG; false + warning on failure

    SDL_Renderer* sdl() const { return renderer_; }
    std::size_t cachedTextures() const { return textures_.size(); }
    std::size_t cachedTexts() const { return texts_.size(); }
    std::size_t openFontSizes() const { return fonts_.size(); }

    // Lets go of every picture and text the last draw did not use: the platform calls it
    // after the first frame of a new scene.
    void releaseAllButLastDrawn();
    // The next draw paints every pixel: the window's pixels may be gone (exposed, resized,
    // restored, a lost device).
    void invalidate() { whole_ = true; }
    // What the last draw painted again, in pixels (the whole output for a full draw): for
    // tests and measurements.
    long long lastPaintedPixels() const { return painted_; }
    // Lets go of every picture `next` does not show, before drawing it: the old scene's
    // pictures are gone before the new one's load, so the two never take memory together.
    void releasePicturesNotIn(const DrawList& next);

    // Pictures a coming scene shows first, decoded from now on on a thread; `decoder`
    // has been started with their Sprite::key and path.
    void decodeAhead(std::unique_ptr<PictureDecoder> decoder) { decoder_ = std::move(decoder); }
    // Textures of the pictures decoded so far (on this, the renderer's, thread); the
    // decoder goes once it has given everything.
    void uploadDecoded();

    static constexpr std::size_t kMaxFontSizes = 12;

    // Where a GPU renderer keeps the picture between frames: Window, the window's back
    // buffer where GL tells what it holds (the default), or Texture, always a texture of the
    // window's size (for tests and measurements). The next draw paints every pixel.
    enum class Keep { Window, Texture };
    void keepPictureIn(Keep where);
    // For tests: the window's back buffer drawn into and swapped by show(), taken to be
    // `age` frames old at each draw after a show (0: unknown).
    void assumeBackBufferAge(int age);
    // A back buffer whose age is unknown this many times in a row is painted whole each
    // time; then the texture keeps the picture instead.
    static constexpr int kUnknownAgesBeforeTexture = 8;
    // How the window's back buffer keeps the picture; nullptr: it does not (a texture does,
    // or every frame is drawn whole).
    const WindowBackBuffer* windowBackBuffer() const { return window_.get(); }

private:
    struct CachedPicture {
        SDL_Texture* texture = nullptr;  // nullptr: the file failed to load (not tried again)
        std::uint64_t lastUsed = 0;
        bool ahead = false;              // uploaded before its first draw: kept until then
    };
    struct CachedText {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        std::uint64_t lastUsed = 0;
    };

    struct Box {  // pixels, y down, half-open; empty when x1 <= x0 or y1 <= y0
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        bool empty() const { return x1 <= x0 || y1 <= y0; }
        bool meets(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
    };

    SDL_Texture* texture(const Sprite& sprite);
    SDL_Texture* upload(const Sprite& sprite, SDL_Surface* decoded);  // frees `decoded`; nullptr: loads the file
    TTF_Font* font(int pixelSize);
    CachedText* text(int pixelSize, const std::string& line);
    void copyQuad(SDL_Texture* tex);  // scratch_ holds an upright quad: drawn as a copy
    void drawTriangles(const DrawItem& item, const View& view, int width, int height);
    void drawText(const DrawItem& item, int height);
    // The text's pieces as stamped, in y-down pixels (the outline ring not included).
    template <typename Stamp> void layOut(const DrawItem& item, int height, Stamp&& stamp);
    void drawItem(const DrawItem& item, const View& view, int width, int height);
    // Software: SDL_RenderCopyF as SDL's software renderer maps it, also under a clip.
    void copyRect(SDL_Texture* tex, const SDL_Rect& src, const SDL_FRect& dst);
    SDL_Texture* stretched(SDL_Texture* tex, const SDL_Rect& from, int w, int h);
    void destroyTexture(SDL_Texture* tex);  // a picture's or text's, with its stretched copies
    bool clipSafe(const DrawItem& item, const View& view, int width, int height);
    void markDamage(const DrawList& frame, int width, int height);  // damage_, and bounds_ of every item
    Box bounds(const DrawItem& item, const View& view, int width, int height);
    void markChanged(const DrawItem& item, const Box& box, const View& view, int width, int height);
    std::vector<Box> damagedRects(int width, int height) const;
    bool keep(int width, int height);  // false: every frame drawn whole, straight on the output
    void forgetKept();                 // the canvas and still layer go; made again at the next draw
    void drawDamage(const DrawList& frame, int width, int height, bool whole);
    void drawOverStill(const DrawList& frame, SDL_Texture* canvas, int width, int height, bool whole);
    // The texture's rectangles copied to the same place in the window; false: not done, copy them.
    bool blitToWindow(SDL_Texture* texture, const std::vector<Box>& rects, int height);
    void touchShown();                      // what stays on screen stays cached
    void evictTexts();
    void evictPictures();  // pictures not drawn for a while: a long session must not keep them all

    SDL_Renderer* renderer_;
    std::string assetDir_;
    std::string fontFile_;
    std::unordered_map<std::string, CachedPicture> textures_;  // by Sprite::key
    std::unique_ptr<PictureDecoder> decoder_;
    std::unordered_set<std::string> warnedSizes_;              // keys whose size was said to be wrong
    struct OpenFont {
        TTF_Font* font = nullptr;
        std::uint64_t lastUsed = 0;
    };
    std::vector<char> face_;                                   // the font file, read once
    std::unordered_map<int, OpenFont> fonts_;                  // by pixel size, at most kMaxFontSizes
    std::uint64_t fontUse_ = 0;
    bool fontFailed_ = false;
    std::unordered_map<std::string, CachedText> texts_;        // by size + text
    std::vector<SDL_Vertex> scratch_;
    std::uint64_t frame_ = 0;

    // Drawing only what changed (above).
    DrawList shown_;                  // the last frame drawn
    std::vector<Box> shownBounds_;    // its items' pixel bounds
    std::vector<Box> bounds_;         // the frame being drawn
    bool whole_ = true;
    bool software_ = false;           // SDL's software renderer
    bool kept_ = false;               // the textures below are made for canvasWidth_ x canvasHeight_
    std::unique_ptr<WindowBackBuffer> window_;  // GPU: the picture is kept in the window's back buffer
    DamageHistory history_;           // the tiles the last frames changed, for an older back buffer
    std::vector<PixelRect> toShow_;   // painted into the back buffer since the last show
    bool drawnSinceShow_ = false;     // the back buffer holds the last draw whatever its age
    int unknownAges_ = 0;             // draws in a row the back buffer's age was not known
    SDL_Texture* canvas_ = nullptr;   // GPU without window_: the picture between frames; software: the still items
    SDL_Texture* stillLayer_ = nullptr;  // GPU: the still items at the bottom of the list
    std::size_t still_ = 0;           // how many items the still items' texture holds
    struct Stretched {                // software: a picture stretched for a clipped copy
        SDL_Texture* from = nullptr;
        SDL_Rect src{};
        SDL_Texture* texture = nullptr;  // of the size it is drawn at
        std::uint64_t used = 0;
    };
    std::vector<Stretched> stretched_;
    const SDL_Rect* clip_ = nullptr;  // software: the clip of the pass being drawn, if any
    std::vector<SDL_Rect> changed_;   // software: the window's pixels drawn again since the last show()
    bool changedAll_ = true;          // ... or all of them
    bool linear_ = false;             // pictures scale linearly (the clipped copy relies on it)
    int canvasWidth_ = 0, canvasHeight_ = 0;
    int shownWidth_ = 0, shownHeight_ = 0;
    bool noCanvas_ = false;           // every frame drawn whole: target textures failed, or a browser GPU
    static constexpr int kTile = 32;  // damage is counted in tiles of this many pixels
    int tilesX_ = 0, tilesY_ = 0;
    std::vector<unsigned char> damage_;  // one per tile
    long long painted_ = 0;
    enum class Blit { Unknown, Yes, No };
    [[maybe_unused]] Blit blit_ = Blit::Unknown;  // (the browser build never blits)
    std::shared_ptr<void> gl_;        // the GL functions blitToWindow needs
    [[maybe_unused]] unsigned blitFramebuffer_ = 0;  // reads the canvas
    unsigned blitTexture_ = 0;        // the GL texture it was made for
};

SDL_Color toSdlColor(Color c);  // 0..1 floats to bytes, clamped, rounded

}  // namespace engine
