#include "engine/platform/sdl/sdl_renderer.h"

#include <SDL_image.h>
#ifndef __EMSCRIPTEN__
#include <SDL_opengl.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstring>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "engine/core/failure.h"
#include "engine/platform/sdl/text_layout.h"

namespace engine {
namespace {

constexpr std::uint64_t kTextKeepFrames = 300;      // about 5 s at 60 frames a second
constexpr std::uint64_t kPictureKeepFrames = 1200;  // about 20 s: a letter's pictures outlive its reveal

Uint8 toByte(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

#ifndef __EMSCRIPTEN__
// What SdlRenderer::blitToWindow calls, looked up once.
struct Gl {
    PFNGLGENFRAMEBUFFERSPROC genFramebuffers;
    PFNGLDELETEFRAMEBUFFERSPROC deleteFramebuffers;
    PFNGLBINDFRAMEBUFFERPROC bindFramebuffer;
    PFNGLFRAMEBUFFERTEXTURE2DPROC framebufferTexture2D;
    PFNGLCHECKFRAMEBUFFERSTATUSPROC checkFramebufferStatus;
    PFNGLBLITFRAMEBUFFERPROC blitFramebuffer;
    void(APIENTRY* getIntegerv)(GLenum, GLint*);
    GLboolean(APIENTRY* isEnabled)(GLenum);
    void(APIENTRY* enable)(GLenum);
    void(APIENTRY* disable)(GLenum);
    GLenum(APIENTRY* getError)();
};
#endif

}  // namespace

SDL_Color toSdlColor(Color c) { return {toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a)}; }

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, std::string assetDir, std::string fontFile)
    : renderer_(renderer), assetDir_(std::move(assetDir)), fontFile_(std::move(fontFile)) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info{};
    software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    // Textures take their scale mode from the hint when made.
    const char* quality = SDL_GetHint(SDL_HINT_RENDER_SCALE_QUALITY);
    linear_ = quality && (SDL_strcasecmp(quality, "linear") == 0 || SDL_strcasecmp(quality, "best") == 0 ||
                          SDL_strcmp(quality, "1") == 0 || SDL_strcmp(quality, "2") == 0);
#ifdef __EMSCRIPTEN__
    // In the browser a GPU frame is drawn whole, straight to the page's canvas: a phone's GPU
    // fills the screen for less than the tile bookkeeping and the extra copy of the kept
    // picture cost the program (a tracing frame: 0.5 ms whole against 1.4 ms by tiles).
    // Unchanged frames are still not drawn at all.
    if (!software_) noCanvas_ = true;
#endif
    if (!software_ && !noCanvas_) window_ = WindowBackBuffer::open(renderer_);
}

void SdlRenderer::keepPictureIn(Keep where) {
    window_.reset();
    if (where == Keep::Window && !software_ && !noCanvas_) window_ = WindowBackBuffer::open(renderer_);
    forgetKept();
}

void SdlRenderer::assumeBackBufferAge(int age) {
    window_ = WindowBackBuffer::assumingAge(renderer_, age);
    forgetKept();
}

void SdlRenderer::forgetKept() {
    if (canvas_) SDL_DestroyTexture(canvas_);
    if (stillLayer_) SDL_DestroyTexture(stillLayer_);
    canvas_ = stillLayer_ = nullptr;
    blitTexture_ = 0;  // a new texture may get the old one's GL name: attached again
    kept_ = false;
    whole_ = true;
    toShow_.clear();
    history_.clear();
    unknownAges_ = 0;
}

SdlRenderer::~SdlRenderer() {
#ifndef __EMSCRIPTEN__
    if (gl_ && blitFramebuffer_) static_cast<const Gl*>(gl_.get())->deleteFramebuffers(1, &blitFramebuffer_);
#endif
    if (canvas_) SDL_DestroyTexture(canvas_);
    if (stillLayer_) SDL_DestroyTexture(stillLayer_);
    for (Stretched& s : stretched_) SDL_DestroyTexture(s.texture);
    for (auto& [key, t] : textures_)
        if (t.texture) SDL_DestroyTexture(t.texture);
    for (auto& [key, t] : texts_) SDL_DestroyTexture(t.texture);
    for (auto& [size, f] : fonts_)
        if (f.font) TTF_CloseFont(f.font);
}

void SdlRenderer::present(const DrawList& frame) {
    draw(frame);
    show();
}

// GPU with the window's back buffer: what was painted goes to the screen its way (a swap,
// or a copy of the rectangles). Software: only the rectangles the draw painted again go to
// the screen (on X11 a copy to the display server of those alone, not of the whole window
// every frame).
void SdlRenderer::show() {
    drawnSinceShow_ = false;
    if (window_ && kept_) {
        window_->show(toShow_, shownWidth_, shownHeight_);
        toShow_.clear();
        return;
    }
    SDL_Window* window = software_ && !changedAll_ ? SDL_RenderGetWindow(renderer_) : nullptr;
    if (!window || SDL_RenderFlush(renderer_) != 0 ||
        (!changed_.empty() && SDL_UpdateWindowSurfaceRects(window, changed_.data(), static_cast<int>(changed_.size())) != 0))
        SDL_RenderPresent(renderer_);
    changed_.clear();
    changedAll_ = false;
}

