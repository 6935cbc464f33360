/*
 * Checks how an AudioSource starts, overlaps, pauses and ends its voices, against a headless
 * device that makes its state readable. The fixture attaches the device to the engine; tests
 * create sources in the world, start clips, then advance simulated time through the platform,
 * since voices end only as that time passes. Results are read from the source itself, from the
 * device's voice count under the source's key, or from its list of recorded plays. A source has
 * one own voice, driven by Play, and separate voices for one-shots.
 */
#include "engine/audio/audio_source.h"
#include "engine/platform/headless/headless_audio.h"
#include "engine_fixture.h"

using namespace testing_support;
using engine::AudioClip;
using engine::AudioSource;

namespace {

class AudioTest : public EngineTest {
protected:
    AudioTest() : audio(engine) {}

    // Switches playOnAwake off so that only explicit calls in a test start voices and the counts
    // stay predictable.
    AudioSource& source(const std::string& objectName = "speaker") {
        auto& o = world().createObject(objectName);
        auto& s = o.AddComponent<AudioSource>();
        s.playOnAwake = false;
        return s;
    }
    std::uint64_t key(const AudioSource& s) const { return s.id().key(); }

    engine::HeadlessAudioDevice audio;
    // The last value is the length in seconds. The three differ so that a test can step to a
    // moment when one voice has ended and another has not.
    const AudioClip click{"click", "click", "", 0.5f};
    const AudioClip name{"eggplant", "eggplant", "", 1.0f};
    const AudioClip music{"background", "background", "", 2.0f};
};

TEST_F(AudioTest, OneShotsOverlapAndNeverCutWhatPlays) {
    auto& s = source();
    s.clip = &music;
    s.Play();
    s.PlayOneShot(&name);
    s.PlayOneShot(&name);  // the same clip twice: two voices
    s.PlayOneShot(&click);
    EXPECT_EQ(audio.voiceCount(key(s)), 4);
    // Past the 0.5 s of click but short of the 1.0 s of name.
    platform.runFor(0.6f);
    EXPECT_EQ(audio.voiceCount(key(s)), 3) << "only the short one-shot has ended";
    s.Play();  // restarting the own voice leaves the one-shots playing
    EXPECT_EQ(audio.voiceCount(key(s)), 3);
}

TEST_F(AudioTest, PlayRestartsTheSourcesOwnVoice) {
    auto& s = source();
    s.clip = &music;
    s.Play();
    platform.runFor(1.5f);
    s.Play();
    EXPECT_EQ(audio.voiceCount(key(s)), 1);
    // 3.4 s after the first start and 1.9 s after the second; the 2.0 s clip can still be playing
    // only if Play began it again. The next 0.1 s completes it.
    platform.runFor(1.9f);
    EXPECT_TRUE(s.isPlaying()) << "the first start would have ended by now";
    platform.runFor(0.1f);
    EXPECT_FALSE(s.isPlaying());

    s.clip = &music;
    s.Play();
    s.clip = &click;  // a new clip replaces the old one on the own voice
    s.Play();
    // Long enough for click but not for music, so silence here shows that the old clip was
    // replaced.
    platform.runFor(0.5f);
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioTest, IsPlayingLastsUntilTheLastOverlappingVoiceEnds) {
    auto& s = source();
    EXPECT_FALSE(s.isPlaying());
    s.PlayOneShot(&name);   // 0 .. 1.0 s
    platform.runFor(0.75f);
    s.PlayOneShot(&click);  // 0.75 .. 1.25 s
    platform.runFor(0.25f);
    EXPECT_TRUE(s.isPlaying()) << "the first has ended, the second still sounds";
    EXPECT_EQ(audio.voiceCount(key(s)), 1);
    // Stops one 60th of a second before the second clip's end at 1.25 s, so the single frame that
    // follows must be the one that ends it.
    platform.runFor(0.25f - 1.0f / 60);
    EXPECT_TRUE(s.isPlaying());
    platform.runFrames(1);
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioTest, APausedVoiceHoldsItsPlaceAndOneShotsPlayOn) {
    auto& s = source();
    s.clip = &music;
    s.Play();
    platform.runFor(0.5f);
    s.Pause();
    EXPECT_FALSE(s.isPlaying());
    s.PlayOneShot(&click);
    EXPECT_TRUE(s.isPlaying());
    // Far longer than music lasts, yet the paused voice must not advance. It has played 0.5 of its
    // 2.0 s, which leaves the 1.5 s measured after UnPause.
    platform.runFor(5);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(audio.voiceCount(key(s)), 1) << "the paused voice is still there";
    s.UnPause();
    EXPECT_TRUE(s.isPlaying());
    platform.runFor(1.5f - 1.0f / 60);
    EXPECT_TRUE(s.isPlaying());
    platform.runFrames(1);
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioTest, StopDisableAndDestroyEndEveryVoice) {
    auto& a = source("a");
    auto& b = source("b");
    auto& c = source("c");
    for (AudioSource* s : {&a, &b, &c}) {
        s->clip = &music;
        // Looping keeps the own voice from ending by itself, so its absence later is due to the
        // stop, disable or destroy.
        s->loop = true;
        s->Play();
        s->PlayOneShot(&name);
    }
    platform.runFor(10);
    EXPECT_TRUE(a.isPlaying()) << "a looped voice never ends";
    a.Stop();
    // The keys are taken while the sources still exist; after destroy, c must not be used to look
    // up its own voices.
    const std::uint64_t bKey = key(b), cKey = key(c);
    b.gameObject().SetActive(false);
    world().destroy(c.gameObject());
    platform.runFrames(1);
    EXPECT_EQ(audio.voiceCount(key(a)), 0);
    EXPECT_EQ(audio.voiceCount(bKey), 0);
    EXPECT_EQ(audio.voiceCount(cKey), 0);
}

TEST_F(AudioTest, TheHeadlessDeviceRecordsEveryPlay) {
    auto& board = world().createObject("Board");
    auto& speakerObject = world().createObject("Speaker", &board);
    auto& s = speakerObject.AddComponent<AudioSource>();
    s.playOnAwake = false;
    // Moves the frame counter off zero, so the recorded frame of 2 can't be mistaken for a default
    // value.
    platform.runFrames(2);
    s.PlayOneShot(&click, 0.5f);
    s.clip = &music;
    s.loop = true;
    s.Play();
    auto& awake = world().createObject("Music");
    auto& onAwake = awake.AddComponent<AudioSource>();  // plays its clip when enabled
    onAwake.clip = &music;
    // The component was added before it had a clip, so it is switched off and on again to trigger
    // the play. That gives exactly one further record, the third.
    onAwake.setEnabled(false);
    onAwake.setEnabled(true);

    ASSERT_EQ(audio.plays().size(), 3u);
    const engine::PlayRecord& first = audio.plays()[0];
    EXPECT_EQ(first.clip, "click");
    EXPECT_EQ(first.source, "Board/Speaker");
    EXPECT_EQ(first.frame, 2u);
    EXPECT_EQ(first.mode, "oneshot");
    EXPECT_FLOAT_EQ(first.volume, 0.5f);
    EXPECT_EQ(audio.plays()[1].mode, "play");
    EXPECT_TRUE(audio.plays()[1].loop);
    EXPECT_EQ(audio.plays()[2].source, "Music");
    EXPECT_EQ(audio.clipsPlayed(), (std::vector<std::string>{"click", "background", "background"}));
}

TEST_F(AudioTest, MutedSourcesAndTheMutedDeviceStayTimedButSilent) {
    auto& s = source();
    s.clip = &music;
    s.Play();
    s.setMute(true);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_FLOAT_EQ(audio.voiceVolume(key(s)), 0);
    // A one-shot started while the source is muted is still recorded, with volume 0.
    s.PlayOneShot(&click);
    EXPECT_FLOAT_EQ(audio.plays().back().volume, 0);
    s.setMute(false);
    s.setVolume(0.25f);
    EXPECT_FLOAT_EQ(audio.voiceVolume(key(s)), 0.25f);

    // Muting the device is separate from muting a source: the play is recorded with its muted flag
    // set and the voice keeps its timing.
    engine::setAudioMuted(true);
    EXPECT_TRUE(audio.muted());
    s.PlayOneShot(&click);
    EXPECT_TRUE(audio.plays().back().muted);
    EXPECT_TRUE(s.isPlaying());
    engine::setAudioMuted(false);
    EXPECT_FALSE(audio.muted());
}

TEST_F(AudioTest, WithoutADeviceSourcesAreSilentAndFaultsAreWarnings) {
    std::vector<std::string> warnings;
    // The sink holds a reference to the local vector, so it has to be removed before the test
    // returns, as the last line does.
    engine::setWarningSink([&](std::string_view l) { warnings.emplace_back(l); });
    auto& s = source();
    s.PlayOneShot(nullptr);
    s.gameObject().SetActive(false);
    s.PlayOneShot(&click);
    // One warning for the null clip and one for the inactive object; neither reaches the device.
    EXPECT_EQ(warnings.size(), 2u);
    EXPECT_TRUE(audio.plays().empty());

    s.gameObject().SetActive(true);
    // From here the engine has no audio device, so Play and PlayOneShot must do nothing, even with
    // a valid clip and an active object.
    engine.withdraw<engine::AudioDevice>();
    s.clip = &music;
    s.Play();
    s.PlayOneShot(&click);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_TRUE(audio.plays().empty());
    engine::setWarningSink(nullptr);
}

}  // namespace
