// The event log of a run: one JSON object a line, each with the game time "t", the
// "frame" and the "event" (start, scene, sound, clone, destroy, setting, log, snapshot,
// quit). Nothing in a line depends on addresses or the wall clock, so the same seed and
// the same input give the same bytes.
//
//   EventLog log(engine, file);         // hooks the world, scenes, settings and log lines
//   LoggedAudioDevice audio(engine, log);  // after the platform has provided its device
//   log.start(seed, version); engine.startAt(0); ... run ...; log.quit();
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/core/engine.h"
#include "engine/core/event_sink.h"
#include "engine/core/handle.h"
#include "engine/core/json_line.h"

namespace engine {
class SettingsStore;
}

namespace chalkdots {

class EventLog : public engine::WorldObserver, public engine::System, public engine::EventSink {
public:
    EventLog(engine::Engine& engine, std::FILE* out);  // does not own `out`
    ~EventLog() override;
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;

    void watchSettings(engine::SettingsStore& store);  // until this log goes

    void start(std::uint32_t seed, const std::string& version);
    void sound(const std::string& clip, const std::string& source, const char* mode);
    void setting(std::string_view key, int value);
    void log(std::string_view text);
    void snapshot();
    void quit();
    void flush();  // writes what waits (clones wait for their names) and flushes the file

    static std::string snapshotObjects(engine::World& world);  // the JSON array of a snapshot

    // WorldObserver
    void objectCloned(engine::GameObject& object) override;
    void objectRemoving(engine::GameObject& object) override;
    // System: clones are named by the code that made them, within the same phase; the
    // log joins the pointer, effects and draw phases after the game's own systems
    void run(engine::Phase, engine::Engine&) override { writePending(); }
    void sceneUnloading(engine::Engine&) override;
    // EventSink: the game's own lines (provided as the engine's EventSink while the log lives)
    engine::JsonLine begin(const char* event) const override { return head(event); }
    void write(const engine::JsonLine& line) override { emit(line); }

private:
    struct Pending {
        std::string head;                // "t", "frame" and "event" already encoded
        engine::ObjectHandle object;     // a clone, named when written
        std::string name;                // its name when made, should it go before then
        std::string line;                // any other event, complete
    };
    engine::JsonLine head(const char* event) const;
    void emit(const engine::JsonLine& line);
    void writePending();

    engine::Engine& engine_;
    engine::SettingsStore* settings_ = nullptr;
    std::FILE* out_;
    std::vector<Pending> pending_;
    bool unloading_ = false;                // the scene's objects go: not one destroy event each
    std::shared_ptr<EventLog*> self_;       // read by the scene-loaded callback, which outlives us
};

// The platform's sound device with every sound started written to the log.
class LoggedAudioDevice : public engine::AudioDevice {
public:
    LoggedAudioDevice(engine::Engine& engine, EventLog& log);  // wraps and replaces the engine's device
    ~LoggedAudioDevice() override;                             // puts it back
    LoggedAudioDevice(const LoggedAudioDevice&) = delete;
    LoggedAudioDevice& operator=(const LoggedAudioDevice&) = delete;

    void playOneShot(std::uint64_t source, const engine::AudioClip& clip, float volume) override;
    void play(std::uint64_t source, const engine::AudioClip& clip, float volume, bool loop) override;
    void stop(std::uint64_t source) override { inner_->stop(source); }
    void pause(std::uint64_t source) override { inner_->pause(source); }
    void resume(std::uint64_t source) override { inner_->resume(source); }
    bool isPlaying(std::uint64_t source) const override { return inner_->isPlaying(source); }
    void setVolume(std::uint64_t source, float volume) override { inner_->setVolume(source, volume); }
    void setMuted(bool muted) override { inner_->setMuted(muted); }

private:
    std::string sourcePath(std::uint64_t source) const;

    engine::Engine& engine_;
    EventLog& log_;
    engine::AudioDevice* inner_;
};

}  // namespace chalkdots
