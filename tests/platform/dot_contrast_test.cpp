// The tracing dots read against the lane they sit on, as the pictures are drawn: each
// dot's colour has a contrast of 3:1 or more with the lane of the letter pictures, and
// the next dot (and its blink) 3:1 or more with the other dots (WCAG's contrast ratio of
// relative luminances).
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

struct Rgb {
    int r = 0, g = 0, b = 0;
};

// The colour of one pixel of a picture under assets/pictures.
Rgb pixel(const std::string& picture, int x, int y) {
    const std::string file = std::string(CHALKDOTS_ASSET_DIR) + "/pictures/" + picture + ".png";
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) {
        ADD_FAILURE() << "cannot read " << file;
        return {};
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    const auto* row = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch;
    const Rgb out{row[x * 4], row[x * 4 + 1], row[x * 4 + 2]};
    EXPECT_EQ(row[x * 4 + 3], 255) << picture << " at " << x << ", " << y << " is see-through";
    SDL_FreeSurface(rgba);
    return out;
}

double luminance(Rgb c) {
    auto channel = [](int v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}

double contrast(Rgb a, Rgb b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A dot picture is 128 px square with its colour filling the middle; (92, 64) is inside
// that colour and clear of the star, the tick and the shine on some of them.
Rgb dot(const std::string& name) { return pixel("tracing/" + name, 92, 64); }

TEST(DotContrast, EveryDotStandsOutFromTheLaneAndTheNextDotFromTheOthers) {
    // The lane of the letter pictures: in the stem of "I" (800 px square, a lane 66 px wide
    // down its middle), beside the dashed guide along the lane's centre.
    const Rgb lane = pixel("letters/upper/I_outline", 418, 300);
    EXPECT_GT(luminance(lane), 0.8) << "the lane is meant to be near white";
    for (const char* name : {"dot_other", "dot_next", "dot_next_blink", "dot_home", "dot_done"})
        EXPECT_GE(contrast(dot(name), lane), 3.0) << name << " against the lane";
    for (const char* next : {"dot_next", "dot_next_blink"})
        EXPECT_GE(contrast(dot(next), dot("dot_other")), 3.0) << next << " against the other dots";
}

}  // namespace
