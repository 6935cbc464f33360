// The desktop's way of handing files to the user and taking one back: the user's
// documents folder. The platforms' saveUserFile/openUserFile come here with the folder.
#pragma once

#include <cstddef>
#include <string>

#include "engine/core/platform_services.h"

namespace engine {

// $HOME, else the account's home in the password database; "" when neither is an absolute
// path (a relative one would put files in whatever folder the game started in).
std::string homeFolder();
// $XDG_DOCUMENTS_DIR where it is an absolute, existing folder, else ~/Documents where it
// exists, else the home folder; "" without a home.
std::string documentsFolder();

// Writes `bytes` to `folder`/`fileName` (atomically: a failed write leaves an older file
// whole), or says why not.
UserFileOutcome saveUserFileIn(const std::string& folder, const std::string& fileName, const std::string& bytes);
// Reads `folder`/`fileName` whole if it is a regular file of at most `maxBytes`.
UserFileChosen readUserFileIn(const std::string& folder, const std::string& fileName, std::size_t maxBytes);

}  // namespace engine
