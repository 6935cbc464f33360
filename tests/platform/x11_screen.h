// What an X11 window shows on screen, read through SDL's own X connection (so that it comes
// after everything SDL and GL sent), as RGB rows top down; empty where it cannot be read.
#pragma once

#include <SDL.h>

#include <vector>

namespace platform_test {

std::vector<Uint8> windowOnScreen(SDL_Window* window, int width, int height);

}  // namespace platform_test
