// The headless sound device: plays nothing, records every play and keeps each voice
// "sounding" for its clip's length of game time, so isPlaying and waits on sounds
// behave as with a real device.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/core/engine.h"

namespace engine {

struct PlayRecord {
    std::string clip;        // the clip's name
    std::string source;      // path of the source's object
    std::uint64_t frame = 0;
    double time = 0;         // game time of the frame
    std::string mode;        // "oneshot" or "play"
    float volume = 1;
    bool loop = false;
    bool muted = false;      // the whole device was muted
};

//   HeadlessAudioDevice audio(engine);   // the engine's AudioDevice while it lives
//   ... audio.plays()                    // {clip, source path, frame, mode, ...}
class HeadlessAudioDevice : public AudioDevice {
public:
    explicit HeadlessAudioDevice(Engine& engine);
    ~HeadlessAudioDevice() override;
    HeadlessAudioDevice(const HeadlessAudioDevice&) = delete;
    HeadlessAudioDevice& operator=(const HeadlessAudioDevice&) = delete;

    void playOneShot(std::uint64_t source, const AudioClip& clip, float volume) override;
    void play(std::uint64_t source, const AudioClip& clip, float volume, bool loop) override;
    void stop(std::uint64_t source) override;
    void pause(std::uint64_t source) override;
    void resume(std::uint64_t source) override;
    bool isPlaying(std::uint64_t source) const override;
    void setVolume(std::uint64_t source, float volume) override;
    void setMuted(bool muted) override { muted_ = muted; }

    const std::vector<PlayRecord>& plays() const { return plays_; }
    std::vector<std::string> clipsPlayed() const;  // clip names in order
    void clearPlays() { plays_.clear(); }
    int voiceCount(std::uint64_t source) const;     // sounding or paused
    float voiceVolume(std::uint64_t source) const;  // of the own voice, or of the newest one
    bool muted() const { return muted_; }

private:
    struct Voice {
        std::uint64_t source;
        double length;   // of the clip, seconds
        double elapsed;  // seconds of the clip played
        float volume;
        bool own;        // started by play(), not a one-shot
        bool loop;
        bool paused;
    };
    void advance() const;  // brings every voice up to the game clock: paused voices do not advance, looped ones never end
    void record(std::uint64_t source, const AudioClip& clip, const char* mode, float volume, bool loop);
    std::string sourcePath(std::uint64_t source) const;

    Engine& engine_;
    mutable std::vector<Voice> voices_;
    mutable double clock_ = 0;
    std::vector<PlayRecord> plays_;
    bool muted_ = false;
};

}  // namespace engine
