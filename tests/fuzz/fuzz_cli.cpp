// The command line: the input's NUL-separated words as arguments. Any words give options
// or one line of error, never a crash; accepted numbers are within their ranges.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/input/script.h"
#include "main/cli.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> args(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0) args.emplace_back();
        else args.back() += static_cast<char>(data[i]);
    }
    const chalkdots::CliResult r = chalkdots::parseCommandLine(args);
    if (!r.ok()) {
        if (r.error.find('\n') != std::string::npos) std::abort();
        return 0;
    }
    const chalkdots::CliOptions& o = r.options;
    if (o.windowWidth < 1 || o.windowHeight < 1 || o.windowWidth > 8192 || o.windowHeight > 8192) std::abort();
    if (o.quitAt && !(*o.quitAt >= 0 && *o.quitAt <= engine::kMaxScriptSeconds)) std::abort();
    for (const auto& shot : o.screenshots)
        if (!(shot.seconds >= 0 && shot.seconds <= engine::kMaxScriptSeconds) || shot.file.empty()) std::abort();
    if (o.headless && !o.quitAt && o.scriptFile.empty()) std::abort();
    return 0;
}
