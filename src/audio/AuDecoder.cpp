// DecodeAu: the project's own reader for Sun/NeXT AU files (µ-law and 16-bit linear,
// any rate, mono or stereo). Every header field is checked before it is trusted.
#include <cstdio>

#include "audio/DecoderSupport.h"
#include "audio/SoundDecoding.h"

namespace Vela {

namespace {

// The fixed header is six big-endian 32-bit words: magic, data offset, data size, encoding, rate
// and channel count.
constexpr int AU_HEADER_BYTES = 24;
constexpr uint32_t AU_MAGIC = 0x2e736e64;  // ".snd"
// A data size of all ones means the samples run to the end of the file.
constexpr uint32_t AU_UNKNOWN_SIZE = 0xffffffffu;
constexpr uint32_t AU_ENCODING_MULAW = 1;
constexpr uint32_t AU_ENCODING_LINEAR16 = 3;
constexpr uint32_t AU_MAX_CHANNELS = 8;
constexpr uint32_t AU_MAX_RATE = 384000;
constexpr int AU_BAD_HEADER = -1;

// Bytes are read most significant first, e.g. 00 00 1F 40 gives 8000.
uint32_t ReadBigEndian32(const unsigned char* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

// Standard µ-law expansion: code 0xFF inverts to 0 and gives 0x84 − 0x84 = 0; code 0x00 inverts to
// 0xFF and gives ((15 << 3) + 0x84) << 7 = 32256, which the sign bit turns into 0x84 − 32256 =
// −32124.
int16_t MulawToLinear(unsigned char code) {
    code = static_cast<unsigned char>(~code);
    int magnitude = ((code & 0x0F) << 3) + 0x84;
    magnitude <<= (code & 0x70) >> 4;
    return static_cast<int16_t>((code & 0x80) ? 0x84 - magnitude : magnitude - 0x84);
}

struct AuHeader {
    uint32_t offset = 0;
    uint32_t dataSize = 0;
    uint32_t encoding = 0;
    uint32_t rate = 0;
    uint32_t channels = 0;
};

bool ParseHeader(const std::vector<unsigned char>& file, AuHeader& header) {
    if (file.size() < AU_HEADER_BYTES || ReadBigEndian32(file.data()) != AU_MAGIC)
        return false;
    header.offset = ReadBigEndian32(&file[4]);
    header.dataSize = ReadBigEndian32(&file[8]);
    header.encoding = ReadBigEndian32(&file[12]);
    header.rate = ReadBigEndian32(&file[16]);
    header.channels = ReadBigEndian32(&file[20]);
    // The offset bounds let DecodeSamples subtract it from the file size without wrapping, and a
    // nonzero channel count keeps its final modulo defined. The encoding is left for DecodeAu to
    // check.
    return header.offset >= AU_HEADER_BYTES && header.offset <= file.size() && header.rate > 0 &&
           header.rate <= AU_MAX_RATE && header.channels > 0 && header.channels <= AU_MAX_CHANNELS;
}

std::vector<int16_t> DecodeSamples(const std::vector<unsigned char>& file, const AuHeader& header) {
    size_t available = file.size() - header.offset;
    // The declared size can only shrink what the file holds, never reach past it.
    if (header.dataSize != AU_UNKNOWN_SIZE && header.dataSize < available)
        available = header.dataSize;
    const unsigned char* data = file.data() + header.offset;
    std::vector<int16_t> samples;
    if (header.encoding == AU_ENCODING_MULAW) {
        samples.reserve(available);
        for (size_t i = 0; i < available; ++i) samples.push_back(MulawToLinear(data[i]));
    } else {
        // Any encoding other than µ-law is read as big-endian 16-bit pairs; an odd final byte is
        // dropped.
        samples.reserve(available / 2);
        for (size_t i = 0; i + 1 < available; i += 2)
            samples.push_back(static_cast<int16_t>((data[i] << 8) | data[i + 1]));
    }
    // Samples of a partial last frame are cut, e.g. 7 samples in stereo keep 6.
    samples.resize(samples.size() - samples.size() % header.channels);
    return samples;
}

}  // namespace

int16_t* DecodeAu(const char* path, int* byteCount) {
    const auto file = ReadFilePrefix(path, DECODE_INPUT_LIMIT);
    if (!file)
        return nullptr;
    AuHeader header;
    if (!ParseHeader(*file, header)) {
        std::fprintf(stderr, "NewMovieFromDataRef -> %d\n", AU_BAD_HEADER);
        return nullptr;
    }
    if (header.encoding != AU_ENCODING_MULAW && header.encoding != AU_ENCODING_LINEAR16) {
        std::fprintf(stderr, "SoundConverterOpen -> %d\n", static_cast<int>(header.encoding));
        return nullptr;
    }
    const int channels = static_cast<int>(header.channels);
    // Frames are averaged to mono, then resampled to 44100 Hz into the buffer that is returned.
    const auto mono = DownmixToMono(DecodeSamples(*file, header), channels);
    return DeliverMono44100(mono, static_cast<int>(header.rate), byteCount);
}

}  // namespace Vela
