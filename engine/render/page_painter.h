// Puts a page that is no frame of the game's (a picture to print, say) into pixels and
// gives it back as PNG bytes. The page is a DrawList in screen space whose view gives its
// size in pixels; pictures and texts are drawn as the platform draws the game's frames.
// Found through Engine::service<PagePainter>(); a run that cannot draw offscreen offers none.
#pragma once

#include <string>

#include "engine/render/draw_list.h"

namespace engine {

class PagePainter {
public:
    virtual ~PagePainter() = default;
    // True with the PNG file's bytes in `png`; false with the reason in `why`.
    virtual bool paintPng(const DrawList& page, std::string& png, std::string& why) = 0;
};

}  // namespace engine
