// The sound device a platform backend provides. Voices are identified by the source
// (an AudioSource component's id) that started them; one source may have several
// voices at once (one-shots overlap).
#pragma once

#include <cstdint>

#include "engine/core/assets.h"

namespace engine {

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    virtual void playOneShot(std::uint64_t source, const AudioClip& clip, float volume) = 0;
    virtual void play(std::uint64_t source, const AudioClip& clip, float volume, bool loop) = 0;  // the source's own voice
    virtual void stop(std::uint64_t source) = 0;         // every voice of the source
    virtual void pause(std::uint64_t source) = 0;        // its own voice
    virtual void resume(std::uint64_t source) = 0;
    virtual bool isPlaying(std::uint64_t source) const = 0;  // any voice of the source still sounding
    virtual void setVolume(std::uint64_t source, float volume) = 0;
    virtual void setMuted(bool muted) = 0;
};

}  // namespace engine
