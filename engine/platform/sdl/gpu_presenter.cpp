#include "engine/platform/sdl/gpu_presenter.h"

namespace engine {

GpuPresenter::~GpuPresenter() {
    if (canvas_) SDL_DestroyTexture(canvas_);
    if (stillLayer_) SDL_DestroyTexture(stillLayer_);
}

void GpuPresenter::keepIn(std::unique_ptr<WindowBackBuffer> window) {
    window_ = std::move(window);
    forget();
}

void GpuPresenter::forget() {
    if (canvas_) SDL_DestroyTexture(canvas_);
    if (stillLayer_) SDL_DestroyTexture(stillLayer_);
    canvas_ = stillLayer_ = nullptr;
    blit_.forgetTextures();
    kept_ = false;
    toShow_.clear();
    history_.clear();
    unknownAges_ = 0;
    damage_.forget();
}

SDL_Texture* GpuPresenter::target(int width, int height) {
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (t) {
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
    }
    return t;
}

bool GpuPresenter::prepare(int width, int height) {
    if (window_ && unknownAges_ >= kUnknownAgesBeforeTexture) keepIn(nullptr);  // never told: a texture keeps the picture
    if (kept_ && width_ == width && height_ == height) return true;
    forget();
    if (!window_) {
        canvas_ = target(width, height);
        if (!canvas_) return false;
    }
    stillLayer_ = target(width, height);
    width_ = width;
    height_ = height;
    kept_ = true;
    stillItems_ = 0;
    return true;
}

// The tiles under what changed are painted again, clipped, on the canvas, which is then
// copied to the window, or straight into the window's back buffer, together with the tiles
// changed since the frame that buffer holds. A tile starts from the still layer, copied, so
// only the moving items and those above them are blended again.
void GpuPresenter::draw(const DrawList& frame, int width, int height, bool whole) {
    std::vector<PixelRect> rects;
    const bool compared = !whole;
    if (compared) {
        damage_.compare();
        if (window_) {
            const std::vector<unsigned char> own = damage_.tiles();
            const int age = drawnSinceShow_ ? 1 : window_->age();
            unknownAges_ = age == 0 ? unknownAges_ + 1 : 0;
            if (!history_.addSince(age, damage_.tiles())) whole = true;
            history_.add(own, false);
        }
        rects = damage_.rects();
        const long long area = FrameDamage::area(rects);
        if (area * 4 >= static_cast<long long>(width) * height * 3) whole = true;  // most of it: at once
        painted_ = area;
    } else {
        damage_.measureAll();
    }

    SDL_Texture* canvas = canvas_;  // nullptr: the window's back buffer
    std::size_t from = 0;           // the items below come from the still layer
    if (whole) {
        if (window_ && !compared) history_.add({}, true);  // what changed is not known
        stillItems_ = 0;  // made again from the next frame on
        SDL_SetRenderTarget(renderer_, canvas);
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_RenderClear(renderer_);
        for (const DrawItem& item : frame.items) painter_.draw(item, frame.view, width, height);
        painted_ = static_cast<long long>(width) * height;
    } else {
        if (stillLayer_) {
            const std::size_t same = damage_.sameAtBottom();
            SDL_SetRenderTarget(renderer_, stillLayer_);
            SDL_RenderSetClipRect(renderer_, nullptr);
            if (same < stillItems_ || stillItems_ == 0) {
                SDL_RenderClear(renderer_);
                stillItems_ = 0;
            }
            for (; stillItems_ < same; ++stillItems_) painter_.draw(frame.items[stillItems_], frame.view, width, height);
            from = stillItems_;
        }
        SDL_SetRenderTarget(renderer_, canvas);
        // Into the window, the still layer's tiles are copied as memory (the rectangles do not
        // overlap), not through a shader.
        const bool blitted = stillLayer_ && !canvas && blit_.copy(stillLayer_, rects, height);
        for (const PixelRect& r : rects) {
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
                if (damage_.bounds(k).meets(r)) painter_.draw(frame.items[k], frame.view, width, height);
        }
        SDL_RenderSetClipRect(renderer_, nullptr);
    }
    SDL_SetRenderTarget(renderer_, nullptr);
    if (canvas) {
        if (!blit_.copy(canvas, {PixelRect{0, 0, width, height}}, height)) SDL_RenderCopy(renderer_, canvas, nullptr, nullptr);
    } else {
        if (!drawnSinceShow_) toShow_.clear();
        if (whole || toShow_.size() + rects.size() > FrameDamage::kMaxRects) toShow_.assign(1, PixelRect{0, 0, width, height});
        else toShow_.insert(toShow_.end(), rects.begin(), rects.end());
    }
    drawnSinceShow_ = true;
}

// The window's back buffer goes to the screen its way (a swap, or a copy of the rectangles
// painted); a canvas has been copied to the window, which is presented.
void GpuPresenter::show() {
    drawnSinceShow_ = false;
    if (window_ && kept_) {
        window_->show(toShow_, width_, height_);
        toShow_.clear();
        return;
    }
    SDL_RenderPresent(renderer_);
}

}  // namespace engine
