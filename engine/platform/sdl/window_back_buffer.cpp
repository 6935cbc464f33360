#include "engine/platform/sdl/window_back_buffer.h"

#include <algorithm>
#include <cstring>
#include <string>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {

namespace {

// A swap shows the entire buffer, so the painted rectangles are ignored.
class AssumedAge : public WindowBackBuffer {
public:
    AssumedAge(SDL_Renderer* renderer, int age) : renderer_(renderer), age_(age) {}
    Kind kind() const override { return Kind::Age; }
    int age() override { return age_; }
    void show(const std::vector<PixelRect>&, int, int) override { SDL_RenderPresent(renderer_); }

private:
    SDL_Renderer* renderer_;
    int age_;
};

}  // namespace

std::unique_ptr<WindowBackBuffer> WindowBackBuffer::assumingAge(SDL_Renderer* renderer, int age) {
    return std::make_unique<AssumedAge>(renderer, age);
}

#ifdef __EMSCRIPTEN__

std::unique_ptr<WindowBackBuffer> WindowBackBuffer::open(SDL_Renderer*) { return nullptr; }

// A canvas whose context keeps its drawing buffer holds the last frame when the next is
// drawn: always one frame old.
std::unique_ptr<WindowBackBuffer> WindowBackBuffer::keptCanvas(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE)) return nullptr;
    const bool kept = EM_ASM_INT({ return Module['chalkdotsCanvasKept'] && Module['chalkdotsCanvasKept']() ? 1 : 0; }) != 0;
    return kept ? assumingAge(renderer, 1) : nullptr;
}

#else

std::unique_ptr<WindowBackBuffer> WindowBackBuffer::keptCanvas(SDL_Renderer*) { return nullptr; }

namespace {

// GLX through SDL's own loader, so that nothing here links libGL or includes Xlib.
using Display = void;
using Drawable = unsigned long;  // an XID
constexpr int kGlxScreen = 0x800C;
constexpr int kGlxBackBufferAge = 0x20F4;  // GLX_BACK_BUFFER_AGE_EXT

// The last two pointers stay null unless open() finds their extension; the Kind given to
// GlxBackBuffer tells which one may be called.
struct Glx {
    Display* (*currentDisplay)();
    Drawable (*currentDrawable)();
    void* (*currentContext)();
    int (*queryContext)(Display*, void*, int, int*);
    const char* (*queryExtensions)(Display*, int);
    void (*queryDrawable)(Display*, Drawable, int, unsigned*);
    void (*copySubBuffer)(Display*, Drawable, int, int, int, int);
};

bool hasExtension(const char* list, const char* name) {
    const std::size_t n = std::strlen(name);
    // Only whole space-separated names count, so a longer name that merely starts with `name` does
    // not match. A null list gives false.
    for (const char* p = list; p && (p = std::strstr(p, name)); p += n)
        if ((p == list || p[-1] == ' ') && (p[n] == ' ' || p[n] == '\0')) return true;
    return false;
}

class GlxBackBuffer : public WindowBackBuffer {
public:
    GlxBackBuffer(SDL_Renderer* renderer, Glx glx, Kind kind) : renderer_(renderer), glx_(glx), kind_(kind) {}
    Kind kind() const override { return kind_; }
    int age() override {
        if (kind_ == Kind::CopySub) return 1;
        // Starts at 0, so a query that writes nothing reads as an unknown age.
        unsigned age = 0;
        glx_.queryDrawable(glx_.currentDisplay(), glx_.currentDrawable(), kGlxBackBufferAge, &age);
        // Absurdly large values also become 0, which makes addSince refuse and the whole frame be
        // painted.
        return age > 1000 ? 0 : static_cast<int>(age);
    }
    void show(const std::vector<PixelRect>& painted, int width, int height) override {
        if (kind_ == Kind::Age) {
            SDL_RenderPresent(renderer_);
            return;
        }
        // SDL queues its draw calls; they must reach GL before the copy, or the copied pixels
        // would lack them.
        SDL_RenderFlush(renderer_);
        Display* display = glx_.currentDisplay();
        const Drawable drawable = glx_.currentDrawable();
        for (const PixelRect& r : painted) {  // GL's rows count from the bottom
            // Clipped to the window; a rectangle wholly outside ends up empty or inverted and is
            // skipped below.
            const int x0 = std::max(r.x0, 0), x1 = std::min(r.x1, width);
            const int y0 = std::max(r.y0, 0), y1 = std::min(r.y1, height);
            // With a height of 720, rows 10 to 30 from the top are copied from bottom row 690, 20
            // rows high.
            if (x1 > x0 && y1 > y0) glx_.copySubBuffer(display, drawable, x0, height - y1, x1 - x0, y1 - y0);
        }
    }

private:
    SDL_Renderer* renderer_;
    Glx glx_;
    Kind kind_;
};

}  // namespace

