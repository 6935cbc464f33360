// A GPU renderer, whose back buffer is undefined after a present unless GL tells what it
// holds: the picture is kept in the window's back buffer where it does (WindowBackBuffer),
// else in a texture of the window's size copied to the window; only the tiles under what
// changed are painted again, from a still layer of the items at the bottom that stand still.
#pragma once

#include <memory>
#include <vector>

#include "engine/platform/sdl/gl_blit.h"
#include "engine/platform/sdl/presenter.h"
#include "engine/platform/sdl/window_back_buffer.h"

namespace engine {

class GpuPresenter : public Presenter {
public:
    // A back buffer whose age is unknown this many times in a row is painted whole each
    // time; then the texture keeps the picture instead.
    static constexpr int kUnknownAgesBeforeTexture = 8;

    // `window`: the window's back buffer keeps the picture; nullptr: a texture does.
    GpuPresenter(SDL_Renderer* renderer, ItemPainter& painter, FrameDamage& damage, std::unique_ptr<WindowBackBuffer> window)
        : renderer_(renderer), painter_(painter), damage_(damage), window_(std::move(window)), blit_(renderer) {}
    ~GpuPresenter() override;

    bool prepare(int width, int height) override;
    void draw(const DrawList& frame, int width, int height, bool whole) override;
    void show() override;
    void forget() override;

    // Where the picture is kept from the next draw on (as the constructor's `window`).
    void keepIn(std::unique_ptr<WindowBackBuffer> window);
    const WindowBackBuffer* windowBackBuffer() const { return window_.get(); }

private:
    SDL_Texture* target(int width, int height);

    SDL_Renderer* renderer_;
    ItemPainter& painter_;
    FrameDamage& damage_;
    std::unique_ptr<WindowBackBuffer> window_;
    GlBlit blit_;
    bool kept_ = false;               // the textures below are made for width_ x height_
    int width_ = 0, height_ = 0;
    SDL_Texture* canvas_ = nullptr;   // without window_: the picture between frames
    SDL_Texture* stillLayer_ = nullptr;  // the still items at the bottom of the list (none: from the background up)
    std::size_t stillItems_ = 0;      // how many it holds
    DamageHistory history_;           // the tiles the last frames changed, for an older back buffer
    std::vector<PixelRect> toShow_;   // painted into the back buffer since the last show
    bool drawnSinceShow_ = false;     // the back buffer holds the last draw whatever its age
    int unknownAges_ = 0;             // draws in a row the back buffer's age was not known
};

}  // namespace engine
