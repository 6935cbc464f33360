/*
 * Records a running game as JSON, one object a line. Object, scene, settings, sound and info
 * messages arrive through callbacks and are queued in order; writePending later puts the queue
 * into the file. LoggedAudioDevice sits in front of the platform's sound device, logs each start
 * and passes the call on. It keeps a reference to the log, so the log must outlive it. Between a
 * scene's unloading and the next scene's load, removed objects are not logged.
 */
#include "main/event_log.h"

#include <cmath>

#include "engine/core/failure.h"
#include "engine/core/game_object.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/settings/settings_store.h"
#include "engine/ui/graphics.h"
#include "engine/ui/screen_bounds.h"

namespace chalkdots {
namespace {

// Euler angles come back from a float quaternion: 90 reads as 89.99999 and 0 as 359.99999.
// A thousandth of a degree says what the game set.
engine::Vec3 tidyDegrees(engine::Vec3 v) {
    // 359.9999 rounds to 360 and wraps to 0. A tiny negative angle such as -0.0001 rounds to minus
    // zero, which the last test turns into a plain 0.
    auto tidy = [](float a) {
        float r = std::round(a * 1000.0f) / 1000.0f;
        if (r >= 360.0f) r -= 360.0f;
        return r == 0.0f ? 0.0f : r;
    };
    return {tidy(v.x), tidy(v.y), tidy(v.z)};
}

// Where the object shows in the window, to a tenth of a pixel: [x, y, w, h] from the top left.
std::string screenField(const engine::ScreenBox& box) {
    // Rounded as a double, so that 12.34 becomes the double nearest 12.3 and does not carry a
    // float's error into the printed digits.
    auto tenth = [](float v) { return engine::JsonLine::number(std::round(static_cast<double>(v) * 10.0) / 10.0); };
    return engine::JsonLine::array({tenth(box.x), tenth(box.y), tenth(box.w), tenth(box.h)});
}

}  // namespace

using engine::JsonLine;

EventLog::EventLog(engine::Engine& engine, std::FILE* out)
    : engine_(engine), out_(out), self_(std::make_shared<EventLog*>(this)) {
    engine_.world().addObserver(this);
    engine_.addSystem(*this, {engine::Phase::Colliders, engine::Phase::Effects, engine::Phase::Draw});
    engine_.provide<engine::EventSink>(*this);
    // The destructor does not take this callback back, so it holds only a weak pointer. Once the
    // log is gone, the lock fails or the pointer inside is null, and the callback does nothing.
    std::weak_ptr<EventLog*> self = self_;
    engine_.onSceneLoaded([self](const std::string& name, int index) {
        auto log = self.lock();
        if (!log || !*log) return;
        EventLog& me = **log;
        me.unloading_ = false;
        me.emit(me.head("scene").field("name", name).field("index", index));
    });
    const bool echo = out_ != stdout;  // the game's lines still reach the terminal, unless the log does
    // This sink captures the log itself, so the destructor has to reset it. The length goes to
    // printf because a string_view need not end in a null character.
    engine::setInfoSink([this, echo](std::string_view line) {
        log(line);
        if (echo) std::printf("%.*s\n", static_cast<int>(line.size()), line.data());
    });
}

// Flushing comes first, while the engine and the objects named in queued clones can still be
// reached. The event sink is withdrawn only if it is still this one, which leaves a later
// replacement in place. The file is flushed but not closed.
EventLog::~EventLog() {
    flush();
    engine::setInfoSink(nullptr);
    if (settings_) settings_->setChangeListener(nullptr);
    if (engine_.service<engine::EventSink>() == this) engine_.withdraw<engine::EventSink>();
    engine_.removeSystem(*this);
    engine_.world().removeObserver(this);
    *self_ = nullptr;
}

// The store must outlive the log, whose destructor calls it to remove the listener.
void EventLog::watchSettings(engine::SettingsStore& store) {
    settings_ = &store;
    store.setChangeListener([this](std::string_view key, int value) { setting(key, value); });
}

JsonLine EventLog::head(const char* event) const {
    JsonLine line;
    line.field("t", engine_.clock().time).field("frame", engine_.clock().frame).field("event", event);
    return line;
}

// Fills only the last field; a non-empty `line` is how writePending tells a finished event from a
// clone still waiting for its name.
void EventLog::emit(const JsonLine& line) { pending_.push_back({"", {}, "", line.str()}); }

void EventLog::writePending() {
    for (const Pending& p : pending_) {
        if (!p.line.empty()) {
            std::fprintf(out_, "%s\n", p.line.c_str());
            continue;
        }
        // A clone's name is read only now, so a rename made just after cloning is what gets
        // logged. If the object is gone, the name saved at cloning is used.
        const engine::GameObject* object = p.object.get();
        JsonLine line;
        line.field("name", object ? object->name() : p.name);
        // head is "{...}" and so is line: join them into one object
        std::string body = line.str();
        // The head loses its closing brace and the body its opening one: {"t":1} and {"name":"A"}
        // become {"t":1,"name":"A"}.
        std::fprintf(out_, "%s,%s\n", p.head.substr(0, p.head.size() - 1).c_str(), body.substr(1).c_str());
    }
    pending_.clear();
}

void EventLog::flush() {
    writePending();
    std::fflush(out_);
}

void EventLog::start(std::uint32_t seed, const std::string& version) {
    // Widened to a signed 64-bit number, so seeds above 2147483647 stay positive.
    emit(head("start").field("seed", static_cast<std::int64_t>(seed)).field("version", version));
}

void EventLog::sound(const std::string& clip, const std::string& source, const char* mode) {
    emit(head("sound").field("clip", clip).field("source", source).field("mode", mode));
}

void EventLog::setting(std::string_view key, int value) { emit(head("setting").field("key", key).field("value", value)); }

void EventLog::log(std::string_view text) { emit(head("log").field("text", text)); }

void EventLog::snapshot() { emit(head("snapshot").raw("objects", snapshotObjects(engine_.world()))); }

void EventLog::quit() {
    emit(head("quit"));
    flush();
}

// The head is made at once, so the time and frame are those of the cloning, even though the line
// is finished later.
void EventLog::objectCloned(engine::GameObject& object) {
    pending_.push_back({head("clone").str(), object.handle(), object.name(), ""});
}

// Destroying a parent with three children logs one line, for the parent.
void EventLog::objectRemoving(engine::GameObject& object) {
    // One event for what the game destroyed, not one for each of its children.
    if (unloading_ || (object.parent() && object.parent()->destroyRequested())) return;
    emit(head("destroy").field("name", object.name()));
}

// Queued clones are written before the flag is set, while their objects can still be asked for
// their names.
void EventLog::sceneUnloading(engine::Engine&) {
    writePending();
    unloading_ = true;
}

std::string EventLog::snapshotObjects(engine::World& world) {
    std::vector<std::string> entries;
    for (engine::GameObject* o : world.objects()) {
        if (!o->activeInHierarchy() || o->destroyRequested()) continue;
        JsonLine e;
        e.field("path", o->path()).field("name", o->name());
        if (o->tag() != "Untagged") e.field("tag", o->tag());
        e.field("position", o->position()).field("scale", o->localScale()).field("rotation", tidyDegrees(o->eulerAngles()));
        // Null means that no component has supplied the value yet, and a field still null at the
        // end is left out. Earlier sources win: a sprite renderer's order comes before a line's,
        // and its colour before a graphic's.
        const engine::Sprite* sprite = nullptr;
        const engine::Color* color = nullptr;
        const int* order = nullptr;
        if (auto* r = o->GetComponent<engine::SpriteRenderer>()) {
            sprite = r->sprite;
            color = &r->color;
            order = &r->sortingOrder;
        } else if (auto* image = o->GetComponent<engine::Image>()) {
            sprite = image->sprite;
        }
        auto* line = o->GetComponent<engine::LineRenderer>();
        if (!order && line) order = &line->sortingOrder;
        auto* graphic = o->GetComponent<engine::Graphic>();
        if (!color && graphic) color = &graphic->color;
        if (sprite) e.field("sprite", sprite->name);
        if (color) e.field("color", *color);
        if (order) e.field("order", *order);
        if (auto* text = o->GetComponent<engine::Text>()) e.field("text", text->text);
        if (auto* collider = o->GetComponent<engine::BoxCollider2D>()) e.field("collider", collider->enabled());
        if (line) {
            std::vector<std::string> points;
            for (engine::Vec3 p : line->positions)
                points.push_back(JsonLine::array({JsonLine::number(p.x), JsonLine::number(p.y), JsonLine::number(p.z)}));
            e.raw("line", JsonLine::array(points));
        }
        if (const auto box = engine::screenBounds(*o)) e.raw("screen", screenField(*box));
        entries.push_back(e.str());
    }
    return JsonLine::array(entries);
}

// ---- sounds

LoggedAudioDevice::LoggedAudioDevice(engine::Engine& engine, EventLog& log)
    : engine_(engine), log_(log), inner_(engine.service<engine::AudioDevice>()) {
    if (!inner_) engine::fail("LoggedAudioDevice: the platform has provided no sound device");
    // The member list has already fetched the platform's device. Providing this one first would
    // make `inner_` point back here, and each sound would call itself without end.
    engine_.provide<engine::AudioDevice>(*this);
}

// Puts the platform's device back only if this one is still in use, so a wrapper added later is
// not pushed out.
LoggedAudioDevice::~LoggedAudioDevice() {
    if (engine_.service<engine::AudioDevice>() == this) engine_.provide<engine::AudioDevice>(*inner_);
}

// The source number packs a slot id, the high 32 bits first: 0x0000000200000005 becomes {2, 5}. A
// component that no longer exists gives an empty path, and the sound is still logged.
std::string LoggedAudioDevice::sourcePath(std::uint64_t source) const {
    const engine::SlotId id{static_cast<std::uint32_t>(source >> 32), static_cast<std::uint32_t>(source)};
    const engine::Component* c = engine_.world().componentAt(id);
    return c ? c->gameObject().path() : std::string();
}

void LoggedAudioDevice::playOneShot(std::uint64_t source, const engine::AudioClip& clip, float volume) {
    log_.sound(clip.name, sourcePath(source), "oneshot");
    inner_->playOneShot(source, clip, volume);
}

void LoggedAudioDevice::play(std::uint64_t source, const engine::AudioClip& clip, float volume, bool loop) {
    log_.sound(clip.name, sourcePath(source), "play");
    inner_->play(source, clip, volume, loop);
}

}  // namespace chalkdots
