// The 24000 -> 44100 Hz conversion and general mono resampling on libsamplerate, and the
// helpers the file decoders share.
#include "audio/SoundDecoding.h"

#include <samplerate.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "audio/DecoderSupport.h"

namespace Vela {

// Reads at most `limit` bytes from the start of the file; a shorter file gives a shorter vector
// and an empty file an empty one, while nullopt means only that the file could not be opened.
std::optional<std::vector<unsigned char>> ReadFilePrefix(const char* path, int limit) {
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path, "rb"), &std::fclose);
    if (!file)
        return std::nullopt;
    // The vector is sized to the limit first and then shrunk to the count fread actually returned.
    std::vector<unsigned char> bytes(static_cast<size_t>(limit));
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file.get()));
    return bytes;
}

// Averages each frame's channels, with integer division truncating toward zero; e.g. the stereo
// frame {100, -50} sums to 50 and becomes 25. A trailing partial frame is dropped by the size
// division, and mono or lower input is returned as is.
std::vector<int16_t> DownmixToMono(const std::vector<int16_t>& interleaved, int channels) {
    if (channels <= 1)
        return interleaved;
    std::vector<int16_t> mono(interleaved.size() / static_cast<size_t>(channels));
    for (size_t frame = 0; frame < mono.size(); ++frame) {
        // The sum is an int so that adding several 16-bit samples cannot overflow.
        int sum = 0;
        for (int c = 0; c < channels; ++c)
            sum += interleaved[frame * static_cast<size_t>(channels) + static_cast<size_t>(c)];
        mono[frame] = static_cast<int16_t>(sum / channels);
    }
    return mono;
}

int16_t* ResampleMono16(const int16_t* samples, int frameCount, double ratio, int* outFrames) {
    // `!(ratio > 0.0)` also rejects NaN, and the upper bound rejects infinity, so a rate of 0
    // upstream (44100.0 / 0) fails here.
    if (samples == nullptr || frameCount <= 0 || !(ratio > 0.0) || ratio > 256.0) {
        std::fprintf(stderr, "SoundConverterConvertBuffer -> %d\n", -1);
        return nullptr;
    }
    std::vector<float> in(static_cast<size_t>(frameCount));
    src_short_to_float_array(samples, in.data(), frameCount);
    // Room for the expected output plus slack; e.g. 24000 frames at ratio 1.8375 gives 44100 + 16
    // = 44116 frames.
    const long capacity = static_cast<long>(std::ceil(frameCount * ratio)) + 16;
    std::vector<float> out(static_cast<size_t>(capacity));

    SRC_DATA data{};
    data.data_in = in.data();
    data.input_frames = frameCount;
    data.data_out = out.data();
    data.output_frames = capacity;
    data.src_ratio = ratio;
    // The whole input is given in one call, so the converter flushes its tail instead of holding
    // frames back.
    data.end_of_input = 1;
    const int error = src_simple(&data, SRC_SINC_MEDIUM_QUALITY, 1);
    if (error != 0) {
        std::fprintf(stderr, "SoundConverterConvertBuffer -> %d\n", error);
        return nullptr;
    }
    const int produced = static_cast<int>(data.output_frames_gen);
    // At least one sample is allocated so that a zero-frame result still yields a non-null buffer.
    auto* result = new int16_t[static_cast<size_t>(std::max(produced, 1))];
    src_float_to_short_array(out.data(), result, produced);
    *outFrames = produced;
    return result;
}

// Audio already at 44100 Hz is only copied; any other rate is resampled by 44100 / rate. Sizes are
// frames * 2 since each mono sample is two bytes.
int16_t* DeliverMono44100(const std::vector<int16_t>& mono, int rate, int* byteCount) {
    if (mono.empty()) {
        std::fprintf(stderr, "SoundConverterFillBuffer -> %d\n", -1);
        return nullptr;
    }
    const int frames = static_cast<int>(mono.size());
    if (rate == 44100) {
        auto* result = new int16_t[mono.size()];
        std::copy(mono.begin(), mono.end(), result);
        *byteCount = frames * 2;
        return result;
    }
    int outFrames = 0;
    int16_t* result = ResampleMono16(mono.data(), frames, 44100.0 / rate, &outFrames);
    if (result != nullptr)
        *byteCount = outFrames * 2;
    return result;
}

int16_t* Convert24000To44100(const int16_t* samples, int byteCount, int* outByteCount) {
    // An odd trailing byte is dropped, and input is capped at the frame limit; e.g. 120000 bytes
    // give 60000 frames, capped to 50000, which convert to about 91875 frames.
    const int frames = std::min(byteCount / 2, CONVERT_FRAME_LIMIT);
    int outFrames = 0;
    int16_t* result = ResampleMono16(samples, frames, 44100.0 / 24000.0, &outFrames);
    // `outByteCount` may be null when the caller needs only the buffer.
    if (result != nullptr && outByteCount != nullptr)
        *outByteCount = outFrames * 2;
    return result;
}

}  // namespace Vela
