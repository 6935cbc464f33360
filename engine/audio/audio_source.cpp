/*
 * Turns requests on a sound source into calls on the running engine's AudioDevice, keyed by the
 * component's id so that later calls reach the voices it started. Starting a sound needs an
 * active, enabled component and folds volume, mute and the clip's gain into one number. The device
 * and the gain service are looked up on each call and not cached, so without an engine or a device
 * a request passes silently.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <string>

#include "engine/audio/audio_device.h"
#include "engine/core/engine.h"
#include "engine/core/failure.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace engine {

AudioDevice* AudioSource::device() const {
    const Engine* e = world().engine();
    return e ? e->service<AudioDevice>() : nullptr;
}

float AudioSource::gainOf(const AudioClip& played) const {
    const Engine* e = world().engine();
    const ClipGain* g = e ? e->service<ClipGain>() : nullptr;
    // Clamped so a service can only lower a clip's level: a gain of 1.5 counts as 1.
    return g ? std::clamp(g->gain(played), 0.0f, 1.0f) : 1.0f;
}

// A change of volume reaches every voice of the source at the gain of its own clip.
void AudioSource::setVolume(float volume) {
    // Kept even when no device exists, so a later Play starts at this level.
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (AudioDevice* d = device()) d->setVolume(voiceKey(), effectiveVolume() * (clip ? gainOf(*clip) : 1.0f));
}

void AudioSource::setMute(bool mute) {
    mute_ = mute;
    if (AudioDevice* d = device()) d->setVolume(voiceKey(), effectiveVolume() * (clip ? gainOf(*clip) : 1.0f));
}

void AudioSource::Play() {
    if (!clip) return;
    if (!isActiveAndEnabled()) {
        logWarning("audio: cannot play a disabled sound source (" + gameObject().path() + ")");
        return;
    }
    if (AudioDevice* d = device()) d->play(voiceKey(), *clip, effectiveVolume() * gainOf(*clip), loop);
}

void AudioSource::PlayOneShot(const AudioClip* oneShot, float volumeScale) {
    if (!oneShot) {
        logWarning("audio: a one-shot without a clip on " + gameObject().path());
        return;
    }
    if (!isActiveAndEnabled()) {
        logWarning("audio: cannot play a disabled sound source (" + gameObject().path() + ")");
        return;
    }
    // Only the lower end of the scale is bounded: volume 0.5, scale 2 and gain 0.5 give 0.5, while
    // a scale of -1 gives 0.
    if (AudioDevice* d = device()) d->playOneShot(voiceKey(), *oneShot, effectiveVolume() * std::max(volumeScale, 0.0f) * gainOf(*oneShot));
}

void AudioSource::Pause() {
    if (AudioDevice* d = device()) d->pause(voiceKey());
}

void AudioSource::UnPause() {
    if (AudioDevice* d = device()) d->resume(voiceKey());
}

void AudioSource::Stop() {
    if (AudioDevice* d = device()) d->stop(voiceKey());
}

bool AudioSource::isPlaying() const {
    const AudioDevice* d = device();
    return d && d->isPlaying(voiceKey());
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void setAudioMuted(bool muted) {
    // With no current engine the request is dropped, not remembered for a later one.
    if (!Engine::hasCurrent()) return;
    if (AudioDevice* d = Engine::current().service<AudioDevice>()) d->setMuted(muted);
}

}  // namespace engine
