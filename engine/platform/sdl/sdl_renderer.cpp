#include "engine/platform/sdl/sdl_renderer.h"

#include <SDL_image.h>

#include "engine/core/failure.h"
#include "engine/platform/sdl/software_presenter.h"
#include "engine/platform/sdl/whole_frame_presenter.h"

namespace engine {
namespace {

bool isSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

// Textures take their scale mode from the hint when made.
bool scalesLinearly() {
    const char* quality = SDL_GetHint(SDL_HINT_RENDER_SCALE_QUALITY);
    return quality && (SDL_strcasecmp(quality, "linear") == 0 || SDL_strcasecmp(quality, "best") == 0 ||
                       SDL_strcmp(quality, "1") == 0 || SDL_strcmp(quality, "2") == 0);
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, std::string assetDir, std::string fontFile)
    : renderer_(renderer),
      software_(isSoftware(renderer)),
      cache_(renderer, std::move(assetDir), std::move(fontFile)),
      painter_(renderer, cache_, software_),
      damage_([this](const DrawItem& item, int height) { return painter_.textBounds(item, height); }) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    if (software_) {
        presenter_ = std::make_unique<SoftwarePresenter>(renderer_, painter_, cache_, damage_, scalesLinearly());
        return;
    }
#ifdef __EMSCRIPTEN__
    // In the browser the canvas keeps its picture between frames where the page asked it to
    // (WindowBackBuffer::keptCanvas): only the tiles under what changed are painted into it,
    // scissored, which at a phone's pixel ratio spares the GPU the fill of the whole screen
    // every frame. Elsewhere a frame is drawn whole, straight to the canvas (the extra copy
    // of a picture kept in a texture costs more than it saves). Unchanged frames are not
    // drawn at all either way.
    if (auto kept = WindowBackBuffer::keptCanvas(renderer_)) {
        auto gpu = std::make_unique<GpuPresenter>(renderer_, painter_, damage_, std::move(kept));
        gpu_ = gpu.get();
        presenter_ = std::move(gpu);
    } else {
        drawWholeFrames();
    }
#else
    auto gpu = std::make_unique<GpuPresenter>(renderer_, painter_, damage_, WindowBackBuffer::open(renderer_));
    gpu_ = gpu.get();
    presenter_ = std::move(gpu);
#endif
}

SdlRenderer::~SdlRenderer() = default;

void SdlRenderer::drawWholeFrames() {
    presenter_ = std::make_unique<WholeFramePresenter>(renderer_, painter_);
    gpu_ = nullptr;
}

void SdlRenderer::keepPictureIn(Keep where) {
    if (gpu_) gpu_->keepIn(where == Keep::Window ? WindowBackBuffer::open(renderer_) : nullptr);
    else presenter_->forget();
}

void SdlRenderer::assumeBackBufferAge(int age) {
    if (gpu_) gpu_->keepIn(WindowBackBuffer::assumingAge(renderer_, age));
    else presenter_->forget();
}

void SdlRenderer::present(const DrawList& frame) {
    draw(frame);
    show();
}

void SdlRenderer::draw(const DrawList& frame) {
    cache_.nextFrame();
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    if (!presenter_->prepare(width, height)) drawWholeFrames();  // no target textures, or no window surface
    const DrawList* drawn = &frame;
    const bool whole = damage_.begin(frame, width, height);
    skipped_ = false;
    const std::size_t firstHeld = whole || !hold_ ? kNoneHeld : engine::holdSubPixelMotion(damage_.shown(), frame, width, height, held_);
    if (firstHeld != kNoneHeld) {
        drawn = &held_;
        damage_.begin(held_, width, height);
        damage_.movingFrom(firstHeld);  // a held item is not still: kept out of the still layer
        // Nothing moved a whole pixel and nothing else changed: the screen shows it already
        // (the frame it is compared with stays the one shown).
        skipped_ = held_ == damage_.shown();
    }
    if (!skipped_) {
        const SDL_Color bg = toSdlColor(drawn->view.background);
        SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
        presenter_->draw(*drawn, width, height, whole);
        damage_.end();
        unshown_ = true;
    }
    if (cache_.frame() % 60 == 0) {
        painter_.touch(damage_.shown(), damage_.shownHeight());  // what stays on screen stays cached
        cache_.evict();
    }
}

void SdlRenderer::show() {
    if (skipped_ && !unshown_) return;  // nothing painted since the last show: the screen has it
    presenter_->show();
    unshown_ = false;
}

void SdlRenderer::releaseAllButLastDrawn() {
    painter_.touch(damage_.shown(), damage_.shownHeight());  // on screen, whether or not its pixels were painted again
    cache_.releaseAllButUsedThisFrame();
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