namespace {

// World units to pixels: the view is 2*halfHeight units high whatever the window's
// shape, centred on the camera; the width follows the aspect ratio. SDL's y points down.
struct ToPixels {
    ToPixels(const View& v, bool worldSpace, int width, int height)
        : view(v), world(worldSpace), w(static_cast<float>(width)), h(static_cast<float>(height)),
          scale(v.halfHeight > 0 ? h / (2 * v.halfHeight) : 1) {}
    SDL_FPoint operator()(Vec2 p) const {
        if (world) return {(p.x - view.center.x) * scale + w / 2, h / 2 - (p.y - view.center.y) * scale};
        return {p.x, h - p.y};
    }
    const View& view;
    bool world;
    float w, h, scale;
};

constexpr int kBoundsMargin = 2;       // pixels around a shape's corners: edges and filtering
constexpr std::size_t kLookAhead = 16;  // items searched for where two frames differ
constexpr std::size_t kMaxRects = 24;   // clipped passes a frame at most
constexpr std::size_t kChunk = 6;       // vertices whose bounds mark damage together (two triangles)

// How SDL's software renderer draws a textured quad of two triangles, corners 0 1 2 and
// 0 2 3 (appendQuad): where they make an upright rectangle of one colour it copies the
// picture (SDL_SW_RenderGeometryRaw, followed step by step), else it fills triangles.
enum class SdlQuad { Triangles, Copy, Other };  // Other: a mirrored copy, or laid out otherwise
SdlQuad sdlQuad(const SDL_Vertex* v, int texw, int texh, SDL_Rect& s, SDL_FRect& d) {
    auto same = [](const SDL_Vertex& a, const SDL_Vertex& b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    if (!same(v[3], v[0]) || !same(v[4], v[2]) || same(v[5], v[0]) || same(v[5], v[1]) || same(v[5], v[2]))
        return SdlQuad::Other;
    const int k[3] = {0, 2, 5}, prev[3] = {0, 1, 2};
    auto x = [&](int i) { return v[i].position.x; };
    auto y = [&](int i) { return v[i].position.y; };
    int A = 0, B = 0, C = 0, C2 = 0;
    if (x(k[0]) <= x(k[1]) && y(k[0]) <= y(k[1])) A = x(k[0]) <= x(k[2]) && y(k[0]) <= y(k[2]) ? k[0] : k[2];
    else A = x(k[1]) <= x(k[2]) && y(k[1]) <= y(k[2]) ? k[1] : k[2];
    if (x(k[0]) >= x(k[1]) && y(k[0]) >= y(k[1])) B = x(k[0]) >= x(k[2]) && y(k[0]) >= y(k[2]) ? k[0] : k[2];
    else B = x(k[1]) >= x(k[2]) && y(k[1]) >= y(k[2]) ? k[1] : k[2];
    C = k[0] != A && k[0] != B ? k[0] : k[1] != A && k[1] != B ? k[1] : k[2];
    C2 = prev[0] != A && prev[0] != B ? prev[0] : prev[1] != A && prev[1] != B ? prev[1] : prev[2];
    auto rectangle = [&](int c) { return (x(A) == x(c) && y(B) == y(c)) || (y(A) == y(c) && x(B) == x(c)); };
    auto colour = [&](int i) {
        Uint32 c = 0;
        std::memcpy(&c, &v[i].color, sizeof c);
        return c;
    };
    if (!rectangle(C) || !rectangle(C2) || colour(A) != colour(B) || colour(A) != colour(C) || colour(A) != colour(C2))
        return SdlQuad::Triangles;
    s.x = static_cast<int>(v[A].tex_coord.x * static_cast<float>(texw));
    s.y = static_cast<int>(v[A].tex_coord.y * static_cast<float>(texh));
    s.w = static_cast<int>(v[B].tex_coord.x * static_cast<float>(texw) - static_cast<float>(s.x));
    s.h = static_cast<int>(v[B].tex_coord.y * static_cast<float>(texh) - static_cast<float>(s.y));
    d = {x(A), y(A), x(B) - x(A), y(B) - y(A)};
    if (s.w > 0 && s.h > 0) return SdlQuad::Copy;
    return s.w == 0 || s.h == 0 ? SdlQuad::Triangles : SdlQuad::Other;  // nothing of the picture: a fill
}

}  // namespace

// The canvas (a target texture of the output's size and pixel format; none where the
// window's back buffer keeps the picture) and the still layer, made again when the size
// changes; false where the renderer has no target textures.
bool SdlRenderer::keep(int width, int height) {
    if (noCanvas_) return false;
    if (kept_ && canvasWidth_ == width && canvasHeight_ == height) return true;
    forgetKept();
    Uint32 format = SDL_PIXELFORMAT_ARGB8888;
    if (software_) {  // the window's own format, so that the same blitters run
        SDL_Window* window = SDL_RenderGetWindow(renderer_);
        SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : nullptr;
        if (!surface) {  // drawing on a surface of the caller's: drawn whole (screenshots only)
            noCanvas_ = true;
            return false;
        }
        format = surface->format->format;
    }
    auto target = [&] {
        SDL_Texture* t = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, width, height);
        if (t) {
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
            SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
        }
        return t;
    };
    if (!window_) {
        canvas_ = target();
        if (!canvas_) {
            noCanvas_ = true;
            return false;
        }
    }
    if (!software_) stillLayer_ = target();  // none: damage is painted from the background up
    canvasWidth_ = width;
    canvasHeight_ = height;
    kept_ = true;
    still_ = 0;
    return true;
}

void SdlRenderer::draw(const DrawList& frame) {
    ++frame_;
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    if (window_ && unknownAges_ >= kUnknownAgesBeforeTexture) {  // never told: a texture keeps the picture
        window_.reset();
        forgetKept();
    }
    const bool kept = keep(width, height);
    const bool whole = !kept || whole_ || frame.view != shown_.view || width != shownWidth_ || height != shownHeight_;
    bounds_.assign(frame.items.size(), Box{});
    SDL_Color bg = toSdlColor(frame.view.background);
    SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
    if (!kept) {
        SDL_RenderClear(renderer_);
        for (const DrawItem& item : frame.items) drawItem(item, frame.view, width, height);
        painted_ = static_cast<long long>(width) * height;
        changedAll_ = true;
    } else if (software_) {
        drawOverStill(frame, canvas_, width, height, whole);
    } else {
        drawDamage(frame, width, height, whole);
        changedAll_ = true;
    }
    drawnSinceShow_ = true;
    shown_ = frame;
    shownBounds_.swap(bounds_);
    shownWidth_ = width;
    shownHeight_ = height;
    whole_ = false;
    if (frame_ % 60 == 0) {
        touchShown();
        evictTexts();
        evictPictures();
    }
}

