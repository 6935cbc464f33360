/*
 * Decides which addresses and file names the platform may be given, and supplies the fallback
 * answers for a platform that does not override the file calls of PlatformServices.
 */
#include "engine/core/platform_services.h"

#include <cctype>

namespace engine {

bool isOpenableAddress(std::string_view address) {
    auto startsWith = [&](std::string_view prefix) {
        if (address.size() <= prefix.size()) return false;
        for (std::size_t i = 0; i < prefix.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(address[i])) != prefix[i]) return false;
        return true;
    };
    // Plain http would let anyone on the way swap the store page for another.
    if (!startsWith("https://") && !startsWith("market://")) return false;
    for (char c : address)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f || c == '"' || c == '\'' || c == '`' || c == '\\') return false;
    return true;
}

}  // namespace engine

namespace engine {

UserFileOutcome PlatformServices::saveUserFile(const std::string&, const std::string&, const std::string&) {
    return {false, "this device has no place to hand files over"};
}

void PlatformServices::openUserFile(const std::string&, const std::string&, std::size_t, UserFileAnswer answer) {
    // The answer comes before openUserFile returns, so the caller must be ready for it by then.
    if (answer) answer({UserFileChosen::Result::Failed, {}, "this device cannot open files"});
}

bool isPlainFileName(std::string_view name) {
    // The limit counts bytes, not characters; bytes from 0x80 up pass, so UTF-8 names are
    // accepted.
    if (name.empty() || name.size() > 100 || name.front() == '.') return false;
    for (char c : name)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f || c == '/' || c == '\\' || c == ':') return false;
    return true;
}

}  // namespace engine
