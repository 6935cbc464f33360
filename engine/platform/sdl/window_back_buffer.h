// What a desktop GL window's back buffer still holds when the next frame is drawn, so that
// only what changed is painted straight into it, with no picture of the window's size kept
// beside it and no copy of the whole window every frame.
//
// Two ways, asked of GLX (SDL's X11 windows):
// - GLX_EXT_buffer_age: frames are swapped as usual, and each back buffer says how many
//   swaps ago it was shown (0: unknown, painted whole). A real GPU's driver has it.
// - GLX_MESA_copy_sub_buffer, where the age is not known: the back buffer is never swapped,
//   so it always holds the last frame, and only the rectangles painted are copied to the
//   window. Mesa's software GL under X has it, and there a swap copies the whole window.
// Neither (another video driver, the browser): WindowBackBuffer::open gives nullptr.
#pragma once

#include <SDL.h>

#include <memory>
#include <vector>

#include "engine/platform/sdl/frame_damage.h"

namespace engine {

class WindowBackBuffer {
public:
    enum class Kind { Age, CopySub };
    // The window `renderer` draws on, when SDL's "opengl" renderer draws it through GLX and
    // one of the ways above is there; nullptr otherwise.
    static std::unique_ptr<WindowBackBuffer> open(SDL_Renderer* renderer);
    // For tests: swapped by SDL_RenderPresent and taken to be `age` frames old.
    static std::unique_ptr<WindowBackBuffer> assumingAge(SDL_Renderer* renderer, int age);
    virtual ~WindowBackBuffer() = default;

    virtual Kind kind() const = 0;
    // How many frames shown ago the back buffer's pixels were drawn (1: the last one); 0
    // when it cannot be told. Asked after a show and before drawing.
    virtual int age() = 0;
    // Puts the back buffer on screen: a swap (Age), or a copy of `painted` (CopySub; the
    // back buffer stays as it is).
    virtual void show(const std::vector<PixelRect>& painted, int width, int height) = 0;
};

}  // namespace engine