// GPU: the tiles under what changed are painted again, clipped, on the canvas, which is
// then copied to the window, or straight into the window's back buffer, together with the
// tiles changed since the frame that buffer holds. A tile starts from the still layer (the
// items at the bottom of the list that stand still, drawn once), copied, so only the moving
// items and those above them are blended again.
void SdlRenderer::drawDamage(const DrawList& frame, int width, int height, bool whole) {
    std::vector<Box> rects;
    const bool compared = !whole;
    if (compared) {
        markDamage(frame, width, height);
        if (window_) {
            const std::vector<unsigned char> own = damage_;
            const int age = drawnSinceShow_ ? 1 : window_->age();
            unknownAges_ = age == 0 ? unknownAges_ + 1 : 0;
            if (!history_.addSince(age, damage_)) whole = true;
            history_.add(own, false);
        }
        rects = damagedRects(width, height);
        long long area = 0;
        for (const Box& r : rects) area += static_cast<long long>(r.x1 - r.x0) * (r.y1 - r.y0);
        if (area * 4 >= static_cast<long long>(width) * height * 3) whole = true;  // most of it: at once
        painted_ = area;
    } else {
        for (std::size_t k = 0; k < frame.items.size(); ++k) bounds_[k] = bounds(frame.items[k], frame.view, width, height);
    }

    SDL_Texture* canvas = canvas_;  // nullptr: the window's back buffer
    std::size_t from = 0;  // the items below come from the still layer
    if (whole) {
        if (window_ && !compared) history_.add({}, true);  // what changed is not known
        still_ = 0;  // made again from the next frame on
        SDL_SetRenderTarget(renderer_, canvas);
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_RenderClear(renderer_);
        for (const DrawItem& item : frame.items) drawItem(item, frame.view, width, height);
        painted_ = static_cast<long long>(width) * height;
    } else {
        if (stillLayer_) {
            std::size_t same = 0;
            while (same < frame.items.size() && same < shown_.items.size() && frame.items[same] == shown_.items[same]) ++same;
            SDL_SetRenderTarget(renderer_, stillLayer_);
            SDL_RenderSetClipRect(renderer_, nullptr);
            if (same < still_ || still_ == 0) {
                SDL_RenderClear(renderer_);
                still_ = 0;
            }
            for (; still_ < same; ++still_) drawItem(frame.items[still_], frame.view, width, height);
            from = still_;
        }
        SDL_SetRenderTarget(renderer_, canvas);
        // Into the window, the still layer's tiles are copied as memory (the rectangles do not
        // overlap), not through a shader.
        const bool blitted = stillLayer_ && !canvas && blitToWindow(stillLayer_, rects, height);
        for (const Box& r : rects) {
            const SDL_Rect clip{r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0};
            SDL_RenderSetClipRect(renderer_, &clip);
            if (stillLayer_) {
                if (!blitted) SDL_RenderCopy(renderer_, stillLayer_, &clip, &clip);
            } else {  // SDL_RenderClear would ignore the clip: the background is filled, not blended
                SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
                SDL_RenderFillRect(renderer_, &clip);
                SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
            }
            for (std::size_t k = from; k < frame.items.size(); ++k)
                if (bounds_[k].meets(r)) drawItem(frame.items[k], frame.view, width, height);
        }
        SDL_RenderSetClipRect(renderer_, nullptr);
    }
    SDL_SetRenderTarget(renderer_, nullptr);
    if (canvas) {
        if (!blitToWindow(canvas, {Box{0, 0, width, height}}, height)) SDL_RenderCopy(renderer_, canvas, nullptr, nullptr);
        return;
    }
    if (!drawnSinceShow_) toShow_.clear();
    if (whole) toShow_.assign(1, PixelRect{0, 0, width, height});
    else if (toShow_.size() + rects.size() > kMaxRects) toShow_.assign(1, PixelRect{0, 0, width, height});
    else
        for (const Box& r : rects) toShow_.push_back({r.x0, r.y0, r.x1, r.y1});
}

