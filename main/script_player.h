// Scripted input and its recording. Both meet the engine in the event pump at the start
// of a frame, when the clock already shows the frame's time:
//   ScriptPlayer   turns the due actions of a script into pointer events (and snapshots,
//                  quits); a `tap` is down in one frame and up in the next
//   ScriptRecorder writes every pointer event that reaches the engine as a script line
//   PointerFeed    applies pointer events to the input (first touch or primary button, by
//                  the input's mode) and hands each to the recorder
#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/input/script.h"
#include "main/pointer_space.h"

namespace chalkdots {

struct PointerInput {
    enum class Kind { Down, Move, Up } kind;
    engine::Vec2 position;  // drawable pixels, y up; unused for Up
};

class ScriptRecorder {
public:
    // Writes a comment header: how the recording was made and how to replay it.
    ScriptRecorder(std::FILE* out, const std::string& header);
    ~ScriptRecorder();
    ScriptRecorder(const ScriptRecorder&) = delete;
    ScriptRecorder& operator=(const ScriptRecorder&) = delete;

    void record(const PointerInput& e, double time, const PointerSpace& space);
    void snapshot(double time);  // a snapshot the script asked for, so a replay logs it too
    void text(const std::string& typed, double time);  // keyboard text, as a `text` line
    void key(engine::TextKey key, double time);        // an editing key, as a `key` line
    void finish(double time);    // the closing quit, once
    void flush() { std::fflush(out_); }

private:
    std::FILE* out_;
    bool finished_ = false;
};

class PointerFeed {
public:
    void setRecorder(ScriptRecorder* recorder) { recorder_ = recorder; }
    ScriptRecorder* recorder() const { return recorder_; }
    void apply(const PointerInput& e, engine::Engine& engine, const PointerSpace& space);  // to the input, and recorded
    void observe(const PointerInput& e, engine::Engine& engine, const PointerSpace& space);  // recorded only (the platform applies it)

private:
    ScriptRecorder* recorder_ = nullptr;
    engine::Vec2 last_;  // an Up lifts where the pointer was
};

class ScriptPlayer {
public:
    // Actions are due when the clock is within this of their time (a script's times are
    // written to a tenth of a millisecond).
    static constexpr double kTolerance = 1e-4;

    explicit ScriptPlayer(std::vector<engine::ScriptAction> actions) : actions_(std::move(actions)) {}
    void onSnapshot(std::function<void()> f) { snapshot_ = std::move(f); }

    // Runs the actions due in this frame. False (and error()) when one cannot be done.
    bool step(engine::Engine& engine, PointerFeed& feed, const PointerSpace& space);
    const std::string& error() const { return error_; }
    bool finished() const { return next_ >= actions_.size() && !tapUp_; }

    // Where `tap NAME` presses: the centre of the object's user-interface rect, or its
    // collider's object through the main camera. False with a reason when it cannot.
    static std::string whyNotActive(engine::Engine& engine, const std::string& name);
    static bool tapPoint(engine::Engine& engine, const std::string& name, engine::Vec2& out, std::string& why);

private:
    bool run(const engine::ScriptAction& a, engine::Engine& engine, PointerFeed& feed, const PointerSpace& space);

    std::vector<engine::ScriptAction> actions_;
    std::size_t next_ = 0;
    bool tapUp_ = false;     // a tap's up is due this frame
    bool rest_ = false;      // the frame after a tap's up: the pointer stays lifted
    std::function<void()> snapshot_;
    std::string error_;
};

// Pointer positions from a script are kept to 1/16 pixel, which a recording writes exactly.
engine::Vec2 roundToSixteenth(engine::Vec2 p);

}  // namespace chalkdots
