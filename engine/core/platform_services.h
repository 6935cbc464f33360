// What a platform offers beyond drawing, sound and input: opening an address in the
// platform's browser or store, handing files to the user and asking for one, and what the
// device wishes for. Found through Engine::service<PlatformServices>().
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

// Hands a finished file to the user: the desktop writes it into the user's documents
// folder, the browser offers it as a download. Says where it went, or why not.
struct UserFileOutcome { bool ok = false; std::string message; };

// What came of asking the user for a file to read.
struct UserFileChosen {
    enum class Result { Chosen, Cancelled, Failed };
    Result result = Result::Failed;
    std::string bytes;    // the whole file, when Chosen
    std::string message;  // where it came from, or why there is none
};
using UserFileAnswer = std::function<void(UserFileChosen)>;

class PlatformServices {
public:
    virtual ~PlatformServices() = default;
    virtual bool openUrl(const std::string& address) = 0;  // false if the platform refused
    // The device asks for less motion (a browser's prefers-reduced-motion); calmer screens
    // follow it until a grown-up chooses.
    virtual bool prefersReducedMotion() const { return false; }

    // `fileName` is a plain name ("chalkdots-progress.json"), never a path.
    virtual UserFileOutcome saveUserFile(const std::string& fileName, const std::string& mimeType,
                                         const std::string& bytes);
    // Asks the user for a file of at most `maxBytes`: the desktop reads `fileName` from the
    // documents folder at once; the browser opens its file picker (offering `accept`, e.g.
    // ".json,application/json") and answers in a later frame, between ticks, once a file is
    // chosen or the picker cancelled. Call it from a tap: a browser opens a picker only in
    // answer to the user. Answers exactly once; asking again first cancels the earlier ask.
    // The answer may come after the asker is gone: it must hold a handle, not a pointer.
    virtual void openUserFile(const std::string& fileName, const std::string& accept, std::size_t maxBytes,
                              UserFileAnswer answer);
};

// Only https and store (market:) addresses are handed to the platform; anything else
// (plain http, a file, a command scheme) is refused, so a setting can never make the
// game run something.
bool isOpenableAddress(std::string_view address);

// A name a file can be given in the user's folder or in a download: not empty, at most 100
// bytes, no folder part, no "." or "..", no control characters, no leading dot (hidden).
bool isPlainFileName(std::string_view name);

}  // namespace engine
