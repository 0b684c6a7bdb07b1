// Fuzz helpers: the input as a read-only FILE* in memory, or as a temporary file.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "support/TempFolder.h"

namespace Vela::Fuzz {

// The bytes as a FILE* (fmemopen); the caller closes it. Null for empty input.
inline FILE* OpenBytes(const uint8_t* data, size_t size) {
    if (size == 0)
        return nullptr;
    return fmemopen(const_cast<uint8_t*>(data), size, "rb");
}

// The process's own temporary folder (made with a unique name, so that fuzzers running
// side by side never share a file), removed when the process exits; its path ends in "/".
inline const std::string& TempDir() {
    static ScratchDir dir("saltreach-fuzz-");
    return dir.path;
}

// Writes the bytes to the file of that name in the process's temporary folder and returns
// its path.
inline std::string WriteTempFile(const uint8_t* data, size_t size, const char* name) {
    std::string path = TempDir() + name;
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
