/*
 * Finds the user's home and documents folders from the environment, with the password database as
 * a fallback, and saves or reads one file in a given folder. Saving and reading both check the
 * name and the folder before building a path, and report a refusal or an I/O failure as a message
 * in the result rather than by throwing.
 */
#include "engine/settings/user_files.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "engine/core/text_file.h"
#include "engine/settings/atomic_file.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

bool isAbsolute(const char* path) { return path && path[0] == '/'; }

bool isFolder(const fs::path& path) {
    std::error_code error;
    // With the error code overload, a path that cannot be examined counts as no folder instead of
    // throwing.
    return fs::is_directory(path, error);
}

std::string notPlain(const std::string& name) {
    std::string text = "'";
    text += quotable(name, 60);
    text += "' is no plain file name";
    return text;
}

}  // namespace

std::string homeFolder() {
    const char* home = std::getenv("HOME");
    if (isAbsolute(home)) return home;
    // The strings of the entry live in this buffer, so the result is copied out before it goes
    // away.
    std::vector<char> buffer(16384);
    struct passwd entry {};
    struct passwd* found = nullptr;
    // A user without an entry gives 0 and a null result, so both are tested.
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        isAbsolute(found->pw_dir))
        return found->pw_dir;
    return {};
}

std::string documentsFolder() {
    const char* docs = std::getenv("XDG_DOCUMENTS_DIR");
    if (isAbsolute(docs) && isFolder(docs)) return docs;
    const std::string home = homeFolder();
    if (home.empty()) return {};
    if (isFolder(fs::path(home) / "Documents")) return (fs::path(home) / "Documents").string();
    return home;
}

UserFileOutcome saveUserFileIn(const std::string& folder, const std::string& fileName, const std::string& bytes) {
    // Checked before the join, because joining an absolute name would discard the folder.
    if (!isPlainFileName(fileName)) return {false, notPlain(fileName)};
    if (folder.empty()) return {false, "no documents folder was found (no home folder)"};
    const std::string path = (fs::path(folder) / fileName).string();
    std::string problem;
    if (!writeFileAtomically(path, bytes, problem)) return {false, "cannot write " + path + " (" + problem + ")"};
    return {true, "saved as " + path};
}

UserFileChosen readUserFileIn(const std::string& folder, const std::string& fileName, std::size_t maxBytes) {
    using R = UserFileChosen::Result;
    if (!isPlainFileName(fileName)) return {R::Failed, {}, notPlain(fileName)};
    if (folder.empty()) return {R::Failed, {}, "no documents folder was found (no home folder)"};
    const std::string path = (fs::path(folder) / fileName).string();
    UserFileChosen chosen;
    int error = 0;
    const ReadResult r = readSmallFile(path, maxBytes, chosen.bytes, error);
    // A fresh result is returned, so bytes already read into the other one never reach the caller.
    if (r != ReadResult::Ok) return {R::Failed, {}, "cannot read " + path + " (" + describe(r, maxBytes, error) + ")"};
    chosen.result = R::Chosen;
    chosen.message = path;
    return chosen;
}

}  // namespace engine
