#include "match/sound_manager.h"

#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/settings/settings_store.h"

namespace match {

engine::Handle<SoundManager> SoundManager::instance;

void SoundManager::Awake() {
    instance = handleAs<SoundManager>();
    InitMusicVar();
}

void SoundManager::Start() {
    if (IsMusicOn) ResumeMusic();
}

// The handle would read empty anyway; clearing it also lets go of a world that is about
// to be gone, so no later engine ever resolves it.
void SoundManager::OnDestroy() {
    if (instance == handleAs<SoundManager>()) instance.reset();
}

void SoundManager::InitMusicVar() {
    const engine::SettingsStore* settings = engine().service<engine::SettingsStore>();
    IsMusicOn = (settings ? settings->getInt(kMusicKey, 1) : 1) == 1;
}

void SoundManager::PlayOnce(const engine::AudioClip* clip) {
    if (engine::AudioSource* source = soundSource.get(); source && clip) source->PlayOneShot(clip);
}

void SoundManager::PlayClickClip() { PlayOnce(clickClip); }
void SoundManager::PlayFlipClip() { PlayOnce(flipClip); }
void SoundManager::PlayFlipWrongClicp() { PlayOnce(flipWrongClip); }
void SoundManager::PlayFlipCorrectClip() { PlayOnce(flipCorrectClip); }

void SoundManager::InitInitialState() {
    if (engine::AudioSource* music = musicSource.get()) music->Pause();
}

void SoundManager::ResumeMusic() {
    engine::AudioSource* music = musicSource.get();
    if (!music) return;
    if (musicStarted_) {
        music->UnPause();
    } else {
        music->Play();
        musicStarted_ = true;
    }
}

engine::Routine SoundManager::PlayAppreciationClip() { return appreciate(handleAs<SoundManager>()); }

// Waits, a frame at a time, for what plays on the sound source (the last pair's
// announcement), then praises. The player is looked up through its handle after every wait.
engine::Routine SoundManager::appreciate(engine::Handle<SoundManager> player) {
    while (soundSourcePlaying(player)) co_await engine::EndOfFrame{};
    SoundManager* self = player.get();
    if (!self || self->appreciationClips.empty()) co_return;
    const int pick = engine::random().range(0, static_cast<int>(self->appreciationClips.size()));
    self->PlayOnce(self->appreciationClips[static_cast<std::size_t>(pick)]);
}

bool SoundManager::soundSourcePlaying(const engine::Handle<SoundManager>& player) {
    const SoundManager* self = player.get();
    const engine::AudioSource* source = self ? self->soundSource.get() : nullptr;
    return source && source->isPlaying();
}

void SoundManager::remapReferences(const engine::CloneMap& map) {
    musicSource = map.map(musicSource);
    soundSource = map.map(soundSource);
}

}  // namespace match
