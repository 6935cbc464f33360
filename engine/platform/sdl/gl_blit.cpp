/*
 * Blits rectangles from an SDL target texture to the window through a read framebuffer of its own.
 * The first copy() tests the renderer and loads the GL functions, and state_ keeps the answer for
 * later calls. The framebuffer is kept too, and is made again when the texture's GL name differs
 * from attached_. Errors are drained before the blit so that the check after it speaks for this
 * copy alone, and a false return leaves the copying to the caller.
 */
#include "engine/platform/sdl/gl_blit.h"

#ifndef __EMSCRIPTEN__
#include <SDL_opengl.h>
#endif

#include <string>

namespace engine {

GlBlit::GlBlit(SDL_Renderer* renderer) : renderer_(renderer) {}

#ifdef __EMSCRIPTEN__

// Empty, but it must be a complete type before the destructor below, which deletes through
// unique_ptr<Functions>.
struct GlBlit::Functions {};
GlBlit::~GlBlit() = default;
bool GlBlit::copy(SDL_Texture*, const std::vector<PixelRect>&, int) { return false; }

#else

// What copy() calls, looked up once.
struct GlBlit::Functions {
    PFNGLGENFRAMEBUFFERSPROC genFramebuffers;
    PFNGLDELETEFRAMEBUFFERSPROC deleteFramebuffers;
    PFNGLBINDFRAMEBUFFERPROC bindFramebuffer;
    PFNGLFRAMEBUFFERTEXTURE2DPROC framebufferTexture2D;
    PFNGLCHECKFRAMEBUFFERSTATUSPROC checkFramebufferStatus;
    PFNGLBLITFRAMEBUFFERPROC blitFramebuffer;
    // These older calls are loaded by name as well, so nothing here links to the GL library;
    // APIENTRY has to match the driver's calling convention.
    void(APIENTRY* getIntegerv)(GLenum, GLint*);
    GLboolean(APIENTRY* isEnabled)(GLenum);
    void(APIENTRY* enable)(GLenum);
    void(APIENTRY* disable)(GLenum);
    GLenum(APIENTRY* getError)();
};

GlBlit::~GlBlit() {
    if (gl_ && framebuffer_) gl_->deleteFramebuffers(1, &framebuffer_);
}

// The texture is bound the way SDL allows (SDL_GL_BindTexture), the framebuffer bindings
// left as SDL set them (the window's) and a scissor that is still on put back.
bool GlBlit::copy(SDL_Texture* canvas, const std::vector<PixelRect>& rects, int height) {
    if (state_ == State::Unknown) {
        // Set to No first, so each early return below settles the matter; Yes comes only once
        // every function is loaded.
        state_ = State::No;
        SDL_RendererInfo info{};
        if (SDL_GetRendererInfo(renderer_, &info) != 0 || std::string(info.name) != "opengl") return false;
        auto gl = std::make_unique<Functions>();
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
        gl_ = std::move(gl);
        state_ = State::Yes;
    }
    if (state_ != State::Yes) return false;
    const Functions& gl = *gl_;
    // SDL does not hand out the GL name, so the texture is bound and its name read back from the
    // binding.
    if (SDL_GL_BindTexture(canvas, nullptr, nullptr) != 0) return false;
    GLint texture2d = 0, rectangle = 0;
    gl.getIntegerv(GL_TEXTURE_BINDING_2D, &texture2d);
    // Where rectangle textures are unknown to GL this query fails, rectangle stays 0 and the 2D
    // name is taken; the error is dropped further down.
    gl.getIntegerv(GL_TEXTURE_BINDING_RECTANGLE_ARB, &rectangle);
    SDL_GL_UnbindTexture(canvas);
    const GLenum target = rectangle ? GL_TEXTURE_RECTANGLE_ARB : GL_TEXTURE_2D;
    const GLuint texture = static_cast<GLuint>(rectangle ? rectangle : texture2d);
    if (!texture) return false;
    // attached_ is 0 at first and after forgetTextures(), which no real texture is, so the
    // attachment is then made anew even for a reused name.
    if (attached_ != texture) {
        if (framebuffer_) gl.deleteFramebuffers(1, &framebuffer_);
        gl.genFramebuffers(1, &framebuffer_);
        gl.bindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
        gl.framebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, target, texture, 0);
        const bool complete = gl.checkFramebufferStatus(GL_READ_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        gl.bindFramebuffer(GL_FRAMEBUFFER, 0);
        if (!complete) {
            state_ = State::No;
            return false;
        }
        attached_ = texture;
    }
    // Bounded, since a lost context may report errors without end.
    for (int i = 0; i < 16 && gl.getError() != GL_NO_ERROR; ++i) {
    }
    const bool scissor = gl.isEnabled(GL_SCISSOR_TEST) == GL_TRUE;
    // A scissor would cut the blit to SDL's last clip rectangle.
    if (scissor) gl.disable(GL_SCISSOR_TEST);
    gl.bindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    gl.bindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // SDL draws a target with its first row at the bottom of the GL texture, and the window
    // with its first row at the top: the copy turns it over.
    for (const PixelRect& r : rects)
        gl.blitFramebuffer(r.x0, r.y0, r.x1, r.y1, r.x0, height - r.y0, r.x1, height - r.y1, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    // With height 600, rows 0 to 32 went to 600 down to 568: same size, reversed. One error fails
    // the whole call, whichever rectangle raised it.
    const bool copied = gl.getError() == GL_NO_ERROR;  // e.g. a multisampled window: SDL copies from now on
    gl.bindFramebuffer(GL_FRAMEBUFFER, 0);
    if (scissor) gl.enable(GL_SCISSOR_TEST);
    if (!copied) state_ = State::No;
    return copied;
}

#endif

}  // namespace engine
