// What a platform offers beyond drawing, sound and input: opening an address in the
// platform's browser or store, and what the device wishes for. Found through Engine::service<PlatformServices>().
#pragma once

#include <string>
#include <string_view>

namespace engine {

class PlatformServices {
public:
    virtual ~PlatformServices() = default;
    virtual bool openUrl(const std::string& address) = 0;  // false if the platform refused
    // The device asks for less motion (a browser's prefers-reduced-motion); calmer screens
    // follow it until a grown-up chooses.
    virtual bool prefersReducedMotion() const { return false; }
};

// Only https and store (market:) addresses are handed to the platform; anything else
// (plain http, a file, a command scheme) is refused, so a setting can never make the
// game run something.
bool isOpenableAddress(std::string_view address);

}  // namespace engine
