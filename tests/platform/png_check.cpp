// Usage: png_check FILE [MIN_WIDTH MIN_HEIGHT]. Exit 0 when the picture shows something:
// at least two colours and not all black. Prints its size and colour count either way.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <set>

int main(int argc, char** argv) {
    if (argc != 2 && argc != 4) {
        std::fprintf(stderr, "usage: png_check FILE [MIN_WIDTH MIN_HEIGHT]\n");
        return 2;
    }
    SDL_Surface* loaded = IMG_Load(argv[1]);
    if (!loaded) {
        std::fprintf(stderr, "png_check: cannot read %s: %s\n", argv[1], IMG_GetError());
        return 1;
    }
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(loaded);
    std::set<Uint32> colours;
    bool allBlack = true;
    for (int y = 0; y < s->h && colours.size() < 1000; ++y)
        for (int x = 0; x < s->w; ++x) {
            const Uint8* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 3;
            colours.insert(static_cast<Uint32>(p[0] << 16 | p[1] << 8 | p[2]));
            allBlack = allBlack && p[0] == 0 && p[1] == 0 && p[2] == 0;
        }
    bool bigEnough = argc == 2 || (s->w >= std::atoi(argv[2]) && s->h >= std::atoi(argv[3]));
    std::printf("%s: %dx%d, %s%zu colours%s\n", argv[1], s->w, s->h, colours.size() >= 1000 ? "at least " : "",
                colours.size(), allBlack ? ", all black" : "");
    SDL_FreeSurface(s);
    return colours.size() >= 2 && !allBlack && bigEnough ? 0 : 1;
}
