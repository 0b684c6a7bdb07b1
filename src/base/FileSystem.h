// The program's two directories (per-user data and resources), case-insensitive file
// opening, directory chains, and Windows-style path fixing. Paths are byte strings with
// "/" as separator; path arguments are at most 1023 bytes (longer ones are refused).
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace Vela {

// Limits of the path buffers: 1024-byte paths, 4096-byte case-insensitive patterns.
constexpr int MAX_PATH_BYTES = 1024;
constexpr int MAX_PATTERN_BYTES = 4096;

// Finds the user library directory ($XDG_DATA_HOME or ~/.local/share, then
// "/Pelwick/com.pelwick.saltreach/", created with mode 0700) and the resource path
// ($SALTREACH_DATA_DIR, resources/ beside the executable, ../share/saltreach/ of an
// installed one, or the source tree's resources/). Call once, before any thread starts.
void LinuxInitializeStaticFilesystemData();
// $HOME, else the home folder of the user's account, else ".".
std::string UserHomeDirectory();
// Both end in "/"; empty until LinuxInitializeStaticFilesystemData has run.
const char* LinuxUserLibraryDirectory();
const char* LinuxGetBundleResourcePath();
// The resource path joined with `path`; valid until the calling thread's next call.
const char* LinuxPrependBundleResourcePathToPath(const char* path);
const char* LinuxVersionNumber();

// Writes "[aA]"-style classes for letters, other bytes unchanged, and a terminating zero
// into `pattern`, which must hold 4 * strlen(path) + 1 bytes. Returns the zero's address.
char* _MakeCaseInsensitivePattern(const char* path, char* pattern);
// fopen, falling back to the first file whose name matches `path` ignoring case.
FILE* fiopen(const char* path, const char* mode);
// Creates every directory of `path` that is followed by a "/"; refuses "..".
// 0 on success, 1 on failure.
int mkdirs(const char* path, unsigned short mode);
int DeleteFile(const char* path);
// The names of the entries of a folder ("." and ".." left out); empty when it cannot be read.
std::vector<std::string> ListFolder(const std::string& folder);
// Reads the whole file at `path` into `contents`; false when it cannot be opened or read.
bool ReadWholeFile(const std::string& path, std::string& contents);
// Turns a Windows-style path ("C:\x\y") into one below the user library directory.
// `out` holds MAX_PATH_BYTES; the result is cut to fit. Returns a pointer to its zero.
char* _FixPath(const char* path, char* out);

}  // namespace Vela
