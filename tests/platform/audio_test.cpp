// SdlAudioDevice against SDL_mixer on the dummy driver (set by the test runner), which
// plays in real time: the waits below are real.
#include "engine/platform/sdl/sdl_audio.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/core/failure.h"
#include "platform_fixture.h"

namespace engine {
namespace {

AudioClip clip(const std::string& name, float length) {
    AudioClip c;
    c.name = c.key = name;
    c.file = name + ".wav";
    c.length = length;
    return c;
}

struct Audio : ::testing::Test {
    std::filesystem::path dir = platform_test::scratchDir("audio");
    AudioClip shortClip = clip("blip", 0.1f);
    AudioClip longClip = clip("hum", 5.0f);
    std::unique_ptr<SdlAudioDevice> device;
    std::vector<std::string> warnings;

    void SetUp() override {
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
        platform_test::writeWav(dir / "blip.wav", 0.1);
        platform_test::writeWav(dir / "hum.wav", 5.0);
        setWarningSink([this](std::string_view line) { warnings.emplace_back(line); });
        device = std::make_unique<SdlAudioDevice>(dir.string());
        const bool opened = device->open();
#ifdef __EMSCRIPTEN__
        // Under node SDL has no sound device at all: its dummy driver needs a thread.
        if (!opened) GTEST_SKIP() << "needs a sound device; SDL in wasm under node has none";
#endif
        ASSERT_TRUE(opened);
    }
    void TearDown() override {
        device.reset();
        setWarningSink(nullptr);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        std::filesystem::remove_all(dir);
    }
    // Waits until the source has gone quiet; false after `limit` ms.
    bool quietWithin(std::uint64_t source, Uint32 limit) {
        for (Uint32 start = SDL_GetTicks(); SDL_GetTicks() - start < limit; SDL_Delay(5))
            if (!device->isPlaying(source)) return true;
        return false;
    }
};

TEST_F(Audio, OneShotsPlayUntilTheyEnd) {
    device->playOneShot(1, shortClip, 1);
    device->playOneShot(1, shortClip, 1);
    EXPECT_TRUE(device->isPlaying(1));
    EXPECT_FALSE(device->isPlaying(2));
    EXPECT_TRUE(quietWithin(1, 2000));
}

TEST_F(Audio, OwnVoiceReplacesItselfButNeverCutsOneShots) {
    device->playOneShot(1, longClip, 1);
    device->play(1, shortClip, 1, false);
    device->play(1, shortClip, 1, false);  // set clip and play again: replaces the first
    SDL_Delay(400);                        // both short voices are over by now
    EXPECT_TRUE(device->isPlaying(1));     // the one-shot still sounds
    device->stop(1);
    EXPECT_FALSE(device->isPlaying(1));
}

TEST_F(Audio, PauseAndResumeTheOwnVoice) {
    device->play(3, longClip, 1, false);
    device->playOneShot(4, longClip, 1);
    device->pause(3);
    EXPECT_FALSE(device->isPlaying(3));  // paused is not playing
    EXPECT_TRUE(device->isPlaying(4));   // another source is untouched
    device->resume(3);
    EXPECT_TRUE(device->isPlaying(3));
}

TEST_F(Audio, ALoopingVoicePlaysOnPastItsLength) {
    device->play(5, shortClip, 1, true);
    SDL_Delay(350);
    EXPECT_TRUE(device->isPlaying(5));
    device->stop(5);
    EXPECT_FALSE(device->isPlaying(5));
}

TEST_F(Audio, MoreVoicesThanChannelsAreAllHeard) {
    int before = device->channelCount();
    for (std::uint64_t s = 1; s <= static_cast<std::uint64_t>(before) + 8; ++s) device->playOneShot(s, longClip, 0.5f);
    EXPECT_GT(device->channelCount(), before);
    EXPECT_TRUE(device->isPlaying(1));
    EXPECT_TRUE(device->isPlaying(static_cast<std::uint64_t>(before) + 8));
}

TEST_F(Audio, MuteKeepsVoicesTimed) {
    device->setMuted(true);
    device->playOneShot(6, shortClip, 1);
    EXPECT_TRUE(device->isPlaying(6));
    EXPECT_TRUE(quietWithin(6, 2000));
}

// Hundreds of voices over a long play: the decoded sounds kept stay within the budget,
// the least recently used going first, and never one that sounds or is paused.
TEST_F(Audio, TheSoundCacheStaysWithinItsBudgetAndKeepsWhatSounds) {
    device->play(1, longClip, 1, false);
    device->pause(1);
    device->playOneShot(2, longClip, 1);
    std::vector<AudioClip> voices;
    for (int i = 0; i < 40; ++i) {
        voices.push_back(clip("voice" + std::to_string(i), 2));
        platform_test::writeWav(dir / (voices.back().file), 2.0);
    }
    std::size_t loaded = 0;
    for (const AudioClip& voice : voices) {
        const std::size_t before = device->cachedSoundBytes();
        device->play(3, voice, 1, false);
        loaded += device->cachedSoundBytes() > before ? device->cachedSoundBytes() - before : 0;
        device->stop(3);
        EXPECT_LE(device->cachedSoundBytes(), SdlAudioDevice::kMaxCachedSoundBytes);
    }
    EXPECT_GT(loaded, SdlAudioDevice::kMaxCachedSoundBytes / 2) << "the clips were loaded";
    EXPECT_LT(device->cachedSounds(), voices.size()) << "older ones went";
    EXPECT_TRUE(device->isPlaying(2)) << "a sounding clip is kept";
    device->resume(1);
    EXPECT_TRUE(device->isPlaying(1)) << "so is a paused one";
    device->playOneShot(4, voices.front(), 1);  // one that went loads again
    EXPECT_TRUE(device->isPlaying(4));
    EXPECT_TRUE(warnings.empty()) << warnings.front();
}

TEST_F(Audio, AMissingClipWarnsOnceAndPlaysNothing) {
    AudioClip missing = clip("gone", 1);
    device->playOneShot(7, missing, 1);
    device->play(7, missing, 1, false);
    EXPECT_FALSE(device->isPlaying(7));
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("gone.wav"), std::string::npos);
}

// A WAV whose data chunk claims 4 GB, and one cut to a third: each named in a warning (and
// played as far as it goes); a whole one says nothing.
TEST_F(Audio, ACutOrLyingSoundFileIsNamedInAWarning) {
    auto bytes = [&](const char* name) {
        std::ifstream in(dir / name, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    };
    auto put = [&](const char* name, const std::string& data) { std::ofstream(dir / name, std::ios::binary) << data; };
    std::string whole = bytes("hum.wav");
    std::string lying = whole;
    lying.replace(40, 4, "\xf0\xff\xff\xff");  // the data chunk's length
    put("lying.wav", lying);
    put("cut.wav", whole.substr(0, whole.size() / 3));
    for (const char* name : {"lying", "cut", "hum"}) {
        AudioClip c = clip(name, 5.0f);
        device->playOneShot(3, c, 1);
    }
    std::string all;
    for (const std::string& w : warnings) all += w + "\n";
    EXPECT_NE(all.find("lying.wav: its 'data' chunk claims 4294967280 bytes"), std::string::npos) << all;
    EXPECT_NE(all.find("cut.wav: its 'data' chunk claims"), std::string::npos) << all;
    EXPECT_NE(all.find("cut.wav decodes to 1.67 s, but the asset index says 5.00 s"), std::string::npos) << all;
    EXPECT_EQ(all.find("hum.wav"), std::string::npos) << all;
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Nothing of the audio system starts before the game needs it, and a device that cannot
// open switches to the silent driver without taking the audio subsystem down.
struct AudioOpening : ::testing::Test {
    std::filesystem::path dir = platform_test::scratchDir("audio_opening");
    AudioClip blip = clip("blip", 0.1f);
    std::vector<std::string> warnings;
    void SetUp() override {
#ifdef __EMSCRIPTEN__
        // SDL's drivers here (dummy, disk) need a thread, which wasm under node has not.
        GTEST_SKIP() << "needs a sound device; SDL in wasm under node has none";
#endif
        platform_test::writeWav(dir / "blip.wav", 0.1);
        setWarningSink([this](std::string_view line) { warnings.emplace_back(line); });
    }
    void TearDown() override {
        setWarningSink(nullptr);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        // The driver chosen here must not outlive the test (the process may run others).
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
        unsetenv("SDL_DISKAUDIOFILE");
        std::filesystem::remove_all(dir);
    }
};

TEST_F(AudioOpening, NothingOpensBeforeTheFirstSound) {
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    SdlAudioDevice device(dir.string());
    device.setMuted(true);
    EXPECT_FALSE(device.isOpen());
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "no audio subsystem before it is needed";
    device.playOneShot(1, blip, 1);
    EXPECT_TRUE(device.isOpen());
    EXPECT_TRUE(device.isPlaying(1)) << "the first sound is not lost to the opening";
    EXPECT_TRUE(device.open()) << "later calls only answer";
    EXPECT_TRUE(warnings.empty());
}

TEST_F(AudioOpening, ADeviceThatCannotOpenFallsBackToTheSilentDriverInPlace) {
    // The disk driver starts, but cannot open a file in a folder that does not exist.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "disk", SDL_HINT_OVERRIDE);
    setenv("SDL_DISKAUDIOFILE", (dir / "no/such/folder/out.raw").c_str(), 1);
    SdlAudioDevice device(dir.string());
    ASSERT_TRUE(device.open());
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("no sound device"), std::string::npos) << warnings[0];
    EXPECT_STREQ(SDL_GetCurrentAudioDriver(), "dummy");
    EXPECT_NE(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    device.playOneShot(1, blip, 1);
    EXPECT_TRUE(device.isPlaying(1)) << "sounds keep their timing on the silent driver";
}

}  // namespace
}  // namespace engine
