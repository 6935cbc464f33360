/*
 * Loads each sprite's picture into a 32-bit SDL surface and hands it over at most once. Every
 * sprite has one slot, at the same index in the path, surface and state vectors, which goes from
 * Waiting to Ready when decoded and to Taken when handed out. The worker thread fills slots in
 * list order under the mutex and signals the condition variable that take() sleeps on; without
 * threads, take() and takeReady() decode on the caller instead.
 */
#include "engine/platform/sdl/picture_decoder.h"

#include <SDL_image.h>

#include <algorithm>

namespace engine {
namespace {

// What SDL_CreateTextureFromSurface would do on the renderer's thread, done here: a
// palette or a 24-bit picture becomes the first 32-bit format of the GL and software
// renderers, with alpha (ARGB8888) where it has any, else without (RGB888); a 32-bit
// picture is uploaded as it is.
SDL_Surface* decode(const std::string& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return nullptr;
    const SDL_PixelFormat* format = loaded->format;
    if (!format->palette && format->BytesPerPixel == 4) return loaded;
    // A colour key counts as alpha, since the conversion turns keyed pixels transparent.
    bool alpha = format->Amask != 0 || SDL_HasColorKey(loaded);
    if (format->palette)
        for (int i = 0; i < format->palette->ncolors; ++i) alpha = alpha || format->palette->colors[i].a != 255;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, alpha ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_RGB888, 0);
    SDL_FreeSurface(loaded);
    return converted;
}

}  // namespace

// The sizes are read from sprites_, not from the moved-from parameter, so sprites_ must stay
// declared first.
PictureDecoder::PictureDecoder(const std::string& assetDir, std::vector<const Sprite*> sprites)
    : sprites_(std::move(sprites)), surfaces_(sprites_.size(), nullptr), states_(sprites_.size(), State::Waiting) {
    for (const Sprite* s : sprites_) paths_.push_back(assetDir + "/" + s->file);
#ifndef CHALKDOTS_DECODE_ON_CALLER
    thread_ = std::thread([this] { run(); });
#endif
}

PictureDecoder::~PictureDecoder() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
#ifndef CHALKDOTS_DECODE_ON_CALLER
    // The join comes before the surfaces are freed, as the worker may still be storing one.
    thread_.join();
#endif
    for (std::size_t i = 0; i < surfaces_.size(); ++i)
        if (states_[i] == State::Ready) SDL_FreeSurface(surfaces_[i]);
}

#ifndef CHALKDOTS_DECODE_ON_CALLER
void PictureDecoder::run() {
    for (std::size_t i = 0; i < paths_.size(); ++i) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (stopping_) break;
        }
        // Decoded outside the lock, so takeReady() and allTaken() need not wait for a slow file.
        SDL_Surface* surface = decode(paths_[i]);
        {
            std::lock_guard<std::mutex> lock(mutex_);
            surfaces_[i] = surface;
            // Ready even when the surface is nullptr, or a take() of a broken file would wait
            // forever.
            states_[i] = State::Ready;
        }
        decoded_.notify_all();
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        for (State& s : states_)  // stopped early: nothing more comes
            if (s == State::Waiting) s = State::Taken;
    }
    decoded_.notify_all();
    SDL_TLSCleanup();  // SDL's per-thread error text, which only its own threads free
}
#endif

SDL_Surface* PictureDecoder::take(const std::string& key) {
    auto job = std::find_if(sprites_.begin(), sprites_.end(), [&](const Sprite* s) { return s->key == key; });
    if (job == sprites_.end()) return nullptr;
    const auto i = static_cast<std::size_t>(job - sprites_.begin());
#ifdef CHALKDOTS_DECODE_ON_CALLER
    if (states_[i] == State::Waiting) {  // wanted now: decoded now
        surfaces_[i] = decode(paths_[i]);
        states_[i] = State::Ready;
    }
#endif
    std::unique_lock<std::mutex> lock(mutex_);
    decoded_.wait(lock, [&] { return states_[i] != State::Waiting; });
    if (states_[i] == State::Taken) return nullptr;
    states_[i] = State::Taken;
    // A second take() of the same key finds Taken above and gets nullptr.
    return surfaces_[i];
}

std::vector<std::pair<const Sprite*, SDL_Surface*>> PictureDecoder::takeReady() {
#ifdef CHALKDOTS_DECODE_ON_CALLER
    while (next_ < sprites_.size() && states_[next_] != State::Waiting) ++next_;
    // next_ has skipped what take() already decoded: with three sprites and the first taken, it
    // moves from 0 to 1.
    if (next_ < sprites_.size()) {
        surfaces_[next_] = decode(paths_[next_]);
        states_[next_] = State::Ready;
    }
#endif
    std::vector<std::pair<const Sprite*, SDL_Surface*>> ready;
    std::lock_guard<std::mutex> lock(mutex_);
    for (std::size_t i = 0; i < sprites_.size(); ++i) {
        if (states_[i] != State::Ready) continue;
        states_[i] = State::Taken;
        // A failed picture is listed too, with nullptr.
        ready.emplace_back(sprites_[i], surfaces_[i]);
    }
    return ready;
}

// True at once for an empty list; a decoded picture nobody has collected keeps it false.
bool PictureDecoder::allTaken() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return std::all_of(states_.begin(), states_.end(), [](State s) { return s == State::Taken; });
}

}  // namespace engine
