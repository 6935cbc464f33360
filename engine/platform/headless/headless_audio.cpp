/*
 * Plays no sound: it logs each play and keeps a list of voices that run out by the game clock.
 * Nothing here updates the voices every frame; methods whose result depends on elapsed time call
 * advance first, which is why advance is const yet changes the voices. A source has at most one
 * voice of its own, started by play, and any number of one-shots beside it.
 */
#include "engine/platform/headless/headless_audio.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/time/clock.h"

namespace engine {

HeadlessAudioDevice::HeadlessAudioDevice(Engine& engine) : engine_(engine), clock_(engine.clock().time) {
    engine_.provide<AudioDevice>(*this);
}

HeadlessAudioDevice::~HeadlessAudioDevice() {
    // Leave the service alone if another device has been provided since.
    if (engine_.service<AudioDevice>() == this) engine_.withdraw<AudioDevice>();
}

void HeadlessAudioDevice::advance() const {
    const double now = engine_.clock().time;
    const double step = now - clock_;
    // Moves on even when voices are paused, so the time spent in a pause is not charged to them
    // after resume.
    clock_ = now;
    for (Voice& v : voices_)
        if (!v.paused) v.elapsed += step;
    voices_.erase(std::remove_if(voices_.begin(), voices_.end(),
                                 [](const Voice& v) {
                                     // Looping voices never run out. The epsilon lets a 0.5 s clip
                                     // end when its summed steps land a hair below 0.5.
                                     return !v.loop && v.elapsed >= v.length - kTimeEpsilon;
                                 }),
                  voices_.end());
}

std::string HeadlessAudioDevice::sourcePath(std::uint64_t source) const {
    // The source number packs two 32-bit halves: 0x0000000200000007 splits into 2 and 7.
    const SlotId id{static_cast<std::uint32_t>(source >> 32), static_cast<std::uint32_t>(source)};
    const Component* c = engine_.world().componentAt(id);
    return c ? c->gameObject().path() : std::string("?");
}

void HeadlessAudioDevice::record(std::uint64_t source, const AudioClip& clip, const char* mode, float volume, bool loop) {
    const Clock& c = engine_.clock();
    // Holds the values at the moment of the call; a later setVolume does not change the log.
    plays_.push_back({clip.name, sourcePath(source), c.frame, c.time, mode, volume, loop, muted_});
}

void HeadlessAudioDevice::playOneShot(std::uint64_t source, const AudioClip& clip, float volume) {
    // Bring the older voices up to date before adding one, or the new voice would be aged by time
    // that passed before it began.
    advance();
    record(source, clip, "oneshot", volume, false);
    voices_.push_back({source, static_cast<double>(clip.length), 0, volume, false, false, false});
    advance();  // a clip of no length is over at once
}

void HeadlessAudioDevice::play(std::uint64_t source, const AudioClip& clip, float volume, bool loop) {
    advance();
    record(source, clip, "play", volume, loop);
    // Playing again replaces the source's own voice, paused or not; its one-shots carry on.
    voices_.erase(std::remove_if(voices_.begin(), voices_.end(),
                                 [source](const Voice& v) { return v.source == source && v.own; }),
                  voices_.end());
    voices_.push_back({source, static_cast<double>(clip.length), 0, volume, true, loop, false});
    advance();
}

void HeadlessAudioDevice::stop(std::uint64_t source) {
    // Removes one-shots as well as the source's own voice. No advance is needed, since elapsed
    // time does not affect what goes.
    voices_.erase(std::remove_if(voices_.begin(), voices_.end(), [source](const Voice& v) { return v.source == source; }),
                  voices_.end());
}

void HeadlessAudioDevice::pause(std::uint64_t source) {
    advance();
    // One-shots are not paused, so isPlaying can still be true for a source after this.
    for (Voice& v : voices_)
        if (v.source == source && v.own) v.paused = true;
}

void HeadlessAudioDevice::resume(std::uint64_t source) {
    advance();
    // The voice goes on from the elapsed time it had when paused.
    for (Voice& v : voices_)
        if (v.source == source && v.own) v.paused = false;
}

bool HeadlessAudioDevice::isPlaying(std::uint64_t source) const {
    advance();
    return std::any_of(voices_.begin(), voices_.end(), [source](const Voice& v) { return v.source == source && !v.paused; });
}

void HeadlessAudioDevice::setVolume(std::uint64_t source, float volume) {
    // Applies to one-shots too, so the volumes they were started with are overwritten.
    for (Voice& v : voices_)
        if (v.source == source) v.volume = volume;
}

std::vector<std::string> HeadlessAudioDevice::clipsPlayed() const {
    std::vector<std::string> names;
    // Names come in the order played, with repeats kept.
    for (const PlayRecord& p : plays_) names.push_back(p.clip);
    return names;
}

int HeadlessAudioDevice::voiceCount(std::uint64_t source) const {
    advance();
    // Paused voices are counted here, although isPlaying ignores them.
    return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [source](const Voice& v) { return v.source == source; }));
}

float HeadlessAudioDevice::voiceVolume(std::uint64_t source) const {
    advance();
    const Voice* found = nullptr;
    // The source's own voice wins; without one, the latest one-shot does. With a one-shot, the own
    // voice and another one-shot in the list, found moves from the first to the second and stays
    // there.
    for (const Voice& v : voices_)
        if (v.source == source && (!found || !found->own)) found = &v;
    return found ? found->volume : 0.0f;
}

}  // namespace engine
