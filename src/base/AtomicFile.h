// Whole-file replacement that survives crashes and power cuts: the new contents go to a
// temporary file beside the old one, are synced, renamed over it, and the folder is synced.
#pragma once

#include <string>

namespace Vela {

// The file operations a replacement makes, in the order it makes them. The default answers
// with the system calls; tests put their own in place to watch the order or fail a step.
// Each returns what its system call returns (-1 with errno set on failure).
class AtomicFileOps {
public:
    virtual ~AtomicFileOps() = default;
    // mkstemp: replaces the trailing XXXXXX of `pathTemplate` and opens the new file.
    virtual int CreateTemporary(std::string& pathTemplate);
    // Writes all of `data`, retrying short writes; -1 when any write fails.
    virtual int WriteAll(int fd, const std::string& data);
    virtual int SyncFile(int fd);
    virtual int Close(int fd);
    virtual int Rename(const std::string& from, const std::string& to);
    virtual int SyncFolder(const std::string& folder);
    virtual int Remove(const std::string& path);

    // The operations of the system, shared by every replacement that names none.
    static AtomicFileOps& System();
};

// Replaces (or creates) `path` with `data`, making missing parent folders (mode 0700).
// A crash at any moment leaves either the old or the new file, never a mix. False (with
// errno set by the failing call) when the file could not be written: up to the rename the
// old file is kept and the temporary removed; a folder that cannot be synced after the
// rename is reported too, since the new file may then not survive a power cut.
bool ReplaceFileAtomically(const std::string& path, const std::string& data,
                           AtomicFileOps& ops = AtomicFileOps::System());

// The temporary name pattern of a replacement of `path` made by process `pid`:
// "<path>.tmp-<pid>-XXXXXX", so that whoever finds it can tell whether its writer lives.
std::string TemporaryPatternFor(const std::string& path, long pid);

// Removes the temporary files that replacements of `path` left behind when they were killed
// before their rename: those whose writer process no longer runs, and those of the older
// naming without a process id ("<name>.tmp-XXXXXX"). A temporary that a running process
// (this one included) may still be writing is left alone. Returns how many were removed.
int RemoveStaleTemporaries(const std::string& path);

}  // namespace Vela
