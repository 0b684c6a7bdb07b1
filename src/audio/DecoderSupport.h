// Helpers shared by the sound-file decoders: bounded file reads and the final step that
// turns decoded frames into 16-bit mono 44100 Hz samples.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace Vela {

// Up to `limit` bytes from the start of the file; nothing if it cannot be opened.
std::optional<std::vector<unsigned char>> ReadFilePrefix(const char* path, int limit);

// Averages interleaved frames of `channels` channels into mono.
std::vector<int16_t> DownmixToMono(const std::vector<int16_t>& interleaved, int channels);

// Resamples mono samples at `rate` to 44100 Hz into a new[] buffer; null on failure.
int16_t* DeliverMono44100(const std::vector<int16_t>& mono, int rate, int* byteCount);

}  // namespace Vela
