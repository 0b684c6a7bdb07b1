// The MP3 and AU decoders and the 24000 -> 44100 Hz conversion, on committed fixtures and
// on AU files the tests write themselves.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <numbers>
#include <vector>

#include "AudioTestSupport.h"
#include "audio/SoundDecoding.h"

namespace Vela {
namespace {

// Output of one decoder call, with `frames` counted in 16-bit samples rather than bytes.
struct Decoded {
    std::unique_ptr<int16_t[]> samples;
    int frames = 0;
};

// Takes ownership of the decoder's buffer (freed later with delete[]) and turns its byte count
// into a sample count.
Decoded Decode(int16_t* (*decoder)(const char*, int*), const std::string& path) {
    int bytes = -1;
    Decoded result;
    result.samples.reset(decoder(path.c_str(), &bytes));
    // `bytes` is only read when a buffer came back, so its starting -1 never becomes a frame
    // count; 176400 bytes gives 88200 frames.
    result.frames = result.samples ? bytes / 2 : 0;
    return result;
}

std::string Fixture(const std::string& name) {
    return AudioFixtureDir() + "sounds/" + name;
}

// Largest absolute sample, or 0 when nothing was decoded.
int PeakOf(const Decoded& d) {
    int peak = 0;
    for (int i = 0; i < d.frames; ++i)
        peak = std::max(peak, std::abs(static_cast<int>(d.samples[i])));
    return peak;
}

// Rising zero crossings per second of mono 44100 Hz samples: the tone's frequency.
double FrequencyOf(const int16_t* samples, int frames) {
    int crossings = 0;
    // Counts steps from a negative sample to a non-negative one, one per cycle of a clean tone.
    for (int i = 1; i < frames; ++i) crossings += samples[i - 1] < 0 && samples[i] >= 0;
    // Divides by the duration frames / 44100 s: 880 crossings over 88200 frames gives 880 * 44100
    // / 88200 = 440 Hz.
    return crossings * 44100.0 / frames;
}

std::string WriteFile(const std::string& name, const std::vector<unsigned char>& bytes) {
    const std::string path = ::testing::TempDir() + name;
    FILE* file = std::fopen(path.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
    return path;
}

// Builds an AU header from six 32-bit words (magic, data offset, data size, encoding, rate,
// channels), 24 bytes in all.
std::vector<unsigned char> AuHeader(uint32_t offset, uint32_t size, uint32_t encoding,
                                    uint32_t rate, uint32_t channels) {
    std::vector<unsigned char> header;
    // Each word is written most significant byte first, shifting by 24, 16, 8 and 0.
    for (uint32_t word : {0x2e736e64u, offset, size, encoding, rate, channels})
        for (int shift = 24; shift >= 0; shift -= 8)
            header.push_back(static_cast<unsigned char>(word >> shift));
    // Zero-pads up to the declared offset so the data appended next starts there: offset 32 adds 8
    // bytes. An offset of 64 or more leaves the bare 24 bytes.
    header.resize(offset < 64 ? offset : 24, 0);
    return header;
}

TEST(DecodeMp3Test, TwoSecondMonoFileDecodesCompletely) {
    const Decoded d = Decode(&DecodeMp3, Fixture("tone.mp3"));
    ASSERT_TRUE(d.samples);
    // The encoder adds up to a few frames of delay and padding.
    EXPECT_NEAR(d.frames, 2 * 44100, 3000);
    EXPECT_GT(PeakOf(d), 20000);
    EXPECT_NEAR(FrequencyOf(d.samples.get(), d.frames), 440.0, 10.0);
}

TEST(DecodeMp3Test, StereoHalfRateFileBecomesMono44100) {
    const Decoded d = Decode(&DecodeMp3, Fixture("stereo22050.mp3"));
    ASSERT_TRUE(d.samples);
    // At 22050 Hz the encoder's delay and padding take a few thousand output frames more.
    EXPECT_GE(d.frames, 44000);
    EXPECT_LE(d.frames, 44100 + 4000);
    EXPECT_GT(PeakOf(d), 5000);
}

TEST(DecodeMp3Test, MissingFileFailsWithoutAMessage) {
    ::testing::internal::CaptureStderr();
    const Decoded d = Decode(&DecodeMp3, Fixture("nothing-here.mp3"));
    // A missing file must fail silently, unlike the undecodable data in the next test, which must
    // print something.
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_FALSE(d.samples);
}

TEST(DecodeMp3Test, NonMp3DataFails) {
    ::testing::internal::CaptureStderr();
    const Decoded d = Decode(&DecodeMp3, Fixture("notvorbis.ogg"));
    EXPECT_NE(::testing::internal::GetCapturedStderr(), "");
    EXPECT_FALSE(d.samples);
}

TEST(DecodeAuTest, FixturesDecodeToMono44100) {
    struct Case {
        const char* name;
        int frames;
    };
    for (const Case& c : {Case{"mulaw8000.au", 22050}, Case{"linear22050.au", 11025}}) {
        const Decoded d = Decode(&DecodeAu, Fixture(c.name));
        ASSERT_TRUE(d.samples) << c.name;
        // At 44100 Hz output, 22050 frames is half a second and 11025 is a quarter second, each
        // within 20 frames.
        EXPECT_NEAR(d.frames, c.frames, 20) << c.name;
        EXPECT_GT(PeakOf(d), 5000) << c.name;
    }
    const Decoded mulaw = Decode(&DecodeAu, Fixture("mulaw8000.au"));
    // The 8000 Hz source, once upsampled, must keep its 440 Hz pitch.
    EXPECT_NEAR(FrequencyOf(mulaw.samples.get(), mulaw.frames), 440.0, 10.0);
}

TEST(DecodeAuTest, MulawAndLinearValuesAtTheOutputRate) {
    // The rate already equals the output rate, so each input byte maps to exactly one output
    // sample.
    std::vector<unsigned char> mulaw = AuHeader(24, 4, 1, 44100, 1);
    mulaw.insert(mulaw.end(), {0xFF, 0x80, 0x00, 0x7F});
    const Decoded m = Decode(&DecodeAu, WriteFile("mulaw.au", mulaw));
    ASSERT_TRUE(m.samples);
    ASSERT_EQ(m.frames, 4);
    // The four bytes must decode to 0, 32124, -32124 and 0.
    EXPECT_EQ(m.samples[0], 0);
    EXPECT_EQ(m.samples[1], 32124);
    EXPECT_EQ(m.samples[2], -32124);
    EXPECT_EQ(m.samples[3], 0);

    // Big-endian stereo frames are averaged; an unknown data size runs to the end.
    std::vector<unsigned char> linear = AuHeader(32, 0xffffffffu, 3, 44100, 2);
    // Frames are 0x03E8, 0x0BB8 (1000, 3000, average 2000) and 0xFF9C, 0xFF38 (-100, -200, average
    // -150). The lone trailing 0x12 is not a whole frame and is dropped.
    linear.insert(linear.end(), {0x03, 0xE8, 0x0B, 0xB8, 0xFF, 0x9C, 0xFF, 0x38, 0x12});
    const Decoded l = Decode(&DecodeAu, WriteFile("linear.au", linear));
    ASSERT_TRUE(l.samples);
    ASSERT_EQ(l.frames, 2);
    EXPECT_EQ(l.samples[0], 2000);
    EXPECT_EQ(l.samples[1], -150);
}

TEST(DecodeAuTest, BadHeadersFailCleanly) {
    struct Case {
        const char* name;
        std::vector<unsigned char> bytes;
    };
    std::vector<unsigned char> badMagic = AuHeader(24, 2, 3, 8000, 1);
    badMagic[0] = 'X';
    badMagic.insert(badMagic.end(), {1, 2});
    std::vector<unsigned char> offsetPastEnd = AuHeader(24, 2, 3, 8000, 1);
    // Byte 7 is the low byte of the offset word, so the offset becomes 200, past the end of this
    // data-less 24-byte file.
    offsetPastEnd[7] = 200;
    const Case cases[] = {
        {"short.au", {0x2e, 0x73, 0x6e, 0x64, 0, 0}},
        {"magic.au", badMagic},
        {"offset.au", offsetPastEnd},
        {"channels.au", AuHeader(24, 100, 1, 8000, 0)},
        {"manychannels.au", AuHeader(24, 100, 1, 8000, 1000)},
        {"rate.au", AuHeader(24, 100, 1, 0, 1)},
        {"encoding.au", AuHeader(24, 100, 27, 8000, 1)},
        {"nodata.au", AuHeader(24, 100, 3, 8000, 1)},
    };
    for (const Case& c : cases) {
        ::testing::internal::CaptureStderr();
        const Decoded d = Decode(&DecodeAu, WriteFile(c.name, c.bytes));
        // Each rejected header must print a message as well as return null.
        EXPECT_NE(::testing::internal::GetCapturedStderr(), "") << c.name;
        EXPECT_FALSE(d.samples) << c.name;
    }
    // These two fixtures are only required to fail, not to print anything.
    EXPECT_FALSE(Decode(&DecodeAu, Fixture("garbage.au")).samples);
    EXPECT_FALSE(Decode(&DecodeAu, Fixture("missing.au")).samples);
}

std::vector<int16_t> Sine(int frames, double frequency, int rate) {
    std::vector<int16_t> samples(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i)
        samples[static_cast<size_t>(i)] =
            static_cast<int16_t>(20000 * std::sin(2 * std::numbers::pi * frequency * i / rate));
    return samples;
}

TEST(Convert24000To44100Test, KeepsDurationAndPitch) {
    const std::vector<int16_t> in = Sine(1000, 1000.0, 24000);
    int outBytes = 0;
    // The length is passed in bytes: 1000 samples are 2000 bytes.
    std::unique_ptr<int16_t[]> out(Convert24000To44100(in.data(), 2000, &outBytes));
    ASSERT_TRUE(out);
    // 1000 * 44100 / 24000 = 1837.5, so about 1838 frames.
    EXPECT_NEAR(outBytes / 2, 1838, 2);

    const std::vector<int16_t> second = Sine(24000, 1000.0, 24000);
    std::unique_ptr<int16_t[]> converted(Convert24000To44100(second.data(), 48000, &outBytes));
    ASSERT_TRUE(converted);
    EXPECT_NEAR(outBytes / 2, 44100, 2);
    EXPECT_NEAR(FrequencyOf(converted.get(), outBytes / 2), 1000.0, 5.0);
}

TEST(Convert24000To44100Test, ConvertsAtMostFiftyThousandFrames) {
    const std::vector<int16_t> in = Sine(60000, 500.0, 24000);
    int outBytes = 0;
    std::unique_ptr<int16_t[]> out(Convert24000To44100(in.data(), 120000, &outBytes));
    ASSERT_TRUE(out);
    // 60000 input frames are clipped to 50000; 50000 * 44100 / 24000 = 91875 output frames.
    EXPECT_NEAR(outBytes / 2, 50000 * 1.8375, 2);
}

TEST(Convert24000To44100Test, EmptyInputFails) {
    int outBytes = 0;
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(Convert24000To44100(nullptr, 0, &outBytes), nullptr);
    // The message, newline included, must match exactly.
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "SoundConverterConvertBuffer -> -1\n");
}

}  // namespace
}  // namespace Vela
