// Fuzz helpers: the input as a read-only FILE* in memory, or as a temporary file.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

namespace Vela::Fuzz {

// The bytes as a FILE* (fmemopen); the caller closes it. Null for empty input.
inline FILE* OpenBytes(const uint8_t* data, size_t size) {
    if (size == 0)
        return nullptr;
    return fmemopen(const_cast<uint8_t*>(data), size, "rb");
}

// The per-process temporary file of one name, removed when the process exits.
struct TempFile {
    explicit TempFile(const char* name)
        : path("/tmp/saltreach-fuzz-" + std::to_string(getpid()) + "-" + name) {}
    ~TempFile() { std::remove(path.c_str()); }
    std::string path;
};

// Writes the bytes to the process's temporary file and returns its path; a process
// uses one name (the first call's).
inline std::string WriteTempFile(const uint8_t* data, size_t size, const char* name) {
    static TempFile file(name);
    const std::string& path = file.path;
    if (FILE* out = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, out);
        std::fclose(out);
    }
    return path;
}

inline void TouchPixels(const uint32_t* bits, size_t count) {
    volatile uint32_t sum = 0;
    for (size_t i = 0; i < count; ++i) sum = sum + bits[i];
}

}  // namespace Vela::Fuzz