// Desktop OpenGL copies the canvas (or the still layer's tiles) to the window as memory
// (glBlitFramebuffer), where SDL's copy would run every pixel through a shader: with a
// software GL such as Mesa's llvmpipe that copy alone costs more than the moving things it
// shows. The texture is bound the way SDL allows (SDL_GL_BindTexture), the framebuffer bindings left as SDL set
// them (the window's) and a scissor that is still on put back. Anywhere else, or when a
// function is missing, SDL copies it.
bool SdlRenderer::blitToWindow(SDL_Texture* canvas, const std::vector<Box>& rects, int height) {
#ifdef __EMSCRIPTEN__
    (void)canvas, (void)rects, (void)height;
    return false;
#else
    if (blit_ == Blit::Unknown) {
        blit_ = Blit::No;
        SDL_RendererInfo info{};
        if (SDL_GetRendererInfo(renderer_, &info) != 0 || std::string(info.name) != "opengl") return false;
        auto gl = std::make_shared<Gl>();
        auto load = [](const char* name) { return SDL_GL_GetProcAddress(name); };
        gl->genFramebuffers = reinterpret_cast<PFNGLGENFRAMEBUFFERSPROC>(load("glGenFramebuffers"));
        gl->deleteFramebuffers = reinterpret_cast<PFNGLDELETEFRAMEBUFFERSPROC>(load("glDeleteFramebuffers"));
        gl->bindFramebuffer = reinterpret_cast<PFNGLBINDFRAMEBUFFERPROC>(load("glBindFramebuffer"));
        gl->framebufferTexture2D = reinterpret_cast<PFNGLFRAMEBUFFERTEXTURE2DPROC>(load("glFramebufferTexture2D"));
        gl->checkFramebufferStatus = reinterpret_cast<PFNGLCHECKFRAMEBUFFERSTATUSPROC>(load("glCheckFramebufferStatus"));
        gl->blitFramebuffer = reinterpret_cast<PFNGLBLITFRAMEBUFFERPROC>(load("glBlitFramebuffer"));
        gl->getIntegerv = reinterpret_cast<void(APIENTRY*)(GLenum, GLint*)>(load("glGetIntegerv"));
        gl->isEnabled = reinterpret_cast<GLboolean(APIENTRY*)(GLenum)>(load("glIsEnabled"));
        gl->enable = reinterpret_cast<void(APIENTRY*)(GLenum)>(load("glEnable"));
        gl->disable = reinterpret_cast<void(APIENTRY*)(GLenum)>(load("glDisable"));
        gl->getError = reinterpret_cast<GLenum(APIENTRY*)()>(load("glGetError"));
        if (!gl->genFramebuffers || !gl->deleteFramebuffers || !gl->bindFramebuffer || !gl->framebufferTexture2D ||
            !gl->checkFramebufferStatus || !gl->blitFramebuffer || !gl->getIntegerv || !gl->isEnabled || !gl->enable ||
            !gl->disable || !gl->getError)
            return false;
        gl_ = gl;
        blit_ = Blit::Yes;
    }
    if (blit_ != Blit::Yes) return false;
    const Gl& gl = *std::static_pointer_cast<Gl>(gl_);
    if (SDL_GL_BindTexture(canvas, nullptr, nullptr) != 0) return false;
    GLint texture2d = 0, rectangle = 0;
    gl.getIntegerv(GL_TEXTURE_BINDING_2D, &texture2d);
    gl.getIntegerv(GL_TEXTURE_BINDING_RECTANGLE_ARB, &rectangle);
    SDL_GL_UnbindTexture(canvas);
    const GLenum target = rectangle ? GL_TEXTURE_RECTANGLE_ARB : GL_TEXTURE_2D;
    const GLuint texture = static_cast<GLuint>(rectangle ? rectangle : texture2d);
    if (!texture) return false;
    if (blitTexture_ != texture) {
        if (blitFramebuffer_) gl.deleteFramebuffers(1, &blitFramebuffer_);
        gl.genFramebuffers(1, &blitFramebuffer_);
        gl.bindFramebuffer(GL_READ_FRAMEBUFFER, blitFramebuffer_);
        gl.framebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, target, texture, 0);
        const bool complete = gl.checkFramebufferStatus(GL_READ_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        gl.bindFramebuffer(GL_FRAMEBUFFER, 0);
        if (!complete) {
            blit_ = Blit::No;
            return false;
        }
        blitTexture_ = texture;
    }
    for (int i = 0; i < 16 && gl.getError() != GL_NO_ERROR; ++i) {
    }
    const bool scissor = gl.isEnabled(GL_SCISSOR_TEST) == GL_TRUE;
    if (scissor) gl.disable(GL_SCISSOR_TEST);
    gl.bindFramebuffer(GL_READ_FRAMEBUFFER, blitFramebuffer_);
    gl.bindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // SDL draws a target with its first row at the bottom of the GL texture, and the window
    // with its first row at the top: the copy turns it over.
    for (const Box& r : rects)
        gl.blitFramebuffer(r.x0, r.y0, r.x1, r.y1, r.x0, height - r.y0, r.x1, height - r.y1, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    const bool copied = gl.getError() == GL_NO_ERROR;  // e.g. a multisampled window: SDL copies from now on
    gl.bindFramebuffer(GL_FRAMEBUFFER, 0);
    if (scissor) gl.enable(GL_SCISSOR_TEST);
    if (!copied) blit_ = Blit::No;
    return copied;
#endif
}

// Software: the still items at the bottom of the list stay drawn in the canvas. The
// window keeps the last frame, so the tiles under what changed are copied from the canvas
// and every item above the still ones that meets them is drawn over them, clipped. Where
// most of the window changed, or an item SDL cannot draw exactly under a clip meets the
// damage, the canvas is copied whole and every item above it drawn over it.
void SdlRenderer::drawOverStill(const DrawList& frame, SDL_Texture* canvas, int width, int height, bool whole) {
    std::size_t same = 0;  // the items at the bottom that are the ones shown
    if (!whole)
        while (same < frame.items.size() && same < shown_.items.size() && frame.items[same] == shown_.items[same]) ++same;
    SDL_SetRenderTarget(renderer_, canvas);
    if (whole || same < still_) {
        SDL_RenderClear(renderer_);
        still_ = 0;
    }
    for (; still_ < same; ++still_) drawItem(frame.items[still_], frame.view, width, height);
    SDL_SetRenderTarget(renderer_, nullptr);

    std::vector<Box> rects;
    bool all = whole || !linear_;
    if (all) {
        for (std::size_t k = 0; k < frame.items.size(); ++k) bounds_[k] = bounds(frame.items[k], frame.view, width, height);
    } else {
        markDamage(frame, width, height);
        rects = damagedRects(width, height);
        long long area = 0;
        for (const Box& r : rects) area += static_cast<long long>(r.x1 - r.x0) * (r.y1 - r.y0);
        all = area * 4 >= static_cast<long long>(width) * height * 3;
        for (std::size_t k = still_; k < frame.items.size() && !all; ++k)
            if (std::any_of(rects.begin(), rects.end(), [&](const Box& r) { return bounds_[k].meets(r); }) &&
                !clipSafe(frame.items[k], frame.view, width, height))
                all = true;
        painted_ = area;
    }
    if (all) {
        SDL_RenderCopy(renderer_, canvas, nullptr, nullptr);
        for (std::size_t k = still_; k < frame.items.size(); ++k) drawItem(frame.items[k], frame.view, width, height);
        painted_ = static_cast<long long>(width) * height;
        changedAll_ = true;
    } else {
        for (const Box& r : rects) {
            const SDL_Rect clip{r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0};
            SDL_RenderSetClipRect(renderer_, &clip);
            clip_ = &clip;
            SDL_RenderCopy(renderer_, canvas, &clip, &clip);
            for (std::size_t k = still_; k < frame.items.size(); ++k)
                if (bounds_[k].meets(r)) drawItem(frame.items[k], frame.view, width, height);
        }
        clip_ = nullptr;
        SDL_RenderSetClipRect(renderer_, nullptr);
        for (const Box& r : rects) changed_.push_back({r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0});
        if (changed_.size() > 4 * kMaxRects) changedAll_ = true;  // drawn again and again, not shown
    }
    // A stretched copy not used for a second goes (a picture that stops growing keeps one).
    for (auto it = stretched_.begin(); it != stretched_.end();) {
        if (frame_ - it->used > 60) {
            SDL_DestroyTexture(it->texture);
            it = stretched_.erase(it);
        } else {
            ++it;
        }
    }
}

// Which items of the last frame are in this one: a common subsequence of the two lists,
// found in order with a short look-ahead where they differ. What is not in it marks damage.
// Both renderers diff their frames here; every item of this frame gets its bounds (those it
// shares with the last frame keep theirs).
void SdlRenderer::markDamage(const DrawList& frame, int width, int height) {
    tilesX_ = (width + kTile - 1) / kTile;
    tilesY_ = (height + kTile - 1) / kTile;
    damage_.assign(static_cast<std::size_t>(tilesX_) * static_cast<std::size_t>(tilesY_), 0);
    const std::vector<DrawItem>& was = shown_.items;
    const std::vector<DrawItem>& now = frame.items;
    std::size_t i = 0, j = 0;
    auto gone = [&](std::size_t k) { markChanged(was[k], shownBounds_[k], frame.view, width, height); };
    auto came = [&](std::size_t k) {
        bounds_[k] = bounds(now[k], frame.view, width, height);
        markChanged(now[k], bounds_[k], frame.view, width, height);
    };
    while (i < was.size() && j < now.size()) {
        if (was[i] == now[j]) {
            bounds_[j] = shownBounds_[i];
            ++i, ++j;
            continue;
        }
        std::size_t skipWas = 0, skipNow = 0;
        for (std::size_t a = 1; a <= kLookAhead && i + a < was.size() && !skipWas; ++a)
            if (was[i + a] == now[j]) skipWas = a;
        for (std::size_t b = 1; b <= kLookAhead && j + b < now.size() && !skipNow; ++b)
            if (now[j + b] == was[i]) skipNow = b;
        if (skipWas && (!skipNow || skipWas <= skipNow)) {
            for (std::size_t k = 0; k < skipWas; ++k) gone(i + k);
            i += skipWas;
        } else if (skipNow) {
            for (std::size_t k = 0; k < skipNow; ++k) came(j + k);
            j += skipNow;
        } else {
            gone(i++);
            came(j++);
        }
    }
    while (i < was.size()) gone(i++);
    while (j < now.size()) came(j++);
}

// Whether SDL's software renderer draws the item under a clip as it does without one. Its
// triangles and unscaled copies it does; a scaled copy copyRect makes so; a mirrored copy
// and a textured rectangle among triangles (which SDL turns into a copy) it does not.
bool SdlRenderer::clipSafe(const DrawItem& item, const View& view, int width, int height) {
    if (item.kind == DrawItem::Kind::Text || !item.sprite || item.sprite->file.empty()) return true;
    // Not drawn at all (and its picture not loaded for the question).
    if (std::all_of(item.vertices.begin(), item.vertices.end(), [](const DrawVertex& v) { return v.color.a <= 0; })) return true;
    const ToPixels toPixels(view, item.space == DrawSpace::World, width, height);
    if (item.kind == DrawItem::Kind::Quad && item.vertices.size() == 6) {
        const DrawVertex& a = item.vertices[0];
        const DrawVertex& c = item.vertices[2];
        const SDL_FPoint pa = toPixels(a.position), pc = toPixels(c.position);
        return (pc.x - pa.x) * (c.uv.x - a.uv.x) >= 0 && (pc.y - pa.y) * (c.uv.y - a.uv.y) >= 0;
    }
    // Drawn quad by quad (drawTriangles): a quad SDL copies is cut right, one it fills as
    // triangles too; any other triangle that could make a rectangle with its neighbour is not.
    SDL_Texture* tex = texture(*item.sprite);
    int tw = 0, th = 0;
    if (tex) SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
    const std::size_t count = item.vertices.size() - item.vertices.size() % 3;
    SDL_Vertex quad[6];
    for (std::size_t k = 0; k < count; k += 3) {
        if (count % 6 == 0 && k % 6 == 0) {
            for (std::size_t v = 0; v < 6; ++v) {
                const DrawVertex& from = item.vertices[k + v];
                quad[v] = {toPixels(from.position), toSdlColor(from.color), {from.uv.x, from.uv.y}};
            }
            SDL_Rect s{};
            SDL_FRect d{};
            const SdlQuad drawn = sdlQuad(quad, tw, th, s, d);
            if (drawn == SdlQuad::Copy || drawn == SdlQuad::Triangles) {
                k += 3;
                continue;
            }
        }
        SDL_FPoint p[3];
        for (std::size_t v = 0; v < 3; ++v) p[v] = toPixels(item.vertices[k + v].position);
        const bool sharedX = p[0].x == p[1].x || p[1].x == p[2].x || p[0].x == p[2].x;
        const bool sharedY = p[0].y == p[1].y || p[1].y == p[2].y || p[0].y == p[2].y;
        if (sharedX && sharedY) return false;
    }
    return true;
}

// SDL's software renderer copies to whole pixels (truncated), and stretches a scaled copy
// into a picture of that size before blending it; under a clip it stretches only the part
// inside, mapped from a rounded source rectangle, and the pixels come out different. So
// under a clip a scaled copy is stretched whole here and copied unscaled: the same stretch
// and blend, cut exactly. The stretched picture is kept while it is drawn at that size, so
// a still picture that damage meets (the letter's outline under the swaying pictures, in
// several tiles a frame) is stretched once, not in every tile of every frame.
void SdlRenderer::copyRect(SDL_Texture* tex, const SDL_Rect& src, const SDL_FRect& dst) {
    if (!clip_) {
        SDL_RenderCopyF(renderer_, tex, &src, &dst);
        return;
    }
    int tw = 0, th = 0;
    SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
    const SDL_Rect whole{0, 0, tw, th};
    SDL_Rect from{};
    if (!SDL_IntersectRect(&src, &whole, &from)) return;
    const SDL_Rect to{static_cast<int>(dst.x), static_cast<int>(dst.y), static_cast<int>(dst.w), static_cast<int>(dst.h)};
    if (to.w == from.w && to.h == from.h) {  // unscaled: SDL cuts it exactly
        SDL_RenderCopyF(renderer_, tex, &src, &dst);
        return;
    }
    if (to.w <= 0 || to.h <= 0) return;  // nothing to see
    SDL_Texture* pre = stretched(tex, from, to.w, to.h);
    if (!pre) {
        SDL_RenderCopyF(renderer_, tex, &src, &dst);
        return;
    }
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_GetTextureColorMod(tex, &r, &g, &b);
    SDL_GetTextureAlphaMod(tex, &a);
    SDL_GetTextureBlendMode(tex, &blend);
    SDL_SetTextureColorMod(pre, r, g, b);
    SDL_SetTextureAlphaMod(pre, a);
    SDL_SetTextureBlendMode(pre, blend);
    SDL_RenderCopy(renderer_, pre, nullptr, &to);
}

// `from` of `tex` stretched to w x h as SDL stretches it for a scaled copy (linearly, no
// blending); one per picture and size, drawn at in this frame.
SDL_Texture* SdlRenderer::stretched(SDL_Texture* tex, const SDL_Rect& from, int w, int h) {
    int pw = 0, ph = 0;
    for (Stretched& s : stretched_)
        if (s.from == tex && SDL_RectEquals(&s.src, &from) && SDL_QueryTexture(s.texture, nullptr, nullptr, &pw, &ph) == 0 &&
            pw == w && ph == h) {
            s.used = frame_;
            return s.texture;
        }
    // The same picture at another size before this frame: a growing picture keeps one.
    for (auto it = stretched_.begin(); it != stretched_.end();) {
        if (it->from == tex && it->used != frame_) {
            SDL_DestroyTexture(it->texture);
            it = stretched_.erase(it);
        } else {
            ++it;
        }
    }
    Uint32 format = 0;
    if (SDL_QueryTexture(tex, &format, nullptr, nullptr, nullptr) != 0) return nullptr;
    SDL_Texture* pre = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!pre) return nullptr;
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_GetTextureColorMod(tex, &r, &g, &b);
    SDL_GetTextureAlphaMod(tex, &a);
    SDL_GetTextureBlendMode(tex, &blend);
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
    SDL_Texture* target = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, pre);
    SDL_RenderCopy(renderer_, tex, &from, nullptr);
    SDL_SetRenderTarget(renderer_, target);
    SDL_SetTextureColorMod(tex, r, g, b);
    SDL_SetTextureAlphaMod(tex, a);
    SDL_SetTextureBlendMode(tex, blend);
    stretched_.push_back({tex, from, pre, frame_});
    return pre;
}

