// One way of putting a frame on the screen: drawn whole, drawn by tiles in software over a
// still layer, or drawn by tiles on a GPU. SdlRenderer picks one and hands each frame to it.
#pragma once

#include "engine/platform/sdl/frame_damage.h"
#include "engine/platform/sdl/item_painter.h"

namespace engine {

class Presenter {
public:
    virtual ~Presenter() = default;

    // Makes what keeps the picture between frames for width x height (again after a change
    // of size; forgets the damage then). False: it cannot be made here, draw whole instead.
    virtual bool prepare(int width, int height) = 0;
    // Draws the frame begun in the FrameDamage the presenter was made with into the back
    // buffer (the background colour is the draw colour). `whole`: nothing of the last frame
    // can be kept.
    virtual void draw(const DrawList& frame, int width, int height, bool whole) = 0;
    // Puts what the draws since the last show painted on the screen.
    virtual void show() = 0;
    // What kept the picture is gone: made again at the next prepare().
    virtual void forget() = 0;
    // What the last draw painted again, in pixels (the whole output for a whole draw).
    long long paintedPixels() const { return painted_; }

protected:
    long long painted_ = 0;
};

}  // namespace engine
