// Sound sources: a component that plays clips through the running engine's AudioDevice
// (none: silent), as one-shots or as the source's own voice.
#pragma once

#include <cstdint>

#include "engine/core/assets.h"
#include "engine/core/component.h"

namespace engine {

class AudioDevice;

// The game's switches for kinds of sound (the voice, the effects): the gain a clip plays
// at, asked at every play (an engine service). A silenced clip still plays and is timed,
// as under --mute. Without one every clip plays at its source's volume.
class ClipGain {
public:
    virtual ~ClipGain() = default;
    virtual float gain(const AudioClip& clip) const = 0;  // 0 silent .. 1
};

class AudioSource : public Component {
public:
    const AudioClip* clip = nullptr;  // for Play()
    bool loop = false;                // for Play(); one-shots never loop
    bool playOnAwake = true;          // play `clip` each time the source is enabled

    float volume() const { return volume_; }
    void setVolume(float volume);     // 0..1; reaches the voices already playing
    bool mute() const { return mute_; }
    void setMute(bool mute);          // silent but still playing (and timed) while muted

    void Play();                      // `clip` as the source's own voice; Play again restarts it
    void PlayOneShot(const AudioClip* clip, float volumeScale = 1);  // another voice; overlaps, never cuts off what the source plays
    void Pause();                     // the own voice; one-shots play on
    void UnPause();
    void Stop();                      // every voice of the source
    bool isPlaying() const;           // any voice of the source sounds (a paused voice does not)

    void OnEnable() override;
    void OnDisable() override;        // stops all its voices (also on deactivation and destruction)

private:
    AudioDevice* device() const;
    std::uint64_t voiceKey() const { return id().key(); }
    float effectiveVolume() const { return mute_ ? 0.0f : volume_; }
    float gainOf(const AudioClip& played) const;  // the ClipGain service's, else 1

    float volume_ = 1;
    bool mute_ = false;
};

// Silences every sound of the running engine without stopping any (the --mute switch).
void setAudioMuted(bool muted);

}  // namespace engine
