#include "engine/platform/sdl/sdl_audio.h"

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <dlfcn.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/core/failure.h"

namespace engine {
namespace {

constexpr int kInitialChannels = 32;

// Maps 0..1 to the mixer's 0..128, so 0.5 gives 64. The clamp also keeps negatives out, which
// Mix_Volume takes as a query and not as a volume to set.
int mixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

// A RIFF/WAVE file whose chunks claim more bytes than the file holds (a cut file, or a
// lying header): "" when it is whole or not a WAV at all.
std::string wavHeaderProblem(const std::string& path) {
    // A file that cannot be opened gives "" here; the load that follows reports it.
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return {};
    std::fseek(f, 0, SEEK_END);
    const long size = std::ftell(f);
    std::fseek(f, 0, SEEK_SET);
    unsigned char head[12];
    std::string problem;
    auto u32 = [](const unsigned char* p) {
        return static_cast<std::uint64_t>(p[0]) | static_cast<std::uint64_t>(p[1]) << 8 |
               static_cast<std::uint64_t>(p[2]) << 16 | static_cast<std::uint64_t>(p[3]) << 24;
    };
    if (size >= 12 && std::fread(head, 1, 12, f) == 12 && std::memcmp(head, "RIFF", 4) == 0 &&
        std::memcmp(head + 8, "WAVE", 4) == 0) {
        // Offsets are 64-bit so that adding a chunk length of up to 4 GiB cannot wrap around and
        // pass the test below.
        auto at = static_cast<std::uint64_t>(12);
        const auto end = static_cast<std::uint64_t>(size);
        unsigned char chunk[8];
        while (problem.empty() && at + 8 <= end && std::fread(chunk, 1, 8, f) == 8) {
            const std::uint64_t length = u32(chunk + 4);
            // In a 100-byte file, a chunk at 36 that claims 200 bytes would end at 244, while only
            // 56 bytes follow its header.
            if (at + 8 + length > end)
                problem = "its '" + std::string(reinterpret_cast<const char*>(chunk), 4) + "' chunk claims " +
                          std::to_string(length) + " bytes, but only " + std::to_string(end - at - 8) +
                          " follow (a cut or damaged file)";
            // RIFF pads odd chunks to an even size: a length of 5 moves on by 8 + 5 + 1 = 14
            // bytes.
            at += 8 + length + (length & 1);
            if (std::fseek(f, static_cast<long>(at), SEEK_SET) != 0) break;
        }
    }
    std::fclose(f);
    return problem;
}

// "" unless the decoded sound is clearly shorter than the asset index says it is.
std::string cutShort(const Mix_Chunk& chunk, float indexedSeconds) {
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    if (indexedSeconds <= 0 || Mix_QuerySpec(&frequency, &format, &channels) == 0 || frequency <= 0) return {};
    // The chunk has already been converted to the mixer's output format, so that format gives the
    // rate: 44100 Hz, stereo, 16 bits is 176400 bytes per second.
    const double bytesPerSecond = static_cast<double>(frequency) * channels * (SDL_AUDIO_BITSIZE(format) / 8);
    const double seconds = static_cast<double>(chunk.alen) / bytesPerSecond;
    // Allows 5% plus 0.05 s of difference: a clip indexed at 2 s passes from 1.85 s up.
    if (seconds >= indexedSeconds * 0.95 - 0.05) return {};
    char text[160];
    std::snprintf(text, sizeof text, "decodes to %.2f s, but the asset index says %.2f s: it is cut short",
                  seconds, static_cast<double>(indexedSeconds));
    return text;
}

bool openMixer() { return Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0; }

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

// libasound writes its own lines to stderr (nine where there is no sound card), which read
// like a crash before a game that plays on silently. SDL loads the library by name; loaded
// first and kept, it is the same copy, and its error handler stays set.
void quietAlsa() {
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
    if (!alsa) return;
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) set(&ignoreAlsaError);
}
#else
void quietAlsa() {}
#endif

}  // namespace

SdlAudioDevice::SdlAudioDevice(std::string assetDir) : assetDir_(std::move(assetDir)) {}

