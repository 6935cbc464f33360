// The headless platform: no window, no sound device, virtual time; tests and scripted
// runs drive any scene with it frame by frame, repeatably.
// Sections: ticks and runs · screenshots · pointer and keyboard events.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/engine.h"

namespace engine {

struct HeadlessScreenshot {
    double seconds = 0;  // game time
    std::string file;
};

class HeadlessPlatform {
public:
    explicit HeadlessPlatform(Engine& engine, float step = 1.0f / 60.0f);  // sets the engine's fixed step
    ~HeadlessPlatform();
    HeadlessPlatform(const HeadlessPlatform&) = delete;
    HeadlessPlatform& operator=(const HeadlessPlatform&) = delete;

    Engine& engine() { return engine_; }
    float step() const { return step_; }
    void setScreenSize(int width, int height) { engine_.screen() = {width, height}; }

    // The window's tick on virtual time: the same Engine::tick(), and a step that reaches
    // a due screenshot ends the tick there, so the picture is of that frame. False once
    // the game has quit, and nothing ran.
    bool tick();                       // one fixed step: one frame
    bool tick(double elapsedSeconds);  // every whole step of this much virtual time (none dropped)
    // Ticks until the game quits or `stopped` says so; the exit status: 1 if a screenshot failed.
    int run(const std::function<bool()>& stopped = {});
    void runFrames(int count);
    void runFor(float seconds);                            // whole frames covering `seconds`
    bool runUntil(const std::function<bool()>& done, float maxSeconds);  // false on timeout

    // Pictures at game times, each once, after the first frame that reaches its time.
    // `shoot` draws the frame just run into the file; false when it cannot.
    void setScreenshots(std::vector<HeadlessScreenshot> shots, std::function<bool(const std::string& file)> shoot);
    int exitStatus() const { return screenshotFailed_ ? 1 : 0; }

    // Pointer events, delivered at the start of the next frame (screen pixels, y up).
    // They go to the first touch or to the primary mouse button, by the input's mode.
    void pointerDown(Vec2 screen);
    void pointerMove(Vec2 screen);
    void pointerUp();
    void cancelTouch();
    // Keyboard text and editing keys, delivered at the start of the next frame the same way.
    void typeText(std::string_view utf8);
    void pressKey(TextKey key);

    // Runs in every frame's event pump after the queued pointer events (scripted play).
    void setInputHook(std::function<void(Input&)> hook) { inputHook_ = std::move(hook); }

private:
    struct Event { enum Kind { Down, Move, Up, Cancel } kind; Vec2 position; };
    void pump(Input& input);
    bool screenshotDue() const;
    void takeDueScreenshots();

    Engine& engine_;
    float step_;
    Vec2 pointer_;
    std::vector<Event> queue_;
    std::vector<Typed> typing_;  // in the order given
    std::function<void(Input&)> inputHook_;
    std::vector<HeadlessScreenshot> shots_;
    std::vector<bool> shotTaken_;
    std::function<bool(const std::string&)> shoot_;
    bool screenshotFailed_ = false;
};

}  // namespace engine
