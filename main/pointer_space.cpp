/*
 * Reads the window's size and the renderer's output size afresh from SDL; their ratio is what
 * PointerSpace scales by, so a kept copy goes stale.
 */
#include "main/pointer_space.h"

#include <SDL.h>

#include "engine/platform/sdl/sdl_platform.h"

namespace chalkdots {

PointerSpace pointerSpaceOf(engine::SdlPlatform& platform) {
    int ww = 0, wh = 0, dw = 0, dh = 0;
    SDL_GetWindowSize(platform.window(), &ww, &wh);
    SDL_GetRendererOutputSize(platform.renderer().sdl(), &dw, &dh);
    return {static_cast<float>(ww), static_cast<float>(wh), static_cast<float>(dw), static_cast<float>(dh)};
}

}  // namespace chalkdots