// Opening the sound device is kept off the way to the first frame (nothing is heard before
// the first tap): the platform starts it on a thread of its own while the window and the
// renderer are made (openInBackground), or calls open() once the first frame is shown
// where there are no threads. The first sound waits for the opening if it is not done;
// before that nothing plays, so nothing is playing. If no sound device opens, the device
// switches SDL to its dummy driver in place, without taking the audio subsystem down and
// up again (silent, same timing). Warnings of the opening are given on the game's thread.
void SdlAudioDevice::openNow(std::vector<std::string>& warnings) {
    if (!verbose_) quietAlsa();
    if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        warnings.push_back(std::string("no sound (") + SDL_GetError() + "); playing silently");
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");  // nothing started: start the silent driver
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
    }
    Mix_Init(MIX_INIT_OGG);
    open_ = openMixer();
    if (!open_) {
        warnings.push_back(std::string("no sound device (") + Mix_GetError() + "); playing silently");
        open_ = SDL_AudioInit("dummy") == 0 && openMixer();  // another driver, same subsystem
    }
    if (open_) owner_.assign(static_cast<std::size_t>(Mix_AllocateChannels(kInitialChannels)), 0);
}

void SdlAudioDevice::openInBackground() {
    if (tried_ || opening_.joinable()) return;
    opening_ = std::thread([this] {
        openNow(openingWarnings_);
        SDL_TLSCleanup();  // SDL's per-thread error text, which only its own threads free
    });
}

bool SdlAudioDevice::open() {
    if (tried_) return open_;
    // The join makes what the thread wrote to open_, owner_ and the warnings visible here; only
    // then may tried_ be set.
    if (opening_.joinable()) opening_.join();
    else openNow(openingWarnings_);
    tried_ = true;
    for (const std::string& w : openingWarnings_) logWarning(w);
    openingWarnings_.clear();
    // Applies a mute that was set before the opening, when setMuted() could only store it.
    if (open_) Mix_MasterVolume(muted_ ? 0 : MIX_MAX_VOLUME);
    return open_;
}

SdlAudioDevice::~SdlAudioDevice() {
    if (opening_.joinable()) opening_.join();
    if (open_) {
        Mix_HaltChannel(-1);
        for (auto& [key, c] : chunks_)
            if (c.chunk) Mix_FreeChunk(c.chunk);
        Mix_CloseAudio();
    }
    Mix_Quit();
}

Mix_Chunk* SdlAudioDevice::chunk(const AudioClip& clip) {
    auto it = chunks_.find(clip.key);
    if (it != chunks_.end()) {
        it->second.lastUsed = ++chunkUse_;
        return it->second.chunk;
    }
    std::string path = assetDir_ + "/" + clip.file;
    if (std::string lie = wavHeaderProblem(path); !lie.empty()) logWarning("sound " + path + ": " + lie);
    Mix_Chunk* c = Mix_LoadWAV(path.c_str());
    if (!c) logWarning("cannot load sound " + path + ": " + Mix_GetError());
    else if (std::string cut = cutShort(*c, clip.length); !cut.empty()) logWarning("sound " + path + " " + cut);
    chunks_.emplace(clip.key, CachedChunk{c, ++chunkUse_});
    if (c) cachedBytes_ += c->alen;
    trimCache(c);
    return c;
}

bool SdlAudioDevice::inUse(const Mix_Chunk* c) const {
    for (int ch = 0; ch < channelCount(); ++ch)
        if (Mix_Playing(ch) && Mix_GetChunk(ch) == c) return true;
    return false;
}

void SdlAudioDevice::trimCache(const Mix_Chunk* keep) {
    while (cachedBytes_ > kMaxCachedSoundBytes) {
        auto oldest = chunks_.end();
        for (auto it = chunks_.begin(); it != chunks_.end(); ++it) {
            const CachedChunk& c = it->second;
            if (!c.chunk || c.chunk == keep || inUse(c.chunk)) continue;
            if (oldest == chunks_.end() || c.lastUsed < oldest->second.lastUsed) oldest = it;
        }
        if (oldest == chunks_.end()) return;  // all of it sounding: over the budget for now
        cachedBytes_ -= oldest->second.chunk->alen;
        Mix_FreeChunk(oldest->second.chunk);
        chunks_.erase(oldest);
    }
}

