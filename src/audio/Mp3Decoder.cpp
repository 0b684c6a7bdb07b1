// DecodeMp3 on libmpg123: the first DECODE_INPUT_LIMIT bytes of the file are fed to the
// decoder, the frames mixed down to mono and resampled to 44100 Hz when needed.
#include <mpg123.h>

#include <cstdio>
#include <memory>
#include <mutex>

#include "audio/DecoderSupport.h"
#include "audio/SoundDecoding.h"

namespace Vela {

namespace {

struct Mp3Stream {
    std::vector<int16_t> samples;
    int channels = 0;
    long rate = 0;
};

using DecoderHandle = std::unique_ptr<mpg123_handle, void (*)(mpg123_handle*)>;

void CloseDecoder(mpg123_handle* handle) {
    mpg123_close(handle);
    mpg123_delete(handle);
}

DecoderHandle OpenDecoder() {
    static std::once_flag initialized;
    std::call_once(initialized, [] { mpg123_init(); });
    // mpg123_init must run once before any handle is made; call_once keeps that true even when
    // decoding starts on several threads. On failure the null handle is returned after the error
    // code is printed.
    int error = MPG123_OK;
    DecoderHandle handle(mpg123_new(nullptr, &error), &CloseDecoder);
    if (!handle) {
        std::fprintf(stderr, "SoundConverterOpen -> %d\n", error);
        return handle;
    }
    // MPG123_QUIET keeps the library's own messages off stderr, so only the lines below report
    // errors.
    mpg123_param(handle.get(), MPG123_ADD_FLAGS, MPG123_QUIET, 0.0);
    // Keep the stream's own rate and channels, as 16-bit signed samples.
    mpg123_format_none(handle.get());
    // Every rate the library supports is allowed in mono and stereo, 16-bit signed. The decoder
    // then never converts, and the stream's own rate and channel count reach Mp3Stream.
    const long* rates = nullptr;
    size_t rateCount = 0;
    mpg123_rates(&rates, &rateCount);
    for (size_t i = 0; i < rateCount; ++i)
        mpg123_format(handle.get(), rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
    // Feed mode: input arrives through mpg123_feed rather than from the file.
    error = mpg123_open_feed(handle.get());
    if (error != MPG123_OK) {
        std::fprintf(stderr, "SoundConverterBeginConversion -> %d\n", error);
        handle.reset();
    }
    return handle;
}

// Decodes everything that was fed; false on a decoder error.
bool DecodeFed(mpg123_handle* handle, Mp3Stream& stream) {
    // Each read asks for up to 16384 bytes. `done` counts bytes, so done / 2 samples are appended,
    // even when the result is not MPG123_OK.
    int16_t words[8192];
    for (;;) {
        size_t done = 0;
        const int result =
            mpg123_read(handle, reinterpret_cast<unsigned char*>(words), sizeof words, &done);
        stream.samples.insert(stream.samples.end(), words, words + done / 2);
        // The format is recorded and the loop goes on. Channels and rate stay 0 if the stream
        // never announces one, and DecodeMp3 then refuses it.
        if (result == MPG123_NEW_FORMAT) {
            int encoding = 0;
            mpg123_getformat(handle, &stream.rate, &stream.channels, &encoding);
        } else if (result == MPG123_NEED_MORE || result == MPG123_DONE) {
            return true;
        } else if (result != MPG123_OK) {
            std::fprintf(stderr, "SoundConverterFillBuffer -> %d\n", result);
            return false;
        }
    }
}

}  // namespace

int16_t* DecodeMp3(const char* path, int* byteCount) {
    const auto file = ReadFilePrefix(path, DECODE_INPUT_LIMIT);
    if (!file)
        return nullptr;
    DecoderHandle handle = OpenDecoder();
    if (!handle)
        return nullptr;
    Mp3Stream stream;
    // A feed that fails returns null. The handle's deleter closes and deletes the decoder on this
    // and every other early return.
    const int fed = mpg123_feed(handle.get(), file->data(), file->size());
    if (fed != MPG123_OK) {
        std::fprintf(stderr, "SoundConverterFillBuffer -> %d\n", fed);
        return nullptr;
    }
    if (!DecodeFed(handle.get(), stream))
        return nullptr;
    if (stream.channels <= 0 || stream.rate <= 0) {
        std::fprintf(stderr, "SoundConverterFillBuffer -> %d\n", MPG123_ERR);
        return nullptr;
    }
    const auto mono = DownmixToMono(stream.samples, stream.channels);
    return DeliverMono44100(mono, static_cast<int>(stream.rate), byteCount);
}

}  // namespace Vela
