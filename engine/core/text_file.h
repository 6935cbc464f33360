// Reading a small file from outside the program (settings, scripts, data) safely: only a
// regular file (a FIFO would block, a device never end), only up to a size cap, and
// without blocking on open.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

enum class ReadResult { Ok, Missing, NotRegular, TooBig, Failed };

// Reads all of `path` into `out` if it is a regular file of at most `maxBytes`. On
// Failed, `error` holds errno.
ReadResult readSmallFile(const std::string& path, std::size_t maxBytes, std::string& out, int& error);

// "not a regular file", "larger than N bytes", the errno's text, ...: for messages.
std::string describe(ReadResult result, std::size_t maxBytes, int error);

// Outside text as a message may quote it: printable ASCII, the rest as '?', cut after
// `limit` characters with "..." (a hostile file or argument cannot flood or garble a log).
std::string quotable(std::string_view text, std::size_t limit);

}  // namespace engine
