/*
 * Replaces a file by filling a temporary neighbour, syncing it and renaming it over the target, so
 * the target's name never leads to half-written text. Setting a file aside is also a rename, to a
 * free name, and both sync the folder once the rename has succeeded. Failures come back as false
 * with a message, or as an empty string.
 */
#include "engine/settings/atomic_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace {

std::string inQuotes(std::string_view s) {
    std::string out(1, '"');
    out.append(s).push_back('"');
    return out;
}

bool writeAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        // A write may take only part of the text: if 4 of 10 bytes go out, the loop goes on with
        // the other 6.
        text.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// Makes the rename itself durable; a folder that cannot be synced still holds the file.
void syncFolderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    // "a/b" gives "a", "/b" gives "/", and a bare "b" gives ".".
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    const int fd = ::open(folder.c_str(), O_RDONLY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

bool writeFileAtomically(const std::string& path, std::string_view text, std::string& problem) {
    const std::string temp = path + ".tmp";
    const char* step = "create";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    bool ok = fd >= 0;
    if (ok && !writeAll(fd, text)) { ok = false; step = "write"; }
    if (ok && ::fsync(fd) != 0) { ok = false; step = "flush"; }
    // Kept now because the close below may overwrite errno; an earlier failure also keeps its own
    // step name.
    int error = errno;
    if (fd >= 0 && ::close(fd) != 0 && ok) { ok = false; step = "close"; error = errno; }
    if (ok && ::rename(temp.c_str(), path.c_str()) != 0) { ok = false; step = "replace"; error = errno; }
    if (ok) {
        syncFolderOf(path);
        problem.clear();
        return true;
    }
    if (fd >= 0) ::unlink(temp.c_str());
    problem = std::string(step) + " " + inQuotes(temp) + ": " + std::strerror(error);
    return false;
}

std::string asideName(const std::string& path) {
    for (int n = 1; n < 100; ++n) {
        std::string name = path + ".bad" + (n == 1 ? std::string() : std::to_string(n));
        struct stat st {};
        // lstat does not follow links, so a dangling link still counts as a taken name.
        if (::lstat(name.c_str(), &st) != 0 && errno == ENOENT) return name;
    }
    return {};
}

std::string setAside(const std::string& path) {
    const std::string aside = asideName(path);
    if (aside.empty() || ::rename(path.c_str(), aside.c_str()) != 0) return {};
    syncFolderOf(path);
    return aside;
}

}  // namespace engine
