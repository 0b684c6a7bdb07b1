// A Windows-style directory listing over glob: FindFirstFile / FindNextFile / FindClose,
// with case-insensitive matching. Progress lines go to standard error.
#pragma once

namespace Vela {

constexpr unsigned FILE_ATTRIBUTE_DIRECTORY = 16;
constexpr unsigned FILE_ATTRIBUTE_NORMAL = 128;

// What FindNextFile fills in; every other field of the Windows record is zero.
struct WIN32_FIND_DATA {
    unsigned dwFileAttributes = 0;
    unsigned nFileSizeHigh = 0;
    unsigned nFileSizeLow = 0;
    char cFileName[1024] = {};
};

using FindHandle = void*;

// A handle for further FindNextFile calls, with the first match in *data; null when the
// pattern is too long, cannot be expanded or matches nothing.
FindHandle FindFirstFile(const char* pattern, WIN32_FIND_DATA* data);
bool FindNextFile(FindHandle handle, WIN32_FIND_DATA* data);
// True if the handle was a live one; it is freed.
bool FindClose(FindHandle handle);

}  // namespace Vela
