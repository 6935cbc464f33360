// What a platform offers beyond drawing, sound and input: opening an address in the
// platform's browser or store. Found through Engine::service<PlatformServices>().
#pragma once

#include <string>
#include <string_view>

namespace engine {

class PlatformServices {
public:
    virtual ~PlatformServices() = default;
    virtual bool openUrl(const std::string& address) = 0;  // false if the platform refused
};

// Only https and store (market:) addresses are handed to the platform; anything else
// (plain http, a file, a command scheme) is refused, so a setting can never make the
// game run something.
bool isOpenableAddress(std::string_view address);

}  // namespace engine
