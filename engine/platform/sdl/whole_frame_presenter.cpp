/*
 * Clears the output, then paints every item in list order, later ones on top.
 */
#include "engine/platform/sdl/whole_frame_presenter.h"

namespace engine {

void WholeFramePresenter::draw(const DrawList& frame, int width, int height, bool) {
    SDL_RenderClear(renderer_);
    for (const DrawItem& item : frame.items) painter_.draw(item, frame.view, width, height);
    // Widened before multiplying, so the product cannot overflow int.
    painted_ = static_cast<long long>(width) * height;
}

}  // namespace engine