void SdlRenderer::destroyTexture(SDL_Texture* tex) {
    for (auto it = stretched_.begin(); it != stretched_.end();) {
        if (it->from == tex) {
            SDL_DestroyTexture(it->texture);
            it = stretched_.erase(it);
        } else {
            ++it;
        }
    }
    SDL_DestroyTexture(tex);
}

void SdlRenderer::drawItem(const DrawItem& item, const View& view, int width, int height) {
    if (item.kind == DrawItem::Kind::Text) drawText(item, height);
    else drawTriangles(item, view, width, height);
}

SdlRenderer::Box SdlRenderer::bounds(const DrawItem& item, const View& view, int width, int height) {
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    auto add = [&](float ax, float ay, float bx, float by) {
        x0 = std::min(x0, ax), y0 = std::min(y0, ay), x1 = std::max(x1, bx), y1 = std::max(y1, by);
    };
    if (item.kind == DrawItem::Kind::Text) {
        layOut(item, height, [&](const PlacedText&, const CachedText&, float ax, float ay, float bx, float by) {
            add(ax, ay, bx, by);
        });
        const float ring = item.outlineWidth > 0 ? item.outlineWidth : 0;
        x0 -= ring, y0 -= ring, x1 += ring, y1 += ring;
    } else {
        const ToPixels toPixels(view, item.space == DrawSpace::World, width, height);
        for (const DrawVertex& v : item.vertices) {
            const SDL_FPoint p = toPixels(v.position);
            add(p.x, p.y, p.x, p.y);
        }
    }
    if (x1 < x0) return {};
    auto lo = [](float v) { return static_cast<int>(std::max(std::floor(v), -1e9f)) - kBoundsMargin; };
    auto hi = [](float v) { return static_cast<int>(std::min(std::ceil(v), 1e9f)) + kBoundsMargin; };
    return {lo(x0), lo(y0), hi(x1), hi(y1)};
}

