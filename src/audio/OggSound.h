// Reads a whole Ogg Vorbis file into 16-bit signed samples in the host's byte order.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>

namespace Vela {

struct OggSound {
    std::unique_ptr<int16_t[]> samples;
    int byteSize = 0;
    int channels = 0;
    int rate = 0;
};

// Takes ownership of `file`. False (the file closed, nothing kept) when it is not an Ogg
// Vorbis stream, its links differ in rate or channels, it is too long, or a read fails or
// ends before every frame the stream announced is in.
bool ReadOggSound(FILE* file, OggSound& sound);

}  // namespace Vela
