// Decodes a scene's pictures on a thread of its own, started before the window and the
// renderer open, so that the frame that first shows them only has to upload them (the
// upload needs the renderer, on the thread that owns it). Where there are no threads (the
// browser build), each takeReady() decodes the next one on the caller's thread: one picture
// a frame, in the frames of a start-up wait, before the scene that shows them.
#pragma once

#include <SDL.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/assets.h"

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
#define CHALKDOTS_DECODE_ON_CALLER 1
#endif

namespace engine {

//   PictureDecoder decoder(assetDir, {&sprite, ...});  // decoding begins at once
//   SDL_Surface* s = decoder.take(sprite.key);         // waits for that one; nullptr: not asked for, or it failed
//   for (auto& [sprite, s] : decoder.takeReady())      // those done so far, without waiting
class PictureDecoder {
public:
    // The sprites (from the asset index, which outlives the decoder) are read from
    // <assetDir>/<Sprite::file>.
    PictureDecoder(const std::string& assetDir, std::vector<const Sprite*> sprites);
    ~PictureDecoder();  // stops after the picture being decoded; frees what was not taken
    PictureDecoder(const PictureDecoder&) = delete;
    PictureDecoder& operator=(const PictureDecoder&) = delete;

    // Surfaces come out in a format the GL and software renderers upload without converting
    // (32-bit); the caller owns and frees what it takes. A file that will not decode gives
    // nullptr: whoever loads it the usual way says why.
    SDL_Surface* take(const std::string& key);
    std::vector<std::pair<const Sprite*, SDL_Surface*>> takeReady();
    bool allTaken() const;  // nothing more will come out

private:
    enum class State { Waiting, Ready, Taken };
    void run();

    std::vector<const Sprite*> sprites_;
    std::vector<std::string> paths_;
    std::vector<SDL_Surface*> surfaces_;
    std::vector<State> states_;
    mutable std::mutex mutex_;
    std::condition_variable decoded_;
    bool stopping_ = false;
#ifdef CHALKDOTS_DECODE_ON_CALLER
    std::size_t next_ = 0;  // the next one takeReady() decodes
#else
    std::thread thread_;  // last: starts once the rest is in place
#endif
};

}  // namespace engine
