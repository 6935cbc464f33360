// Every frame cleared and drawn whole, straight on the output: where no target texture can
// be made, on a surface of the caller's, and for a browser's GPU.
#pragma once

#include "engine/platform/sdl/presenter.h"

namespace engine {

class WholeFramePresenter : public Presenter {
public:
    WholeFramePresenter(SDL_Renderer* renderer, ItemPainter& painter) : renderer_(renderer), painter_(painter) {}
    bool prepare(int, int) override { return true; }
    void draw(const DrawList& frame, int width, int height, bool whole) override;
    void show() override { SDL_RenderPresent(renderer_); }
    void forget() override {}

private:
    SDL_Renderer* renderer_;
    ItemPainter& painter_;
};

}  // namespace engine
