/*
 * Copies a window's pixels back from the X server and turns each into three bytes, red, green and
 * blue. The result stays empty when the test macro is off or a lookup fails, so a caller has to
 * check the size before indexing.
 */
#include "x11_screen.h"

#ifdef CHALKDOTS_TEST_X11
#include <SDL_syswm.h>
#include <X11/Xutil.h>
#endif

namespace platform_test {

std::vector<Uint8> windowOnScreen(SDL_Window* window, int width, int height) {
    std::vector<Uint8> out;
#ifdef CHALKDOTS_TEST_X11
    SDL_SysWMinfo wm;
    // SDL reads this version to know which struct layout to fill, so it must be set before the
    // call below.
    SDL_VERSION(&wm.version);
    if (!SDL_GetWindowWMInfo(window, &wm) || wm.subsystem != SDL_SYSWM_X11) return out;
    XImage* image = XGetImage(wm.info.x11.display, wm.info.x11.window, 0, 0, static_cast<unsigned>(width),
                              static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (!image) return out;
    auto channel = [](unsigned long pixel, unsigned long mask) {  // the mask's bits as a byte
        if (!mask) return Uint8{0};
        while (!(mask & 1)) mask >>= 1, pixel >>= 1;
        // The mask now starts at bit 0, so it is also the channel's highest value: with a five-bit
        // mask of 31, a pixel value of 31 gives 255 and 16 gives 131.
        return static_cast<Uint8>((pixel & mask) * 255 / mask);
    };
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const unsigned long p = XGetPixel(image, x, y);
            out.push_back(channel(p, image->red_mask));
            out.push_back(channel(p, image->green_mask));
            out.push_back(channel(p, image->blue_mask));
        }
    XDestroyImage(image);
#else
    (void)window, (void)width, (void)height;
#endif
    return out;
}

}  // namespace platform_test
