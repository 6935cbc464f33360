// Puts a DrawList on the screen through SDL_Renderer, drawing again only what changed:
// the owner of the textures, the frame damage and the presenter that suits the renderer
// (README.md: "The renderer in parts").
#pragma once

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/sdl/frame_damage.h"
#include "engine/platform/sdl/gpu_presenter.h"
#include "engine/platform/sdl/item_painter.h"
#include "engine/platform/sdl/picture_decoder.h"
#include "engine/platform/sdl/presenter.h"
#include "engine/platform/sdl/sub_pixel_hold.h"
#include "engine/platform/sdl/texture_cache.h"
#include "engine/platform/sdl/window_back_buffer.h"
#include "engine/render/draw_list.h"

namespace engine {

class SdlRenderer : public Renderer {
public:
    // ---- Drawing ----
    // The font must exist (the platform checks before). Does not own `renderer`.
    SdlRenderer(SDL_Renderer* renderer, std::string assetDir, std::string fontFile);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    void present(const DrawList& frame) override;  // draw + show
    void draw(const DrawList& frame);              // into the back buffer only
    void show();                                   // what the draws since the last show painted, on screen
    bool saveScreenshot(const std::string& file);  // the back buffer as PNG; false + warning on failure
    // The next draw paints every pixel: the window's pixels may be gone (exposed, resized,
    // restored, a lost device).
    void invalidate() { damage_.forget(); }
    // From the next draw on, an item that has only moved, by less than a pixel, since the
    // frame on screen is drawn where it is shown (sub_pixel_hold.h); a frame that changes
    // nothing else is not drawn or shown at all. Off by default: every draw is exact.
    void holdSubPixelMotion(bool on) { hold_ = on; }
    SDL_Renderer* sdl() const { return renderer_; }

    // ---- Pictures and texts ----
    // Pictures a coming scene shows first, decoded from now on on a thread; `decoder` has
    // been started with their Sprite::key and path.
    void decodeAhead(std::unique_ptr<PictureDecoder> decoder) { cache_.decodeAhead(std::move(decoder)); }
    // Textures of the pictures decoded so far (on this, the renderer's, thread); the decoder
    // goes once it has given everything. Such a texture stays until it has been drawn once.
    void uploadDecoded() { cache_.uploadDecoded(); }
    // Lets go of every picture and text the last draw did not use: the platform calls it
    // after the first frame of a new scene.
    void releaseAllButLastDrawn();
    // Lets go of every picture `next` does not show, before drawing it: the old scene's
    // pictures are gone before the new one's load, so the two never take memory together.
    void releasePicturesNotIn(const DrawList& next) { cache_.releasePicturesNotIn(next); }
    // The asset files were written again (TextureCache::assetFilesChanged); the next draw
    // paints every pixel, so that no text stays in the letters of the old face.
    void assetFilesChanged(const std::vector<std::string>& rewritten) {
        cache_.assetFilesChanged(rewritten);
        damage_.forget();
    }
    std::size_t cachedTextures() const { return cache_.pictures(); }
    std::size_t cachedTexts() const { return cache_.texts(); }
    std::size_t openFontSizes() const { return cache_.openFontSizes(); }
    static constexpr std::size_t kMaxFontSizes = TextureCache::kMaxFontSizes;

    // ---- For tests and measurements ----
    // What the last draw painted again, in pixels (the whole output for a full draw).
    long long lastPaintedPixels() const { return skipped_ ? 0 : presenter_->paintedPixels(); }
    // Quads of turned pictures the software renderer blended itself (ItemPainter::drawTurned).
    std::size_t turnedQuadsBlended() const { return painter_.turnedQuadsBlended(); }
    // Where a GPU renderer keeps the picture between frames: Window, the window's back
    // buffer where GL tells what it holds (the default), or Texture, always a texture of the
    // window's size. The next draw paints every pixel.
    enum class Keep { Window, Texture };
    void keepPictureIn(Keep where);
    // A GPU renderer draws into the window's back buffer and swaps it at show(), taking it
    // to be `age` frames old at each draw after a show (0: unknown).
    void assumeBackBufferAge(int age);
    static constexpr int kUnknownAgesBeforeTexture = GpuPresenter::kUnknownAgesBeforeTexture;
    // How the window's back buffer keeps the picture; nullptr: it does not (a texture does,
    // or every frame is drawn whole).
    const WindowBackBuffer* windowBackBuffer() const { return gpu_ ? gpu_->windowBackBuffer() : nullptr; }

private:
    void drawWholeFrames();  // from now on, for good

    SDL_Renderer* renderer_;
    bool software_;  // SDL's software renderer
    TextureCache cache_;
    ItemPainter painter_;
    FrameDamage damage_;
    std::unique_ptr<Presenter> presenter_;
    GpuPresenter* gpu_ = nullptr;  // presenter_, when it is the GPU's
    bool hold_ = false;            // holdSubPixelMotion
    DrawList held_;                // the frame drawn, with the items held where they are shown
    bool skipped_ = false;         // the last draw changed nothing on screen
    bool unshown_ = false;         // a draw painted since the last show()
};

}  // namespace engine
