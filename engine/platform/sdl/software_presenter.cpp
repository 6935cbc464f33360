#include "engine/platform/sdl/software_presenter.h"

#include <algorithm>

namespace engine {

SoftwarePresenter::~SoftwarePresenter() {
    if (still_) SDL_DestroyTexture(still_);
}

void SoftwarePresenter::forget() {
    if (still_) SDL_DestroyTexture(still_);
    still_ = nullptr;
    damage_.forget();
}

// The still layer in the window's own pixel format, so that the same blitters run.
bool SoftwarePresenter::prepare(int width, int height) {
    if (still_ && width_ == width && height_ == height) return true;
    forget();
    SDL_Window* window = SDL_RenderGetWindow(renderer_);
    SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : nullptr;
    if (!surface) return false;  // drawing on a surface of the caller's (screenshots only)
    still_ = SDL_CreateTexture(renderer_, surface->format->format, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!still_) return false;
    SDL_SetTextureBlendMode(still_, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(still_, SDL_ScaleModeNearest);
    width_ = width;
    height_ = height;
    stillItems_ = 0;
    return true;
}

// The still items at the bottom of the list stay drawn in the still layer. The window
// keeps the last frame, so the tiles under what changed are copied from the still layer
// and every item above the still ones that meets them is drawn over them, clipped. Where
// most of the window changed, or an item SDL cannot draw exactly under a clip meets the
// damage, the still layer is copied whole and every item above it drawn over it.
void SoftwarePresenter::draw(const DrawList& frame, int width, int height, bool whole) {
    const std::size_t same = whole ? 0 : damage_.sameAtBottom();  // the items at the bottom that are the ones shown
    SDL_SetRenderTarget(renderer_, still_);
    if (whole || same < stillItems_) {
        SDL_RenderClear(renderer_);
        stillItems_ = 0;
    }
    for (; stillItems_ < same; ++stillItems_) painter_.draw(frame.items[stillItems_], frame.view, width, height);
    SDL_SetRenderTarget(renderer_, nullptr);

    std::vector<PixelRect> rects;
    bool all = whole || !linear_;
    if (all) {
        damage_.measureAll();
    } else {
        damage_.compare();
        rects = damage_.rects();
        const long long area = FrameDamage::area(rects);
        all = area * 4 >= static_cast<long long>(width) * height * 3;
        for (std::size_t k = stillItems_; k < frame.items.size() && !all; ++k)
            if (std::any_of(rects.begin(), rects.end(), [&](const PixelRect& r) { return damage_.bounds(k).meets(r); }) &&
                !painter_.drawsAlikeUnderClip(frame.items[k], frame.view, width, height))
                all = true;
        painted_ = area;
    }
    if (all) {
        SDL_RenderCopy(renderer_, still_, nullptr, nullptr);
        for (std::size_t k = stillItems_; k < frame.items.size(); ++k) painter_.draw(frame.items[k], frame.view, width, height);
        painted_ = static_cast<long long>(width) * height;
        changedAll_ = true;
    } else {
        for (const PixelRect& r : rects) {
            const SDL_Rect clip{r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0};
            SDL_RenderSetClipRect(renderer_, &clip);
            painter_.clipTo(&clip);
            SDL_RenderCopy(renderer_, still_, &clip, &clip);
            for (std::size_t k = stillItems_; k < frame.items.size(); ++k)
                if (damage_.bounds(k).meets(r)) painter_.draw(frame.items[k], frame.view, width, height);
        }
        painter_.clipTo(nullptr);
        SDL_RenderSetClipRect(renderer_, nullptr);
        for (const PixelRect& r : rects) changed_.push_back({r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0});
        if (changed_.size() > 4 * FrameDamage::kMaxRects) changedAll_ = true;  // drawn again and again, not shown
    }
    cache_.dropUnusedStretched();
}

// Only the rectangles the draws painted again go to the screen (on X11 a copy to the
// display server of those alone, not of the whole window every frame).
void SoftwarePresenter::show() {
    SDL_Window* window = !changedAll_ ? SDL_RenderGetWindow(renderer_) : nullptr;
    if (!window || SDL_RenderFlush(renderer_) != 0 ||
        (!changed_.empty() && SDL_UpdateWindowSurfaceRects(window, changed_.data(), static_cast<int>(changed_.size())) != 0))
        SDL_RenderPresent(renderer_);
    changed_.clear();
    changedAll_ = false;
}

}  // namespace engine
