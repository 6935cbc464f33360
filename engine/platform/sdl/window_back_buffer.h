// What a desktop GL window's back buffer still holds when the next frame is drawn, so that
// only what changed is painted straight into it, with no picture of the window's size kept
// beside it and no copy of the whole window every frame.
#pragma once

#include <SDL.h>

#include <memory>
#include <vector>

#include "engine/platform/sdl/frame_damage.h"

namespace engine {

class WindowBackBuffer {
public:
    enum class Kind { Age, CopySub };  // the GLX extension that tells (window_back_buffer.cpp)
    // The window `renderer` draws on, when SDL's "opengl" renderer draws it through GLX and
    // one of the two ways (Kind) is there; nullptr otherwise.
    static std::unique_ptr<WindowBackBuffer> open(SDL_Renderer* renderer);
    // In the browser: the page's canvas, when its WebGL context keeps its drawing buffer
    // (the page says so in Module.chalkdotsCanvasKept); nullptr otherwise and on the desktop.
    static std::unique_ptr<WindowBackBuffer> keptCanvas(SDL_Renderer* renderer);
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
