// Two tiers of errors. Programming errors (a wrong method name, an unknown scene)
// go through `fail`, whose handler tests replace so they can see them; content and
// run-time faults are logged through `logWarning` and the game carries on.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

struct ProgrammingError : std::logic_error {
    using std::logic_error::logic_error;
};

using FailureHandler = std::function<void(const std::string& message)>;
using LogSink = std::function<void(std::string_view line)>;

[[noreturn]] void fail(const std::string& message);  // calls the handler; aborts if it returns
void setFailureHandler(FailureHandler handler);       // nullptr restores print-and-abort
void throwOnFailure();                                // handler that throws ProgrammingError

void logWarning(std::string_view line);  // run-time faults: one clear line
void logInfo(std::string_view line);     // the game's own log lines
void setWarningSink(LogSink sink);       // nullptr restores stderr
void setInfoSink(LogSink sink);          // nullptr restores stdout

}  // namespace engine
