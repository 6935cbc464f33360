/*
 * Sends failures and log lines to a replaceable function, or to the standard streams when none is
 * set.
 */
#include "engine/core/failure.h"

#include <cstdio>
#include <cstdlib>

namespace engine {
namespace {
// A local static is built on first use, so a failure during another file's static initialisation
// still finds it.
FailureHandler& failureHandler() {
    static FailureHandler handler;
    return handler;
}
LogSink& warningSink() {
    static LogSink sink;
    return sink;
}
LogSink& infoSink() {
    static LogSink sink;
    return sink;
}
}  // namespace

void fail(const std::string& message) {
    // A handler avoids the abort below only by not returning, for instance by throwing.
    if (failureHandler()) failureHandler()(message);
    std::fprintf(stderr, "chalkdots: programming error: %s\n", message.c_str());
    std::abort();
}

void setFailureHandler(FailureHandler handler) { failureHandler() = std::move(handler); }

void throwOnFailure() {
    setFailureHandler([](const std::string& m) { throw ProgrammingError(m); });
}

void logWarning(std::string_view line) {
    if (warningSink()) return warningSink()(line);
    // A string_view need not end in a zero byte, so its length is passed explicitly.
    std::fprintf(stderr, "chalkdots: %.*s\n", static_cast<int>(line.size()), line.data());
}

void logInfo(std::string_view line) {
    if (infoSink()) return infoSink()(line);
    std::fprintf(stdout, "%.*s\n", static_cast<int>(line.size()), line.data());
}

void setWarningSink(LogSink sink) { warningSink() = std::move(sink); }
void setInfoSink(LogSink sink) { infoSink() = std::move(sink); }

}  // namespace engine
