// The sound device on SDL_mixer. Every voice is a mixer channel; the device remembers
// which source started each channel. One-shots take any free channel (more are added
// when all are busy) and never cut what the source already plays; a source's own voice
// (set clip and play) replaces only its previous own voice. "Is playing" asks the mixer
// about the source's channels, so a voice that ended on the audio thread is seen at once
// without a callback; a paused voice is not playing.
//
// Clips load from <assetDir>/<AudioClip::file> on first use and are cached by key. Mute
// silences the mix but keeps the voices running, so the game's timing stays the same.
// If no sound device opens, the device falls back to SDL's dummy driver (silent, same timing).
#pragma once

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_device.h"

namespace engine {

class SdlAudioDevice : public AudioDevice {
public:
    explicit SdlAudioDevice(std::string assetDir);  // opens the mixer; SDL audio must be initialised
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    bool isOpen() const { return open_; }

    void playOneShot(std::uint64_t source, const AudioClip& clip, float volume) override;
    void play(std::uint64_t source, const AudioClip& clip, float volume, bool loop) override;
    void stop(std::uint64_t source) override;
    void pause(std::uint64_t source) override;
    void resume(std::uint64_t source) override;
    bool isPlaying(std::uint64_t source) const override;
    void setVolume(std::uint64_t source, float volume) override;
    void setMuted(bool muted) override;

    int channelCount() const { return static_cast<int>(owner_.size()); }

private:
    Mix_Chunk* chunk(const AudioClip& clip);
    int start(std::uint64_t source, Mix_Chunk* chunk, float volume, int loops);  // channel or -1
    bool sounding(int channel, std::uint64_t source) const;
    int ownVoice(std::uint64_t source) const;  // -1 if the source has none sounding or paused

    std::string assetDir_;
    bool open_ = false;
    std::unordered_map<std::string, Mix_Chunk*> chunks_;  // nullptr = failed to load
    std::vector<std::uint64_t> owner_;                    // by channel: the source that started it
    std::unordered_map<std::uint64_t, int> own_;          // source -> its own voice's channel
};

}  // namespace engine
