// The PagePainter of the SDL platforms: SDL's software renderer on a surface in memory,
// drawn through an SdlRenderer of its own (the game's pictures and its font), written
// as PNG with SDL_image, as the screenshots are. Nothing is kept between two pages.
#pragma once

#include <string>

#include "engine/render/page_painter.h"

namespace engine {

class SdlPagePainter : public PagePainter {
public:
    static constexpr int kMaxSide = 8192;  // pixels: a page larger than this is refused, not allocated

    SdlPagePainter(std::string assetDir, std::string fontFile);
    bool paintPng(const DrawList& page, std::string& png, std::string& why) override;

private:
    std::string assetDir_, fontFile_;
};

}  // namespace engine