// Two ways, asked of GLX (SDL's X11 windows):
// - GLX_EXT_buffer_age (Kind::Age): frames are swapped as usual, and each back buffer says
//   how many swaps ago it was shown (0: unknown, painted whole). A real GPU's driver has it.
// - GLX_MESA_copy_sub_buffer (Kind::CopySub), where the age is not known: the back buffer is
//   never swapped, so it always holds the last frame, and only the rectangles painted are
//   copied to the window. Mesa's software GL under X has it, and there a swap copies the
//   whole window.
// Neither (another video driver, the browser): nullptr.
std::unique_ptr<WindowBackBuffer> WindowBackBuffer::open(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::string(info.name) != "opengl") return nullptr;
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::string(driver) != "x11") return nullptr;  // GLX only there
    auto load = [](const char* name) { return SDL_GL_GetProcAddress(name); };
    Glx glx{};
    glx.currentDisplay = reinterpret_cast<Display* (*)()>(load("glXGetCurrentDisplay"));
    glx.currentDrawable = reinterpret_cast<Drawable (*)()>(load("glXGetCurrentDrawable"));
    glx.currentContext = reinterpret_cast<void* (*)()>(load("glXGetCurrentContext"));
    glx.queryContext = reinterpret_cast<int (*)(Display*, void*, int, int*)>(load("glXQueryContext"));
    glx.queryExtensions = reinterpret_cast<const char* (*)(Display*, int)>(load("glXQueryExtensionsString"));
    // Only what both ways need is required here; each extension's own function is checked where it
    // is loaded.
    if (!glx.currentDisplay || !glx.currentDrawable || !glx.currentContext || !glx.queryContext || !glx.queryExtensions)
        return nullptr;
    SDL_RenderFlush(renderer);  // makes SDL's context current if anything is queued
    Display* display = glx.currentDisplay();
    void* context = glx.currentContext();
    if (!display || !context || !glx.currentDrawable()) return nullptr;
    int screen = 0;
    // The extension string is asked per screen, so the context's own screen is looked up first.
    if (glx.queryContext(display, context, kGlxScreen, &screen) != 0) return nullptr;
    const char* extensions = glx.queryExtensions(display, screen);
    // The extension string says what both the library and the server can do.
    if (hasExtension(extensions, "GLX_EXT_buffer_age")) {
        glx.queryDrawable = reinterpret_cast<void (*)(Display*, Drawable, int, unsigned*)>(load("glXQueryDrawable"));
        // Age is preferred; if its function cannot be loaded, the copying way is still tried.
        if (glx.queryDrawable) return std::make_unique<GlxBackBuffer>(renderer, glx, Kind::Age);
    }
    if (hasExtension(extensions, "GLX_MESA_copy_sub_buffer")) {
        glx.copySubBuffer = reinterpret_cast<void (*)(Display*, Drawable, int, int, int, int)>(load("glXCopySubBufferMESA"));
        if (glx.copySubBuffer) return std::make_unique<GlxBackBuffer>(renderer, glx, Kind::CopySub);
    }
    return nullptr;
}

#endif

}  // namespace engine
