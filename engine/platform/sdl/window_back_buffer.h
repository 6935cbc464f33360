// What a desktop GL window's back buffer still holds when the next frame is drawn, so that
// only what changed is painted straight into it, with no picture of the window's size kept
// beside it and no copy of the whole window every frame.
#pragma once

#include <SDL.h>

#include <array>
#include <memory>
#include <vector>

namespace engine {

struct PixelRect {  // y down, half-open
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

class WindowBackBuffer {
public:
    enum class Kind { Age, CopySub };  // the GLX extension that tells (window_back_buffer.cpp)
    // The window `renderer` draws on, when SDL's "opengl" renderer draws it through GLX and
    // one of the two ways (Kind) is there; nullptr otherwise.
    static std::unique_ptr<WindowBackBuffer> open(SDL_Renderer* renderer);
    // For tests: swapped by SDL_RenderPresent and taken to be `age` frames old.
    static std::unique_ptr<WindowBackBuffer> assumingAge(SDL_Renderer* renderer, int age);
    virtual ~WindowBackBuffer() = default;

    virtual Kind kind() const = 0;
    // How many frames shown ago the back buffer's pixels were drawn (1: the last one); 0
    // when it cannot be told. Asked after a show and before drawing.
    virtual int age() = 0;
    // Puts the back buffer on screen: a swap (Age), or a copy of `painted` (CopySub; the
    // back buffer stays as it is).
    virtual void show(const std::vector<PixelRect>& painted, int width, int height) = 0;
};

// The tiles the last few frames painted, to bring an older back buffer up to the newest frame.
class DamageHistory {
public:
    static constexpr int kFrames = 4;  // a back buffer older than this is painted whole
    // A frame drawn over the one before, which painted these tiles (one flag per tile);
    // `whole`: all of them (the tiles are not looked at).
    void add(const std::vector<unsigned char>& tiles, bool whole);
    void clear() { count_ = 0; }
    // Marks in `tiles` (the newest frame's own damage) the tiles the `age - 1` frames before
    // it painted, so that a back buffer holding the frame drawn `age` frames ago is brought
    // up to date. False when that cannot be told (age 0, older than what is kept, a frame
    // drawn whole or of another tile count among them): paint the whole frame.
    bool addSince(int age, std::vector<unsigned char>& tiles) const;

private:
    struct Frame {
        std::vector<unsigned char> tiles;
        bool whole = false;
    };
    std::array<Frame, kFrames> frames_;  // the newest first
    int count_ = 0;
};

}  // namespace engine