// An item that came or went: the tiles under it are painted again. Triangles are taken
// two at a time, so scattered particles or a thin curve mark the tiles they cover, not
// the box around all of them.
void SdlRenderer::markChanged(const DrawItem& item, const Box& box, const View& view, int width, int height) {
    auto mark = [&](Box b) {
        b.x0 = std::max(b.x0, 0), b.y0 = std::max(b.y0, 0);
        b.x1 = std::min(b.x1, width), b.y1 = std::min(b.y1, height);
        if (b.empty()) return;
        for (int ty = b.y0 / kTile; ty <= (b.y1 - 1) / kTile; ++ty)
            for (int tx = b.x0 / kTile; tx <= (b.x1 - 1) / kTile; ++tx)
                damage_[static_cast<std::size_t>(ty * tilesX_ + tx)] = 1;
    };
    if (item.kind == DrawItem::Kind::Text || item.vertices.size() <= kChunk) {
        mark(box);
        return;
    }
    const ToPixels toPixels(view, item.space == DrawSpace::World, width, height);
    for (std::size_t start = 0; start < item.vertices.size(); start += kChunk) {
        float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
        for (std::size_t k = start; k < std::min(start + kChunk, item.vertices.size()); ++k) {
            const SDL_FPoint p = toPixels(item.vertices[k].position);
            x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
        }
        x0 = std::clamp(x0, -1e6f, 1e6f), x1 = std::clamp(x1, -1e6f, 1e6f);
        y0 = std::clamp(y0, -1e6f, 1e6f), y1 = std::clamp(y1, -1e6f, 1e6f);
        mark({static_cast<int>(std::floor(x0)) - kBoundsMargin, static_cast<int>(std::floor(y0)) - kBoundsMargin,
              static_cast<int>(std::ceil(x1)) + kBoundsMargin, static_cast<int>(std::ceil(y1)) + kBoundsMargin});
    }
}

// The damaged tiles as few rectangles: runs along each row of tiles, joined with the same
// run in the rows below. Too many, and the tiles are taken two by two, then four by four...
std::vector<SdlRenderer::Box> SdlRenderer::damagedRects(int width, int height) const {
    for (int group = 1;; group *= 2) {
        const int gx = (tilesX_ + group - 1) / group, gy = (tilesY_ + group - 1) / group;
        auto damaged = [&](int cx, int cy) {
            for (int ty = cy * group; ty < std::min((cy + 1) * group, tilesY_); ++ty)
                for (int tx = cx * group; tx < std::min((cx + 1) * group, tilesX_); ++tx)
                    if (damage_[static_cast<std::size_t>(ty * tilesX_ + tx)]) return true;
            return false;
        };
        std::vector<Box> rects;  // in cells until the end
        std::vector<std::size_t> open, stillOpen;
        for (int cy = 0; cy < gy; ++cy) {
            stillOpen.clear();
            for (int cx = 0; cx < gx;) {
                if (!damaged(cx, cy)) {
                    ++cx;
                    continue;
                }
                int end = cx;
                while (end < gx && damaged(end, cy)) ++end;
                bool joined = false;
                for (std::size_t k : open)
                    if (rects[k].x0 == cx && rects[k].x1 == end) {
                        rects[k].y1 = cy + 1;
                        stillOpen.push_back(k);
                        joined = true;
                        break;
                    }
                if (!joined) {
                    stillOpen.push_back(rects.size());
                    rects.push_back({cx, cy, end, cy + 1});
                }
                cx = end;
            }
            open.swap(stillOpen);
        }
        if (rects.size() > kMaxRects && gx * gy > 1) continue;
        const int cell = kTile * group;
        for (Box& r : rects)
            r = {r.x0 * cell, r.y0 * cell, std::min(r.x1 * cell, width), std::min(r.y1 * cell, height)};
        return rects;
    }
}

// Pictures and texts that stay on screen are in use even when no pixel of them is drawn
// again.
void SdlRenderer::touchShown() {
    for (const DrawItem& item : shown_.items) {
        if (item.kind == DrawItem::Kind::Text) {
            layOut(item, shownHeight_, [](const PlacedText&, const CachedText&, float, float, float, float) {});
        } else if (item.sprite && !item.sprite->file.empty()) {
            if (auto it = textures_.find(item.sprite->key); it != textures_.end()) it->second.lastUsed = frame_;
        }
    }
}

