// Copies a target texture's rectangles to the window as memory (glBlitFramebuffer), where
// SDL's copy would run every pixel through a shader: with a software GL such as Mesa's
// llvmpipe that copy alone costs more than the moving things it shows. Desktop OpenGL only.
#pragma once

#include <SDL.h>

#include <memory>
#include <vector>

#include "engine/platform/sdl/frame_damage.h"

namespace engine {

class GlBlit {
public:
    explicit GlBlit(SDL_Renderer* renderer);
    ~GlBlit();
    GlBlit(const GlBlit&) = delete;
    GlBlit& operator=(const GlBlit&) = delete;

    // The texture's rectangles copied to the same place in the window (`height` its
    // height); false: not done (another renderer, a function missing, a GL error), copy
    // them another way. After a failure it is not tried again.
    bool copy(SDL_Texture* texture, const std::vector<PixelRect>& rects, int height);
    // The textures copied so far are gone: a new one may get an old one's GL name.
    void forgetTextures() { attached_ = 0; }

private:
    struct Functions;
    enum class State { Unknown, Yes, No };
    // (The browser build never blits, and uses none of these.)
    [[maybe_unused]] SDL_Renderer* renderer_;
    [[maybe_unused]] State state_ = State::Unknown;
    std::unique_ptr<Functions> gl_;
    [[maybe_unused]] unsigned framebuffer_ = 0;  // reads the texture
    [[maybe_unused]] unsigned attached_ = 0;     // the GL texture it was made for
};

}  // namespace engine
