// The memory match scene's sound player: the music, and one source for every effect,
// announcement and praise, each played once over what already plays. The most recently
// created player is the shared one (`instance`); it lives with its scene, and the handle
// reads empty once the scene is gone.
#pragma once

#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/assets.h"
#include "engine/core/behaviour.h"

namespace match {

class SoundManager : public engine::Behaviour {
public:
    static engine::Handle<SoundManager> instance;
    static constexpr const char* kMusicKey = "KEY_IS_MUSIC_ON";  // stored: 1 music on, 0 off

    // --- set in the editor
    engine::Handle<engine::AudioSource> musicSource;
    engine::Handle<engine::AudioSource> soundSource;
    const engine::AudioClip* clickClip = nullptr;
    const engine::AudioClip* flipClip = nullptr;
    const engine::AudioClip* flipWrongClip = nullptr;
    const engine::AudioClip* flipCorrectClip = nullptr;
    const engine::AudioClip* isForAudioClip = nullptr;  // "is for", between a letter and its picture
    std::vector<const engine::AudioClip*> appreciationClips;
    bool IsMusicOn = true;
    const engine::Sprite* sprOn = nullptr;   // the music button, music on
    const engine::Sprite* sprOff = nullptr;  // and off

    void Awake() override;  // becomes `instance`; reads the stored music state
    void Start() override;  // the music plays when it is on
    void OnDestroy() override;  // no longer the shared player

    void PlayClickClip();
    void PlayFlipClip();
    void PlayFlipWrongClicp();
    void PlayFlipCorrectClip();
    void PlayOnce(const engine::AudioClip* clip);  // on soundSource, over what already plays
    engine::Routine PlayAppreciationClip();  // for the caller to start: praise once soundSource is quiet
    void InitInitialState();                 // pauses the music
    void ResumeMusic();                      // plays it, or goes on where it was paused
    void InitMusicVar();                     // IsMusicOn from "KEY_IS_MUSIC_ON" (1 when absent)

    void remapReferences(const engine::CloneMap& map) override;

private:
    static engine::Routine appreciate(engine::Handle<SoundManager> player);
    static bool soundSourcePlaying(const engine::Handle<SoundManager>& player);  // false once the player is gone
    bool musicStarted_ = false;
};

}  // namespace match
