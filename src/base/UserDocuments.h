// The user's documents folder, where files meant for the player (saved replays) go: the
// XDG_DOCUMENTS_DIR line of $XDG_CONFIG_HOME/user-dirs.dirs (~/.config by default), else
// ~/Documents.
#pragma once

#include <string>

namespace Vela {

// The documents folder named by the text of a user-dirs.dirs file, for the home folder
// `home`: the value of its XDG_DOCUMENTS_DIR line, either "$HOME/…" or an absolute path,
// in double quotes. A value of "$HOME" alone is the user's way of saying "no documents
// folder": the home folder itself. Empty when the text names none (no such line, or a
// value of another form, which the format does not allow).
std::string DocumentsFolderFromUserDirs(const std::string& userDirsText, const std::string& home);

// The user's documents folder, without a trailing "/": the one user-dirs.dirs names, or
// ~/Documents when it names none. It may not exist yet.
std::string UserDocumentsFolder();

// Makes `folder` and any missing folders above it (mode 0755 less the umask). False, with
// the reason in `error`, when one cannot be made or is not a folder.
bool MakeFolderChain(const std::string& folder, std::string* error);

}  // namespace Vela