int SdlAudioDevice::start(std::uint64_t source, Mix_Chunk* c, float volume, int loops) {
    if (!open_ || !c) return -1;
    int channel = Mix_PlayChannel(-1, c, loops);
    if (channel < 0) {  // every channel busy: add more rather than drop the sound
        // Doubles the channels, 32 to 64 the first time, and keeps owner_ the same length as the
        // mixer's channel list.
        owner_.resize(static_cast<std::size_t>(Mix_AllocateChannels(2 * channelCount())), 0);
        channel = Mix_PlayChannel(-1, c, loops);
        if (channel < 0) return -1;
    }
    Mix_Volume(channel, mixVolume(volume));
    owner_[static_cast<std::size_t>(channel)] = source;
    return channel;
}

bool SdlAudioDevice::sounding(int channel, std::uint64_t source) const {
    // Mix_Playing also counts paused channels, hence the separate pause test.
    return owner_[static_cast<std::size_t>(channel)] == source && Mix_Playing(channel) && !Mix_Paused(channel);
}

int SdlAudioDevice::ownVoice(std::uint64_t source) const {
    auto it = own_.find(source);
    // Channels are reused: if source 7 played on channel 3 and source 9 has since taken it,
    // owner_[3] is 9 and source 7 gets -1.
    if (it == own_.end() || owner_[static_cast<std::size_t>(it->second)] != source) return -1;
    return Mix_Playing(it->second) ? it->second : -1;
}

void SdlAudioDevice::playOneShot(std::uint64_t source, const AudioClip& clip, float volume) {
    if (!open()) return;
    start(source, chunk(clip), volume, 0);
}

void SdlAudioDevice::play(std::uint64_t source, const AudioClip& clip, float volume, bool loop) {
    if (!open()) return;
    if (int previous = ownVoice(source); previous >= 0) Mix_HaltChannel(previous);
    // Erased before starting, so a clip that fails to load leaves no entry behind.
    own_.erase(source);
    int channel = start(source, chunk(clip), volume, loop ? -1 : 0);
    if (channel >= 0) own_[source] = channel;
}

void SdlAudioDevice::stop(std::uint64_t source) {
    if (!tried_ || !open_) return;
    // Covers one-shots as well as the own voice, unlike pause() and resume(), which reach only the
    // channel ownVoice() returns.
    for (int ch = 0; ch < channelCount(); ++ch)
        if (owner_[static_cast<std::size_t>(ch)] == source && Mix_Playing(ch)) Mix_HaltChannel(ch);
    own_.erase(source);
}

void SdlAudioDevice::pause(std::uint64_t source) {
    if (int ch = tried_ && open_ ? ownVoice(source) : -1; ch >= 0) Mix_Pause(ch);
}

void SdlAudioDevice::resume(std::uint64_t source) {
    if (int ch = tried_ && open_ ? ownVoice(source) : -1; ch >= 0) Mix_Resume(ch);
}

bool SdlAudioDevice::isPlaying(std::uint64_t source) const {
    if (!tried_ || !open_) return false;
    for (int ch = 0; ch < channelCount(); ++ch)
        if (sounding(ch, source)) return true;
    return false;
}

void SdlAudioDevice::setVolume(std::uint64_t source, float volume) {
    if (!tried_ || !open_) return;
    // Sets the same volume on all of the source's active channels, replacing the one each was
    // started with.
    for (int ch = 0; ch < channelCount(); ++ch)
        if (owner_[static_cast<std::size_t>(ch)] == source && Mix_Playing(ch)) Mix_Volume(ch, mixVolume(volume));
}

void SdlAudioDevice::setMuted(bool muted) {
    muted_ = muted;
    if (tried_ && open_) Mix_MasterVolume(muted ? 0 : MIX_MAX_VOLUME);
}

}  // namespace engine
