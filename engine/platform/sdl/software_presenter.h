// SDL's software renderer, which draws into the window's own pixels, and they stay: the
// window keeps the last frame, a texture keeps the still items at the bottom of the list,
// and only the tiles under what changed are painted again and shown.
#pragma once

#include <vector>

#include "engine/platform/sdl/presenter.h"

namespace engine {

class SoftwarePresenter : public Presenter {
public:
    // `linear`: pictures scale linearly (the exact clipped copy relies on it; otherwise
    // every frame above the still layer is drawn whole).
    SoftwarePresenter(SDL_Renderer* renderer, ItemPainter& painter, TextureCache& cache, FrameDamage& damage, bool linear)
        : renderer_(renderer), painter_(painter), cache_(cache), damage_(damage), linear_(linear) {}
    ~SoftwarePresenter() override;

    bool prepare(int width, int height) override;
    void draw(const DrawList& frame, int width, int height, bool whole) override;
    void show() override;
    void forget() override;

private:
    SDL_Renderer* renderer_;
    ItemPainter& painter_;
    TextureCache& cache_;
    FrameDamage& damage_;
    bool linear_;
    SDL_Texture* still_ = nullptr;  // the still items, in the window's pixel format
    std::size_t stillItems_ = 0;    // how many it holds
    int width_ = 0, height_ = 0;    // its size
    std::vector<SDL_Rect> changed_;  // the window's pixels drawn again since the last show()
    bool changedAll_ = true;         // ... or all of them
};

}  // namespace engine
