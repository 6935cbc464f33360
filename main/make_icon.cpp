// Draws the fallback application icon (a chalkboard with a dotted "A") as a PNG, for
// installs made before the game's own icon exists. Usage: make_icon OUT.png
#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstdio>

namespace {

constexpr int kSize = 256;

// Visits each pixel of the picture and tests its centre, hence the 0.5, against the radius. The
// loop bounds also clip a disc that reaches over the edge.
void disc(SDL_Surface* s, float cx, float cy, float r, Uint32 color) {
    auto* pixels = static_cast<Uint32*>(s->pixels);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            float dx = static_cast<float>(x) + 0.5f - cx, dy = static_cast<float>(y) + 0.5f - cy;
            // The pitch counts bytes per row and a pixel takes 4, so the division gives the row
            // length in pixels, padding included.
            if (dx * dx + dy * dy <= r * r) pixels[y * (s->pitch / 4) + x] = color;
        }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_icon OUT.png\n");
        return 2;
    }
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return 1;
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0, 0, 0, 0));
    // A margin of 16 on each side leaves a board of 224 by 224.
    SDL_Rect board{16, 16, kSize - 32, kSize - 32};
    SDL_FillRect(s, &board, SDL_MapRGBA(s->format, 40, 92, 64, 255));
    Uint32 chalk = SDL_MapRGBA(s->format, 250, 248, 235, 255);
    Uint32 start = SDL_MapRGBA(s->format, 240, 80, 70, 255);
    const float apexX = 128, apexY = 52, footY = 204, half = 64;
    for (int i = 0; i <= 5; ++i) {
        // Runs from 0 to 1 in steps of 0.2, so the legs spread from (128, 52) to feet at (64, 204)
        // and (192, 204).
        float t = static_cast<float>(i) / 5;
        disc(s, apexX - half * t, apexY + (footY - apexY) * t, 11, i == 0 ? start : chalk);
        disc(s, apexX + half * t, apexY + (footY - apexY) * t, 11, chalk);
    }
    // The crossbar's two dots fall at x = 116.7 and 139.4, about evenly around the apex at 128.
    for (int i = 1; i <= 2; ++i) disc(s, apexX - 34 + 22.7f * static_cast<float>(i), 150, 9, chalk);
    int rc = IMG_SavePNG(s, argv[1]) == 0 ? 0 : 1;
    if (rc) std::fprintf(stderr, "make_icon: %s\n", IMG_GetError());
    SDL_FreeSurface(s);
    return rc;
}
