// The headless platform: no window, no sound device, virtual time. Tests and scripted
// runs drive any scene with it frame by frame, repeatably.
//
// Each tick() hands the engine exactly one fixed step of virtual time, so it runs one
// frame: the same Engine::tick() a windowed platform calls with real time.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/engine.h"

namespace engine {

class HeadlessPlatform {
public:
    explicit HeadlessPlatform(Engine& engine, float step = 1.0f / 60.0f);  // sets the engine's fixed step
    ~HeadlessPlatform();
    HeadlessPlatform(const HeadlessPlatform&) = delete;
    HeadlessPlatform& operator=(const HeadlessPlatform&) = delete;

    Engine& engine() { return engine_; }
    float step() const { return step_; }
    void setScreenSize(int width, int height) { engine_.screen() = {width, height}; }

    // One frame, unless the game has quit already: false then, and nothing ran.
    bool tick();
    void runFrames(int count);
    void runFor(float seconds);                            // whole frames covering `seconds`
    bool runUntil(const std::function<bool()>& done, float maxSeconds);  // false on timeout

    // Pointer events, delivered at the start of the next frame (screen pixels, y up).
    // They go to the first touch or to the primary mouse button, by the input's mode.
    void pointerDown(Vec2 screen);
    void pointerMove(Vec2 screen);
    void pointerUp();
    void cancelTouch();

    // Runs in every frame's event pump after the queued pointer events (scripted play).
    void setInputHook(std::function<void(Input&)> hook) { inputHook_ = std::move(hook); }

private:
    struct Event { enum Kind { Down, Move, Up, Cancel } kind; Vec2 position; };
    void pump(Input& input);

    Engine& engine_;
    float step_;
    Vec2 pointer_;
    std::vector<Event> queue_;
    std::function<void(Input&)> inputHook_;
};

}  // namespace engine
