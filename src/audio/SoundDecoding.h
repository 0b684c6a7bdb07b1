// Decoding of MP3 and AU sound files and the 24000 -> 44100 Hz conversion. Every result
// is 16-bit signed mono at 44100 Hz in the host's byte order, in a buffer the caller
// releases with delete[], with its size in bytes; failures give null and a line on stderr.
#pragma once

#include <cstdint>

namespace Vela {

// At most this many bytes of a compressed file are decoded.
constexpr int DECODE_INPUT_LIMIT = 100000;
// At most this many input frames are converted by Convert24000To44100.
constexpr int CONVERT_FRAME_LIMIT = 50000;

// A missing file gives null without a message.
int16_t* DecodeMp3(const char* path, int* byteCount);
// µ-law and 16-bit linear AU files of any rate, mono or stereo.
int16_t* DecodeAu(const char* path, int* byteCount);
// The input is not released.
int16_t* Convert24000To44100(const int16_t* samples, int byteCount, int* outByteCount);

// Mono 16-bit samples resampled by `ratio` (output rate / input rate); null on failure,
// after "SoundConverterConvertBuffer -> %d\n".
int16_t* ResampleMono16(const int16_t* samples, int frameCount, double ratio, int* outFrames);

}  // namespace Vela
