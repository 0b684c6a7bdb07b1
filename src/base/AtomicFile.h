// Whole-file replacement that survives crashes and power cuts: the new contents go to a
// temporary file beside the old one, are synced, renamed over it, and the folder is synced.
#pragma once

#include <string>

namespace Vela {

// Replaces (or creates) `path` with `data`, making missing parent folders (mode 0700).
// A crash at any moment leaves either the old or the new file, never a mix. False (with
// errno set by the failing call) when the file could not be written; the old file is kept.
bool ReplaceFileAtomically(const std::string& path, const std::string& data);

// Removes temporary files that a replacement of `path` left behind when it was killed
// before its rename ("<name>.tmp-XXXXXX" beside it). Returns how many were removed.
int RemoveStaleTemporaries(const std::string& path);

}  // namespace Vela
