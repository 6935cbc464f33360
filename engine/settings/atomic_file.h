// Files that must survive a crash at any moment: the settings and what the game keeps
// beside them; and setting aside a file that is no file of ours.
#pragma once

#include <string>
#include <string_view>

namespace engine {

// Replaces `path` with `text`: the text goes to "<path>.tmp" in the same folder, is flushed
// and fsync'ed, then renamed over the old file (and the folder synced), so a kill or a
// power cut leaves the old file or the new one, never a mix; a leftover temp file is
// replaced by the next write. On failure the old file is untouched, and `problem` says
// which step failed and why ("write \"<path>.tmp\": No space left on device").
bool writeFileAtomically(const std::string& path, std::string_view text, std::string& problem);

// The first of "<path>.bad", "<path>.bad2", ... "<path>.bad99" that does not exist yet
// ("" when all do): where a file that is no file of ours is set aside, never deleted.
std::string asideName(const std::string& path);

// Renames `path` to asideName(path); the new name, or "" if it could not be moved.
std::string setAside(const std::string& path);

}  // namespace engine
