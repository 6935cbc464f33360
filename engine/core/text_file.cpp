/*
 * Reads one small file into memory under a size cap, and puts the outcome, or text from outside,
 * into a form that a message can show. readSmallFile opens first and then checks the open
 * descriptor, so its checks and its reads concern the same file even if the path is replaced
 * meanwhile. Its result and errno, with the same cap, are what describe needs to word a message.
 */
#include "engine/core/text_file.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

ReadResult readSmallFile(const std::string& path, std::size_t maxBytes, std::string& out, int& error) {
    out.clear();
    error = 0;
    // Non-blocking, so that a FIFO opens at once and is then refused for what it is.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = errno;
        return error == ENOENT ? ReadResult::Missing : ReadResult::Failed;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        // Saved before close, which may overwrite errno.
        error = errno;
        ::close(fd);
        return ReadResult::Failed;
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return ReadResult::NotRegular;
    }
    if (static_cast<std::size_t>(st.st_size) > maxBytes) {
        ::close(fd);
        return ReadResult::TooBig;
    }
    // The file may grow while it is read: never take more than the cap.
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = errno;
            ::close(fd);
            out.clear();
            return ReadResult::Failed;
        }
        // Tested before the append, so out never holds more than maxBytes: with a cap of 100 and
        // 60 bytes held, a read of 40 is kept and one of 41 gives TooBig.
        if (out.size() + static_cast<std::size_t>(n) > maxBytes) {
            ::close(fd);
            out.clear();
            return ReadResult::TooBig;
        }
        out.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return ReadResult::Ok;
}

std::string describe(ReadResult result, std::size_t maxBytes, int error) {
    switch (result) {
        case ReadResult::Ok: return "read";
        case ReadResult::Missing: return "no such file";
        case ReadResult::NotRegular: return "not a regular file";
        case ReadResult::TooBig: return "larger than " + std::to_string(maxBytes) + " bytes";
        case ReadResult::Failed: return std::strerror(error);
    }
    return "cannot be read";
}

std::string quotable(std::string_view text, std::size_t limit) {
    std::string out;
    // Works byte by byte: a two-byte UTF-8 letter becomes two '?'. Where char is signed, bytes
    // from 0x80 up are negative and fail the first test.
    for (char c : text.substr(0, limit)) out += (c >= 0x20 && c < 0x7f) ? c : '?';
    return text.size() > limit ? out + "..." : out;
}

}  // namespace engine