void SdlRenderer::drawTriangles(const DrawItem& item, const View& view, int width, int height) {
    if (item.vertices.empty()) return;
    // Wholly transparent (a picture waiting to fade in): nothing shows, nothing is loaded.
    if (std::all_of(item.vertices.begin(), item.vertices.end(), [](const DrawVertex& v) { return v.color.a <= 0; })) return;
    SDL_Texture* tex = nullptr;
    if (item.sprite && !item.sprite->file.empty()) {
        tex = texture(*item.sprite);
        if (!tex) return;
    }
    const ToPixels toPixels(view, item.space == DrawSpace::World, width, height);
    scratch_.resize(item.vertices.size());
    for (std::size_t i = 0; i < item.vertices.size(); ++i) {
        const DrawVertex& v = item.vertices[i];
        SDL_Vertex& out = scratch_[i];
        out.position = toPixels(v.position);
        out.color = toSdlColor(v.color);
        out.tex_coord = {v.uv.x, v.uv.y};
    }
    if (tex && item.kind == DrawItem::Kind::Quad && scratch_.size() == 6) {
        copyQuad(tex);
        return;
    }
    std::size_t count = scratch_.size() - scratch_.size() % 3;
    if (software_ && tex && count % 6 == 0) {
        // Quad by quad, the rectangles among them as the copies SDL would make, so that
        // they are cut right by a clip (copyRect); the same pixels as one call.
        int tw = 0, th = 0;
        SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
        for (std::size_t k = 0; k < count; k += 6) {
            SDL_Rect s{};
            SDL_FRect d{};
            if (sdlQuad(&scratch_[k], tw, th, s, d) == SdlQuad::Copy) {
                SDL_SetTextureColorMod(tex, scratch_[k].color.r, scratch_[k].color.g, scratch_[k].color.b);
                SDL_SetTextureAlphaMod(tex, scratch_[k].color.a);
                copyRect(tex, s, d);
            } else {
                SDL_RenderGeometry(renderer_, tex, &scratch_[k], 6, nullptr, 0);
            }
        }
        return;
    }
    SDL_RenderGeometry(renderer_, tex, scratch_.data(), static_cast<int>(count), nullptr, 0);
}

// A textured upright quad is copied as a rectangle: SDL's software renderer maps large,
// partly off-screen triangles wrongly, and a copy is cheaper anyway. Its corners 0 and 2
// are opposite (DrawItem::Kind::Quad).
void SdlRenderer::copyQuad(SDL_Texture* tex) {
    const SDL_Vertex& a = scratch_[0];
    const SDL_Vertex& c = scratch_[2];
    int tw = 0, th = 0;
    if (SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th) != 0) return;
    float u0 = std::min(a.tex_coord.x, c.tex_coord.x), u1 = std::max(a.tex_coord.x, c.tex_coord.x);
    float v0 = std::min(a.tex_coord.y, c.tex_coord.y), v1 = std::max(a.tex_coord.y, c.tex_coord.y);
    SDL_Rect src{static_cast<int>(std::lround(u0 * static_cast<float>(tw))),
                 static_cast<int>(std::lround(v0 * static_cast<float>(th))),
                 static_cast<int>(std::lround((u1 - u0) * static_cast<float>(tw))),
                 static_cast<int>(std::lround((v1 - v0) * static_cast<float>(th)))};
    float x0 = std::min(a.position.x, c.position.x), x1 = std::max(a.position.x, c.position.x);
    float y0 = std::min(a.position.y, c.position.y), y1 = std::max(a.position.y, c.position.y);
    if (x1 - x0 < 0.5f || y1 - y0 < 0.5f) return;  // nothing to see
    SDL_FRect dst{x0, y0, x1 - x0, y1 - y0};
    // The picture is mirrored where its u (or v) runs against the screen's x (or y).
    bool flipX = (c.position.x - a.position.x) * (c.tex_coord.x - a.tex_coord.x) < 0;
    bool flipY = (c.position.y - a.position.y) * (c.tex_coord.y - a.tex_coord.y) < 0;
    int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    SDL_SetTextureColorMod(tex, a.color.r, a.color.g, a.color.b);
    SDL_SetTextureAlphaMod(tex, a.color.a);
    if (software_ && flip == 0) copyRect(tex, src, dst);  // what SDL_RenderCopyExF does unturned, and clipped right
    else SDL_RenderCopyExF(renderer_, tex, &src, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
}

template <typename Stamp>
void SdlRenderer::layOut(const DrawItem& item, int height, Stamp&& stamp) {
    int size = std::max(1, static_cast<int>(std::lround(item.fontSize)));
    TTF_Font* f = font(size);
    if (!f) return;
    auto measure = [f](std::string_view s) {
        int w = 0;
        std::string line(s);
        if (line.empty() || TTF_SizeUTF8(f, line.c_str(), &w, nullptr) != 0) return 0.0f;
        return static_cast<float>(w);
    };
    float lineHeight = static_cast<float>(TTF_FontLineSkip(f));
    float boxTop = static_cast<float>(height) - item.boxMax.y;  // the box in SDL's y-down pixels
    for (const PlacedText& piece : layoutText(item, lineHeight, measure)) {
        if (piece.text.find_first_not_of(' ') == std::string::npos) continue;
        CachedText* t = text(size, piece.text);
        if (!t) continue;
        float x0 = std::round(item.boxMin.x + piece.x), y0 = std::round(boxTop + piece.top);
        stamp(piece, *t, x0, y0, x0 + static_cast<float>(t->width), y0 + static_cast<float>(t->height));
    }
}

void SdlRenderer::drawText(const DrawItem& item, int height) {
    layOut(item, height, [&](const PlacedText& piece, const CachedText& t, float x0, float y0, float x1, float y1) {
        auto stamp = [&](float dx, float dy, SDL_Color c) {
            if (software_) {  // the copy SDL's software renderer makes of this quad, clipped right
                SDL_SetTextureColorMod(t.texture, c.r, c.g, c.b);
                SDL_SetTextureAlphaMod(t.texture, c.a);
                const float left = x0 + dx, top = y0 + dy;
                copyRect(t.texture, {0, 0, t.width, t.height}, {left, top, (x1 + dx) - left, (y1 + dy) - top});
                return;
            }
            SDL_Vertex quad[6] = {{{x0 + dx, y0 + dy}, c, {0, 0}}, {{x1 + dx, y0 + dy}, c, {1, 0}},
                                  {{x1 + dx, y1 + dy}, c, {1, 1}}, {{x0 + dx, y0 + dy}, c, {0, 0}},
                                  {{x1 + dx, y1 + dy}, c, {1, 1}}, {{x0 + dx, y1 + dy}, c, {0, 1}}};
            SDL_RenderGeometry(renderer_, t.texture, quad, 6, nullptr, 0);
        };
        // An outline: the letters stamped in its colour all around, then the letters on top.
        if (piece.outline.a > 0 && item.outlineWidth > 0) {
            const float w = item.outlineWidth, d = w * 0.7071f;
            const float ring[8][2] = {{w, 0}, {-w, 0}, {0, w}, {0, -w}, {d, d}, {-d, d}, {d, -d}, {-d, -d}};
            for (const auto& o : ring) stamp(o[0], o[1], toSdlColor(piece.outline));
        }
        stamp(0, 0, toSdlColor(piece.color));
    });
}

