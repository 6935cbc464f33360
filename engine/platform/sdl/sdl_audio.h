// The sound device on SDL_mixer: every voice is a mixer channel, and the device remembers
// which source started each channel. Opening it is kept off the way to the first frame
// (nothing is heard before the first tap); how is written above openNow, sdl_audio.cpp.
#pragma once

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_device.h"

namespace engine {

class SdlAudioDevice : public AudioDevice {
public:
    // Opens nothing yet. Clips load from <assetDir>/<AudioClip::file> on first use and are
    // cached by key, up to kMaxCachedSoundBytes of decoded sound: past that the clips used
    // least recently go (never one that is sounding or paused), so a long play through
    // hundreds of voices stays in the same memory.
    explicit SdlAudioDevice(std::string assetDir);
    static constexpr std::size_t kMaxCachedSoundBytes = 8u << 20;
    // Before opening: let the sound library's own error lines through to stderr (ALSA
    // prints nine of them where there is no sound card; by default one warning says it).
    void setVerbose(bool verbose) { verbose_ = verbose; }

    // SDL audio and the mixer, once, waiting for a background opening if one runs; later
    // calls only answer. False if even the dummy driver fails (no sound at all then).
    bool open();
    // The same opening on a thread; call after SDL_Init of the video, never twice.
    void openInBackground();
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    bool isOpen() const { return tried_ && open_; }  // after open(); nothing plays before it

    // One-shots take any free channel (more are added when all are busy) and never cut what
    // the source already plays; a source's own voice (play) replaces only its previous own voice.
    void playOneShot(std::uint64_t source, const AudioClip& clip, float volume) override;
    void play(std::uint64_t source, const AudioClip& clip, float volume, bool loop) override;
    void stop(std::uint64_t source) override;
    void pause(std::uint64_t source) override;
    void resume(std::uint64_t source) override;
    // Asks the mixer about the source's channels, so a voice that ended on the audio thread
    // is seen at once without a callback; a paused voice is not playing.
    bool isPlaying(std::uint64_t source) const override;
    void setVolume(std::uint64_t source, float volume) override;
    void setMuted(bool muted) override;  // silences the mix, the voices run on: same timing

    int channelCount() const { return static_cast<int>(owner_.size()); }
    std::size_t cachedSoundBytes() const { return cachedBytes_; }
    std::size_t cachedSounds() const { return chunks_.size(); }
    bool anyPlaying() const { return tried_ && open_ && Mix_Playing(-1) > 0; }

private:
    void openNow(std::vector<std::string>& warnings);  // on either thread
    Mix_Chunk* chunk(const AudioClip& clip);
    void trimCache(const Mix_Chunk* keep);      // down to the budget, least recently used first
    bool inUse(const Mix_Chunk* chunk) const;   // on a channel, sounding or paused
    int start(std::uint64_t source, Mix_Chunk* chunk, float volume, int loops);  // channel or -1
    bool sounding(int channel, std::uint64_t source) const;
    int ownVoice(std::uint64_t source) const;  // -1 if the source has none sounding or paused

    std::string assetDir_;
    std::thread opening_;                       // until open() joins it; open_ and owner_ are its until then
    std::vector<std::string> openingWarnings_;
    bool tried_ = false;
    bool open_ = false;
    bool verbose_ = false;
    bool muted_ = false;
    struct CachedChunk {
        Mix_Chunk* chunk = nullptr;  // nullptr = failed to load (kept: said once)
        std::uint64_t lastUsed = 0;
    };
    std::unordered_map<std::string, CachedChunk> chunks_;
    std::size_t cachedBytes_ = 0;
    std::uint64_t chunkUse_ = 0;
    std::vector<std::uint64_t> owner_;                    // by channel: the source that started it
    std::unordered_map<std::uint64_t, int> own_;          // source -> its own voice's channel
};

}  // namespace engine
