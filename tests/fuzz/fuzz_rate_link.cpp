// The rate link's check before an address goes to the system's browser: whatever passes
// starts with https or the store's scheme and has nothing a shell or a command line could split
// or quote on.
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/platform_services.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view address(reinterpret_cast<const char*>(data), size);
    if (!engine::isOpenableAddress(address)) return 0;
    std::string lower;
    for (char c : address.substr(0, 9)) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower.rfind("https://", 0) != 0 && lower.rfind("market://", 0) != 0) std::abort();
    for (char c : address)
        if (static_cast<unsigned char>(c) <= 0x20 || c == '"' || c == '\'' || c == '`' || c == '\\' || c == 0x7f)
            std::abort();
    return 0;
}
