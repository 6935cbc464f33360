/*
 * Plays scripted actions into the engine's input and writes input back out as script lines. Each
 * frame, step hands the due actions to run, which works out a drawable position for a pointer
 * action and passes it to the feed. The feed notes the position, gives the event to the recorder
 * if there is one, and then drives touch or mouse input. Text and keys bypass the feed's pointer
 * path and reach the input and the recorder directly. Recorded positions are in window
 * coordinates, so the caller's PointerSpace must describe the current window.
 */
#include "main/script_player.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/text_file.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/pointer_events.h"

namespace chalkdots {

using Kind = engine::ScriptAction::Kind;

// Sixteenths are exact in binary and need at most four decimals: 100.3 becomes 1605 / 16 =
// 100.3125.
engine::Vec2 roundToSixteenth(engine::Vec2 p) { return {std::round(p.x * 16) / 16, std::round(p.y * 16) / 16}; }

// ---- recorder

ScriptRecorder::ScriptRecorder(std::FILE* out, const std::string& header) : out_(out) {
    std::size_t start = 0;
    // Every header line gets its own # so that none can be read as an action. An empty header
    // writes nothing, and a trailing newline adds no blank comment.
    while (start < header.size()) {
        std::size_t end = header.find('\n', start);
        if (end == std::string::npos) end = header.size();
        std::fprintf(out_, "# %s\n", header.substr(start, end - start).c_str());
        start = end + 1;
    }
    flush();
}

// Flushes without closing: the FILE stays the caller's and must still be open when the recorder is
// destroyed.
ScriptRecorder::~ScriptRecorder() { flush(); }

void ScriptRecorder::record(const PointerInput& e, double time, const PointerSpace& space) {
    // Nothing may follow the closing quit, so once finish has run the recorder ignores further
    // events.
    if (finished_) return;
    engine::ScriptAction a;
    a.time = time;
    // Presses and moves are stored as the pixel kinds even when the script gave world points, so
    // replaying them needs no camera.
    a.kind = e.kind == PointerInput::Kind::Down ? Kind::DownPx : e.kind == PointerInput::Kind::Move ? Kind::MovePx : Kind::Up;
    const engine::Vec2 at = space.toWindow(e.position);
    a.x = at.x;
    a.y = at.y;
    std::fprintf(out_, "%s\n", engine::formatScriptAction(a).c_str());
}

void ScriptRecorder::snapshot(double time) {
    if (finished_) return;
    engine::ScriptAction a;
    a.time = time;
    a.kind = Kind::Snapshot;
    std::fprintf(out_, "%s\n", engine::formatScriptAction(a).c_str());
}

void ScriptRecorder::text(const std::string& typed, double time) {
    if (finished_ || typed.empty()) return;
    engine::ScriptAction a;
    a.time = time;
    a.kind = Kind::Text;
    a.name = typed;
    std::fprintf(out_, "%s\n", engine::formatScriptAction(a).c_str());
}

void ScriptRecorder::key(engine::TextKey key, double time) {
    if (finished_) return;
    engine::ScriptAction a;
    a.time = time;
    a.kind = Kind::Key;
    a.name = engine::textKeyName(key);
    std::fprintf(out_, "%s\n", engine::formatScriptAction(a).c_str());
}

// The flag makes a second call harmless: the first quit line and its time stand.
void ScriptRecorder::finish(double time) {
    if (finished_) return;
    finished_ = true;
    engine::ScriptAction a;
    a.time = time;
    a.kind = Kind::Quit;
    std::fprintf(out_, "%s\n", engine::formatScriptAction(a).c_str());
    flush();
}

// ---- feed

void PointerFeed::observe(const PointerInput& e, engine::Engine& engine, const PointerSpace& space) {
    // An Up brings no usable position, so last_ keeps the place of the latest Down or Move.
    if (e.kind != PointerInput::Kind::Up) last_ = e.position;
    if (recorder_) recorder_->record(e, engine.clock().time, space);
}

void PointerFeed::apply(const PointerInput& e, engine::Engine& engine, const PointerSpace& space) {
    // Must come before the input calls, which read last_: by then it holds the new point for a
    // Down or Move and the old one for an Up.
    observe(e, engine, space);
    engine::Input& input = engine.input();
    if (input.isTouchDevice()) {
        switch (e.kind) {
            // A scripted pointer is always finger 0, so the three calls belong to one touch.
            case PointerInput::Kind::Down: input.touchBegan(0, last_); break;
            case PointerInput::Kind::Move: input.touchMoved(0, last_); break;
            case PointerInput::Kind::Up: input.touchEnded(0, last_); break;
        }
    } else {
        switch (e.kind) {
            case PointerInput::Kind::Down: input.mouseButton(true, last_); break;
            case PointerInput::Kind::Move: input.mouseMoved(last_); break;
            case PointerInput::Kind::Up: input.mouseButton(false, last_); break;
        }
    }
}

// ---- player

namespace {

// What a tap can aim at now: active buttons and colliders, by name, in creation order.
std::vector<std::string> tappableNames(engine::Engine& engine) {
    std::vector<std::string> names;
    for (engine::GameObject* o : engine.world().objects()) {
        if (!o->activeInHierarchy() || o->destroyRequested()) continue;
        auto* collider = o->GetComponent<engine::BoxCollider2D>();
        const bool tappable = o->GetComponent<engine::PointerHandler>() || (collider && collider->enabled());
        // Objects that share a name are listed once, at the place of the first.
        if (tappable && std::find(names.begin(), names.end(), o->name()) == names.end()) names.push_back(o->name());
    }
    return names;
}

}  // namespace

// The rest of the message after "no active object is named 'X'": that it exists but is
// hidden now, or what the scene offers instead.
std::string ScriptPlayer::whyNotActive(engine::Engine& engine, const std::string& name) {
    // Meant for a name the active lookup has already missed, so any live object that matches by
    // name or full path is reported as hidden.
    for (engine::GameObject* o : engine.world().objects())
        if (!o->destroyRequested() && (o->name() == name || o->path() == name))
            return ": it exists but is hidden (inactive) now";
    const std::vector<std::string> names = tappableNames(engine);
    if (names.empty()) return "";
    std::string list;
    for (const std::string& n : names) {
        // The length is tested before a name is added, so the list can pass 600 characters by one
        // entry before it is cut short.
        if (list.size() > 600) {
            list += ", ...";
            break;
        }
        list += (list.empty() ? "" : ", ") + engine::quotable(n, 60);
    }
    return " (scene '" + engine.activeSceneName() + "' has: " + list + ")";
}

// On success only out is written, on failure only why. A user-interface element is tried before a
// collider, so an object with both is pressed at the centre of its screen rect.
bool ScriptPlayer::tapPoint(engine::Engine& engine, const std::string& name, engine::Vec2& out, std::string& why) {
    engine::GameObject* o = engine.world().find(name);
    if (!o) {
        why = "no active object is named '" + name + "'" + whyNotActive(engine, name);
        return false;
    }
    if (auto* element = o->GetComponent<engine::UIElement>()) {
        engine::Rect r = element->screenRect();
        if (r.empty()) {
            why = "'" + name + "' is not on a canvas";
            return false;
        }
        out = r.center();
        return true;
    }
    if (o->GetComponent<engine::BoxCollider2D>()) {
        engine::Camera* camera = engine::Camera::main();
        if (!camera) {
            why = "there is no main camera to find '" + name + "' on the screen";
            return false;
        }
        // The collider only qualifies the object; the point is the object's own position, without
        // regard to the collider's shape.
        out = camera->worldToScreen(o->position()).xy();
        return true;
    }
    why = "'" + name + "' has neither a collider nor a user-interface element";
    return false;
}

// Carries out one action now, whatever its time; step decides when it is due. A failure leaves its
// reason in error_, prefixed with the script line and the action's name.
bool ScriptPlayer::run(const engine::ScriptAction& a, engine::Engine& engine, PointerFeed& feed, const PointerSpace& space) {
    auto failWith = [&](const std::string& why) {
        error_ = "line " + std::to_string(a.line) + ": " + engine::scriptActionName(a.kind) + ": " + why;
        return false;
    };
    switch (a.kind) {
        case Kind::Down:
        case Kind::Move: {
            engine::Camera* camera = engine::Camera::main();
            if (!camera) return failWith("there is no main camera to place a world point");
            // World points depend on where the main camera is in this frame, so the same action
            // can land on another pixel after the camera moves.
            engine::Vec2 at = roundToSixteenth(camera->worldToScreen({a.x, a.y, 0}).xy());
            feed.apply({a.kind == Kind::Down ? PointerInput::Kind::Down : PointerInput::Kind::Move, at}, engine, space);
            return true;
        }
        case Kind::DownPx:
        case Kind::MovePx: {
            engine::Vec2 at = roundToSixteenth(space.fromWindow(a.x, a.y));
            feed.apply({a.kind == Kind::DownPx ? PointerInput::Kind::Down : PointerInput::Kind::Move, at}, engine, space);
            return true;
        }
        // The empty position is never read as a place: the feed lifts the pointer at its last one.
        case Kind::Up: feed.apply({PointerInput::Kind::Up, {}}, engine, space); return true;
        case Kind::Tap: {
            engine::Vec2 at;
            std::string why;
            if (!tapPoint(engine, a.name, at, why)) return failWith(why);
            feed.apply({PointerInput::Kind::Down, roundToSixteenth(at)}, engine, space);
            // Only the press happens here; the flag has step send the Up in the next frame.
            tapUp_ = true;
            return true;
        }
        case Kind::Text:
            engine.input().textTyped(a.name);
            if (feed.recorder()) feed.recorder()->text(a.name, engine.clock().time);
            return true;
        case Kind::Key: {
            const std::optional<engine::TextKey> key = engine::textKeyNamed(a.name);
            if (!key) return failWith("unknown key '" + a.name + "'");
            engine.input().textKeyDown(*key);
            if (feed.recorder()) feed.recorder()->key(*key, engine.clock().time);
            return true;
        }
        case Kind::Snapshot:
            if (snapshot_) snapshot_();
            return true;
        // Step checks for a requested quit before each action, so whatever the script lists after
        // this is not run.
        case Kind::Quit: engine.requestQuit(); return true;
    }
    return true;
}

// A tap run in frame 10 presses there, lifts in frame 11 and leaves frame 12 without script input;
// later actions resume in frame 13, where all that fell due meanwhile run together in script
// order.
bool ScriptPlayer::step(engine::Engine& engine, PointerFeed& feed, const PointerSpace& space) {
    if (tapUp_) {
        tapUp_ = false;
        rest_ = true;
        feed.apply({PointerInput::Kind::Up, {}}, engine, space);
        return true;
    }
    if (rest_) {
        rest_ = false;
        return true;
    }
    const double now = engine.clock().time;
    // Actions must be sorted by time, as the first one not yet due stops the loop. The tolerance
    // absorbs rounding in the script: an action written as 0.0167 still runs in the frame at
    // 0.016667.
    while (next_ < actions_.size() && actions_[next_].time <= now + kTolerance && !engine.quitRequested()) {
        // The index moves on before the action runs, so a failed action is not tried again by a
        // later step.
        if (!run(actions_[next_++], engine, feed, space)) return false;
        if (tapUp_) break;  // what follows a tap waits for its up
    }
    return true;
}

}  // namespace chalkdots
