/*
 * Draws one page off screen and returns it as PNG bytes in a string. The page goes through the
 * same SdlRenderer class, here on a software renderer over a memory surface; the pixels are then
 * converted to 24 bits and encoded into the caller's string. Each failure returns false with the
 * reason in why and png left empty.
 */
#include "engine/platform/sdl/sdl_page_painter.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <memory>

#include "engine/platform/sdl/sdl_renderer.h"

namespace engine {
namespace {

// An SDL_RWops that appends whatever is written to a string: the PNG never touches a file.
SDL_RWops* stringWriter(std::string& out) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return nullptr;
    rw->type = SDL_RWOPS_UNKNOWN;
    // Only a pointer is kept, so the string must outlive the stream.
    rw->hidden.unknown.data1 = &out;
    rw->size = [](SDL_RWops* self) -> Sint64 { return static_cast<Sint64>(static_cast<std::string*>(self->hidden.unknown.data1)->size()); };
    // Only questions about the current position are answered, with the size so far; a real move
    // fails, as bytes can only be appended.
    rw->seek = [](SDL_RWops* self, Sint64 offset, int whence) -> Sint64 {
        const auto size = static_cast<Sint64>(static_cast<std::string*>(self->hidden.unknown.data1)->size());
        if (offset == 0 && (whence == RW_SEEK_CUR || whence == RW_SEEK_END)) return size;  // always at the end
        return SDL_SetError("a PNG in memory is written straight through");
    };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
        static_cast<std::string*>(self->hidden.unknown.data1)->append(static_cast<const char*>(data), size * count);
        // SDL expects the number of objects written, not bytes.
        return count;
    };
    rw->close = [](SDL_RWops* self) -> int {
        // Frees the stream alone; the string stays with the caller.
        SDL_FreeRW(self);
        return 0;
    };
    return rw;
}

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
struct RendererDeleter {
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};

// TTF_Init and TTF_Quit count: a page drawn while the game runs leaves its text drawing on.
class TextDrawing {
public:
    TextDrawing() : ok_(TTF_Init() == 0) {}
    ~TextDrawing() {
        // Quits only after a successful start, which keeps the library's count balanced.
        if (ok_) TTF_Quit();
    }
    TextDrawing(const TextDrawing&) = delete;
    TextDrawing& operator=(const TextDrawing&) = delete;
    bool ok() const { return ok_; }

private:
    bool ok_;
};

}  // namespace

SdlPagePainter::SdlPagePainter(std::string assetDir, std::string fontFile)
    : assetDir_(std::move(assetDir)), fontFile_(std::move(fontFile)) {}

bool SdlPagePainter::paintPng(const DrawList& page, std::string& png, std::string& why) {
    png.clear();
    const int w = page.view.screenWidth, h = page.view.screenHeight;
    if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) {
        why = "a page of " + std::to_string(w) + "x" + std::to_string(h) + " pixels cannot be drawn (1 to " +
              std::to_string(kMaxSide) + " a side)";
        return false;
    }
    if (fontFile_.empty()) {
        why = "no font to write the page's words with";
        return false;
    }
    // Declared before the renderers so that it is destroyed after them: text drawing stays started
    // for as long as they exist.
    const TextDrawing text;
    if (!text.ok()) {
        why = std::string("cannot start text drawing: ") + TTF_GetError();
        return false;
    }
    const std::unique_ptr<SDL_Surface, SurfaceDeleter> surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    // The software renderer draws straight into surface's pixels. Being declared later, it is
    // destroyed first, while the surface still exists.
    const std::unique_ptr<SDL_Renderer, RendererDeleter> sdl(surface ? SDL_CreateSoftwareRenderer(surface.get()) : nullptr);
    if (!sdl) {
        why = std::string("cannot draw in memory: ") + SDL_GetError();
        return false;
    }
    {
        SdlRenderer renderer(sdl.get(), assetDir_, fontFile_);
        renderer.draw(page);
    }
    // The page has no transparency: 24 bits a pixel, as the screenshots.
    const std::unique_ptr<SDL_Surface, SurfaceDeleter> rgb(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_RGB24, 0));
    SDL_RWops* out = rgb ? stringWriter(png) : nullptr;
    // The final 1 makes SDL_image close the stream, which runs the close function above, so out is
    // not freed here. A failed conversion leaves out null and ends in the same branch.
    if (!out || IMG_SavePNG_RW(rgb.get(), out, 1) != 0) {
        why = std::string("cannot make the PNG: ") + SDL_GetError();
        // Encoding may have appended some bytes before it failed.
        png.clear();
        return false;
    }
    return true;
}

}  // namespace engine