SDL_Texture* SdlRenderer::texture(const Sprite& sprite) {
    auto it = textures_.find(sprite.key);
    if (it != textures_.end()) {
        it->second.lastUsed = frame_;
        it->second.ahead = false;
        return it->second.texture;
    }
    SDL_Texture* tex = upload(sprite, decoder_ ? decoder_->take(sprite.key) : nullptr);
    textures_.emplace(sprite.key, CachedPicture{tex, frame_, false});
    return tex;
}

SDL_Texture* SdlRenderer::upload(const Sprite& sprite, SDL_Surface* decoded) {
    std::string path = assetDir_ + "/" + sprite.file;
    SDL_Texture* tex = nullptr;
    if (decoded) {
        tex = SDL_CreateTextureFromSurface(renderer_, decoded);
        SDL_FreeSurface(decoded);
    }
    if (!tex) tex = IMG_LoadTexture(renderer_, path.c_str());
    if (tex) {
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        // The index's size decides the picture's size on screen: a wrong one is said once.
        int w = 0, h = 0;
        if (SDL_QueryTexture(tex, nullptr, nullptr, &w, &h) == 0 && (w != sprite.width || h != sprite.height) &&
            warnedSizes_.insert(sprite.key).second)
            logWarning("picture " + path + " is " + std::to_string(w) + "x" + std::to_string(h) +
                       " pixels, but the asset index says " + std::to_string(sprite.width) + "x" +
                       std::to_string(sprite.height) + "; it is drawn at the index's size");
    } else {
        logWarning("cannot load picture " + path + ": " + IMG_GetError());
    }
    return tex;
}

void SdlRenderer::uploadDecoded() {
    if (!decoder_) return;
    for (auto& [sprite, surface] : decoder_->takeReady()) {
        // One that would not decode is left to its first draw, which says why.
        if (!surface || textures_.count(sprite->key)) {
            SDL_FreeSurface(surface);
            continue;
        }
        SDL_Texture* tex = upload(*sprite, surface);
        textures_.emplace(sprite->key, CachedPicture{tex, frame_, tex != nullptr});
    }
    if (!decoder_->allTaken()) return;
    decoder_.reset();
#ifdef __GLIBC__
    // The decoding thread's own malloc arena held every picture once; give its pages back.
    malloc_trim(0);
#endif
}

TTF_Font* SdlRenderer::font(int pixelSize) {
    ++fontUse_;
    auto it = fonts_.find(pixelSize);
    if (it != fonts_.end()) {
        it->second.lastUsed = fontUse_;
        return it->second.font;
    }
    if (face_.empty()) {
        if (SDL_RWops* file = SDL_RWFromFile(fontFile_.c_str(), "rb")) {
            const Sint64 size = SDL_RWsize(file);
            if (size > 0) {
                face_.resize(static_cast<std::size_t>(size));
                if (SDL_RWread(file, face_.data(), 1, face_.size()) != face_.size()) face_.clear();
            }
            SDL_RWclose(file);
        }
    }
    TTF_Font* f = face_.empty() ? nullptr
                                : TTF_OpenFontRW(SDL_RWFromConstMem(face_.data(), static_cast<int>(face_.size())), 1, pixelSize);
    if (!f && !fontFailed_) {  // said once, not again at each size
        fontFailed_ = true;
        logWarning("cannot open font " + fontFile_ + ": " +
                   (face_.empty() ? std::string("the file is missing, empty or unreadable") : std::string(TTF_GetError())) +
                   "; text is not drawn");
    }
    if (fonts_.size() >= kMaxFontSizes) {  // the least recently used size goes
        int oldestSize = 0;
        std::uint64_t oldestUse = UINT64_MAX;
        TTF_Font* oldestFont = nullptr;
        for (const auto& [size, open] : fonts_)
            if (open.lastUsed < oldestUse) {
                oldestUse = open.lastUsed;
                oldestSize = size;
                oldestFont = open.font;
            }
        if (oldestFont) TTF_CloseFont(oldestFont);
        fonts_.erase(oldestSize);
    }
    fonts_.emplace(pixelSize, OpenFont{f, fontUse_});
    return f;
}

void SdlRenderer::releaseAllButLastDrawn() {
    touchShown();  // on screen, whether or not its pixels were painted again
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.texture && it->second.lastUsed != frame_ && !it->second.ahead) {
            destroyTexture(it->second.texture);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = texts_.begin(); it != texts_.end();) {
        if (it->second.lastUsed != frame_) {
            destroyTexture(it->second.texture);
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
}

void SdlRenderer::releasePicturesNotIn(const DrawList& next) {
    std::unordered_set<std::string_view> shown;
    for (const DrawItem& item : next.items)
        if (item.sprite) shown.insert(item.sprite->key);
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.texture && !it->second.ahead && !shown.count(it->first)) {
            destroyTexture(it->second.texture);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

SdlRenderer::CachedText* SdlRenderer::text(int pixelSize, const std::string& line) {
    std::string key = std::to_string(pixelSize) + ":" + line;
    auto it = texts_.find(key);
    if (it == texts_.end()) {
        SDL_Surface* surface = TTF_RenderUTF8_Blended(font(pixelSize), line.c_str(), SDL_Color{255, 255, 255, 255});
        if (!surface) return nullptr;
        CachedText t{SDL_CreateTextureFromSurface(renderer_, surface), surface->w, surface->h, 0};
        SDL_FreeSurface(surface);
        if (!t.texture) return nullptr;
        SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
        it = texts_.emplace(std::move(key), t).first;
    }
    it->second.lastUsed = frame_;
    return &it->second;
}

void SdlRenderer::evictTexts() {
    for (auto it = texts_.begin(); it != texts_.end();) {
        if (frame_ - it->second.lastUsed > kTextKeepFrames) {
            destroyTexture(it->second.texture);
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
}

void SdlRenderer::evictPictures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.texture && frame_ - it->second.lastUsed > kPictureKeepFrames && !it->second.ahead) {
            destroyTexture(it->second.texture);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

bool SdlRenderer::saveScreenshot(const std::string& file) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
    bool ok = surface && SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB24, surface->pixels, surface->pitch) == 0 &&
              IMG_SavePNG(surface, file.c_str()) == 0;
    if (!ok) logWarning("cannot write screenshot " + file + ": " + SDL_GetError());
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace engine
