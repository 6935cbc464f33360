/*
 * Drives an engine on virtual time: each tick hands it a stretch of seconds, and the engine calls
 * back into pump() for input. Pointer and keyboard calls only queue events, which pump() delivers
 * and clears, so nothing reaches the game until a frame runs. The run functions are loops around
 * tick() and end early once the game has quit. Screenshots share one list of times: a due one
 * stops the engine's tick, and the picture is taken straight after it.
 */
#include "engine/platform/headless/headless_platform.h"

#include <cmath>
#include <limits>

#include "engine/time/clock.h"

namespace engine {

HeadlessPlatform::HeadlessPlatform(Engine& engine, float step) : engine_(engine), step_(step) {
    engine_.setFixedStep(step_);
    engine_.setEventPump([this](Input& input) { pump(input); });
}

// The pump lambda holds a pointer to this object, so it must be gone from the engine before the
// object is.
HeadlessPlatform::~HeadlessPlatform() { engine_.setEventPump(nullptr); }

bool HeadlessPlatform::tick() { return tick(static_cast<double>(step_)); }

bool HeadlessPlatform::tick(double elapsedSeconds) {
    if (engine_.quitRequested()) return false;
    // Virtual time has no wall clock to fall behind: no catch-up limit drops a step.
    const int frames = engine_.tick(elapsedSeconds, [this] { return screenshotDue(); }, std::numeric_limits<int>::max());
    if (frames > 0) takeDueScreenshots();
    return true;
}

int HeadlessPlatform::run(const std::function<bool()>& stopped) {
    while (!(stopped && stopped()) && tick()) {
    }
    return exitStatus();
}

void HeadlessPlatform::runFrames(int count) {
    for (int i = 0; i < count && tick(); ++i) {
    }
}

void HeadlessPlatform::runFor(float seconds) {
    // Rounds up to whole frames, less a sliver for float error: with a step of 0.02, 0.11 s gives
    // 6 frames, while 0.1 s divides to about 5.0000002 and still gives 5, not 6.
    runFrames(static_cast<int>(std::ceil(static_cast<double>(seconds) / step_ - 1e-6)));
}

bool HeadlessPlatform::runUntil(const std::function<bool()>& done, float maxSeconds) {
    double end = engine_.clock().time + static_cast<double>(maxSeconds);
    // The condition is asked before the time limit, so one already true runs no frame, and one met
    // by the last frame still counts as success. Quitting returns false like a timeout.
    while (!done()) {
        if (engine_.clock().time >= end || !tick()) return false;
    }
    return true;
}

void HeadlessPlatform::setScreenshots(std::vector<HeadlessScreenshot> shots, std::function<bool(const std::string&)> shoot) {
    shots_ = std::move(shots);
    shotTaken_.assign(shots_.size(), false);
    shoot_ = std::move(shoot);
}

bool HeadlessPlatform::screenshotDue() const {
    for (std::size_t i = 0; i < shots_.size(); ++i)
        if (!shotTaken_[i] && engine_.clock().time + kTimeEpsilon >= shots_[i].seconds) return true;
    return false;
}

void HeadlessPlatform::takeDueScreenshots() {
    for (std::size_t i = 0; i < shots_.size(); ++i) {
        if (shotTaken_[i] || engine_.clock().time + kTimeEpsilon < shots_[i].seconds) continue;
        // Marked before shooting, so a failed picture is not tried again and does not keep
        // screenshotDue() cutting every later tick short.
        shotTaken_[i] = true;
        if (!shoot_ || !shoot_(shots_[i].file)) screenshotFailed_ = true;
    }
}

void HeadlessPlatform::pointerDown(Vec2 screen) { queue_.push_back({Event::Down, screen}); }
void HeadlessPlatform::pointerMove(Vec2 screen) { queue_.push_back({Event::Move, screen}); }
void HeadlessPlatform::pointerUp() { queue_.push_back({Event::Up, {}}); }
void HeadlessPlatform::cancelTouch() { queue_.push_back({Event::Cancel, {}}); }

void HeadlessPlatform::typeText(std::string_view utf8) {
    if (!utf8.empty()) typing_.push_back({std::string(utf8)});
}
void HeadlessPlatform::pressKey(TextKey key) { typing_.push_back({{}, key}); }

void HeadlessPlatform::pump(Input& input) {
    for (const Event& e : queue_) {
        // Up and Cancel carry no position of their own; they use the last one remembered here,
        // even from an earlier frame.
        if (e.kind == Event::Down || e.kind == Event::Move) pointer_ = e.position;
        if (input.isTouchDevice()) {
            switch (e.kind) {
                case Event::Down: input.touchBegan(0, pointer_); break;
                case Event::Move: input.touchMoved(0, pointer_); break;
                case Event::Up: input.touchEnded(0, pointer_); break;
                case Event::Cancel: input.touchCancelled(0); break;
            }
        } else {
            switch (e.kind) {
                case Event::Down: input.mouseButton(true, pointer_); break;
                case Event::Move: input.mouseMoved(pointer_); break;
                case Event::Up: input.mouseButton(false, pointer_); break;
                case Event::Cancel: input.mouseButton(false, pointer_); break;
            }
        }
    }
    queue_.clear();
    for (const Typed& t : typing_) {
        if (t.isKey()) input.textKeyDown(t.key);
        else input.textTyped(t.text);
    }
    typing_.clear();
    // Both queues are already empty here, so events the hook queues through this platform wait for
    // the next frame, while what it does to input directly counts in this one.
    if (inputHook_) inputHook_(input);
}

}  // namespace engine
