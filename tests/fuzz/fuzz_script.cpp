// The play script: whatever parses formats to lines that parse again to the same actions,
// and formatting is then a fixed point (a recording replays as itself).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/input/script.h"

namespace {

std::string format(const std::vector<engine::ScriptAction>& actions) {
    std::string text;
    for (const auto& a : actions) text += engine::formatScriptAction(a) + "\n";
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const engine::ScriptParseResult first = engine::parseScript(text);
    if (!first.ok()) {
        if (!first.actions.empty() || first.error.rfind("line ", 0) != 0) std::abort();
        return 0;
    }
    const std::string once = format(first.actions);
    const engine::ScriptParseResult second = engine::parseScript(once);
    if (!second.ok() || second.actions.size() != first.actions.size()) std::abort();
    for (std::size_t i = 0; i < first.actions.size(); ++i) {
        const auto& a = first.actions[i];
        const auto& b = second.actions[i];
        if (a.kind != b.kind || a.name != b.name) std::abort();
    }
    if (format(second.actions) != once) std::abort();
    return 0;
}
