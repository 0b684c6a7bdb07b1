// The GIF decoder: colour tables, transparency, interlaced row order, clear codes,
// the 12-bit code limit with a full table, and damaged or hostile streams.
#include <gtest/gtest.h>

#include <memory>

#include "graphics/GifDecoder.h"
#include "graphics/ImageLibFixtures.h"

namespace Vela {
namespace {

using Fixtures::GifCodeWriter;
using Fixtures::GifOptions;
using Fixtures::MakeGif;
using Fixtures::MakeLiteralGif;

using ImagePtr = std::unique_ptr<ImageLib::Image>;

ImagePtr Decode(const std::vector<uint8_t>& bytes) {
    return ImagePtr(GifDecoder::Decode(bytes.data(), bytes.size()));
}

uint32_t Opaque(uint32_t bgr) {
    return 0xFF000000u | bgr;
}

// Palette entry i is the grey i * 10 (so every entry differs).
std::vector<uint32_t> GreyPalette(int entries) {
    std::vector<uint32_t> palette;
    for (int i = 0; i < entries; ++i) palette.push_back(uint32_t(i * 10) * 0x010101u);
    return palette;
}

GifOptions Options(int width, int height, int entries) {
    GifOptions options;
    options.width = width;
    options.height = height;
    options.palette = GreyPalette(entries);
    return options;
}

TEST(GifDecoder, DecodesPaletteColoursInRowOrder) {
    GifOptions options;
    options.width = 2;
    options.height = 2;
    options.palette = {0x0000FF, 0x00FF00, 0xFF0000, 0x102030};
    ImagePtr image = Decode(MakeLiteralGif(options, {0, 1, 2, 3}, 2));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->GetWidth(), 2);
    EXPECT_EQ(image->GetHeight(), 2);
    const uint32_t* bits = image->GetBits();
    EXPECT_EQ(bits[0], 0xFF0000FFu);  // red, packed 0xAABBGGRR
    EXPECT_EQ(bits[1], 0xFF00FF00u);
    EXPECT_EQ(bits[2], 0xFFFF0000u);
    EXPECT_EQ(bits[3], 0xFF102030u);
}

TEST(GifDecoder, LocalColourTableWinsOverGlobal) {
    GifOptions options = Options(1, 1, 4);
    options.localPalette = true;
    options.palette = {0x000000, 0x0000FF};
    ImagePtr image = Decode(MakeLiteralGif(options, {1}, 2));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->GetBits()[0], 0xFF0000FFu);
}

TEST(GifDecoder, TransparentIndexBecomesZero) {
    GifOptions options = Options(4, 1, 8);
    options.transparentIndex = 5;
    ImagePtr image = Decode(MakeLiteralGif(options, {5, 1, 5, 2}, 3));
    ASSERT_NE(image, nullptr);
    const uint32_t* bits = image->GetBits();
    EXPECT_EQ(bits[0], 0u);
    EXPECT_EQ(bits[1], Opaque(0x0A0A0A));
    EXPECT_EQ(bits[2], 0u);
    EXPECT_EQ(bits[3], Opaque(0x141414));
}

// Stream row k (pixel index k) lands on the image row given by the interlace order.
TEST(GifDecoder, InterlacedRowsFollowThePassOrder) {
    struct Case {
        int height;
        std::vector<int> order;
    };
    const Case cases[] = {
        {10, {0, 8, 4, 2, 6, 1, 3, 5, 7, 9}},
        {3, {0, 2, 1}},
        {1, {0}},
        {5, {0, 4, 2, 1, 3}},
    };
    for (const Case& c : cases) {
        GifOptions options = Options(1, c.height, 16);
        options.interlaced = true;
        std::vector<int> indices;
        for (int k = 0; k < c.height; ++k) indices.push_back(k);
        ImagePtr image = Decode(MakeLiteralGif(options, indices, 4));
        ASSERT_NE(image, nullptr);
        for (int k = 0; k < c.height; ++k)
            EXPECT_EQ(image->GetBits()[c.order[k]], Opaque(uint32_t(k * 10) * 0x010101u))
                << "height " << c.height << ", stream row " << k;
    }
}

TEST(GifDecoder, ClearCodeMidStreamResetsTheCodeSize) {
    // Minimum code size 2: 3-bit codes growing to 4 bits after a few entries.
    GifCodeWriter writer(2);
    writer.Clear();
    std::vector<int> expected;
    for (int i = 0; i < 8; ++i) {
        writer.Code(i % 4);
        expected.push_back(i % 4);
    }
    ASSERT_EQ(writer.CodeSize(), 4);
    writer.Clear();
    ASSERT_EQ(writer.CodeSize(), 3);
    writer.Code(3);
    writer.Code(2);
    expected.insert(expected.end(), {3, 2});
    // A string code: entry 6 is "3 2" after the reset.
    writer.Code(6);
    expected.insert(expected.end(), {3, 2});
    writer.End();
    GifOptions options = Options(int(expected.size()), 1, 4);
    ImagePtr image = Decode(MakeGif(options, writer.Finish()));
    ASSERT_NE(image, nullptr);
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(image->GetBits()[i], Opaque(uint32_t(expected[i] * 10) * 0x010101u)) << i;
}

TEST(GifDecoder, CodeEqualToNextFreeRepeatsPreviousStringAndItsFirstCharacter) {
    GifCodeWriter writer(2);
    writer.Clear();
    writer.Code(1);
    writer.Code(writer.NextFree());  // "1" + "1"
    writer.End();
    ImagePtr image = Decode(MakeGif(Options(3, 1, 4), writer.Finish()));
    ASSERT_NE(image, nullptr);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(image->GetBits()[i], Opaque(0x0A0A0A)) << i;
}

TEST(GifDecoder, AFullTableKeepsTwelveBitCodesUntilTheEnd) {
    // Well past 4096 table entries without a clear code ("deferred clear"): codes stay
    // 12 bits wide, the table stays as it is, and every pixel still decodes.
    const int count = 6000;
    std::vector<int> indices;
    for (int i = 0; i < count; ++i) indices.push_back((i * 7) % 256);
    GifOptions options = Options(count / 2, 2, 256);
    for (int i = 0; i < 256; ++i) options.palette[i] = uint32_t(i);  // red = index
    ImagePtr image = Decode(MakeLiteralGif(options, indices, 8));
    ASSERT_NE(image, nullptr);
    for (int i = 0; i < count; ++i)
        ASSERT_EQ(image->GetBits()[i], Opaque(uint32_t(indices[i]))) << i;
}

TEST(GifDecoder, AFullTableStillExpandsItsEntries) {
    // Minimum code size 2: the table fills after 4090 codes; later codes may refer to
    // its last entries, which must still expand to their strings.
    GifCodeWriter writer(2);
    writer.Clear();
    for (int i = 0; i < 4092; ++i) writer.Code(1);  // fills codes 6..4095
    ASSERT_EQ(writer.NextFree(), 4096);
    ASSERT_EQ(writer.CodeSize(), 12);
    writer.Code(4095);  // the last entry: "1" + "1"
    writer.Code(2);
    writer.End();
    const int count = 4092 + 2 + 1;
    GifOptions options = Options(count, 1, 4);
    ImagePtr image = Decode(MakeGif(options, writer.Finish()));
    ASSERT_NE(image, nullptr);
    for (int i = 0; i < count - 1; ++i) ASSERT_EQ(image->GetBits()[i], Opaque(0x0A0A0A)) << i;
    EXPECT_EQ(image->GetBits()[count - 1], Opaque(0x141414));
}

TEST(GifDecoder, IndexBeyondTheColourTableIsTransparent) {
    GifOptions options = Options(3, 1, 2);  // two entries
    ImagePtr image = Decode(MakeLiteralGif(options, {1, 3, 2}, 2));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->GetBits()[0], Opaque(0x0A0A0A));
    EXPECT_EQ(image->GetBits()[1], 0u);
    EXPECT_EQ(image->GetBits()[2], 0u);
}

TEST(GifDecoder, NoColourTableAtAllGivesTransparentPixels) {
    GifOptions options;
    options.width = 2;
    ImagePtr image = Decode(MakeLiteralGif(options, {0, 1}, 2));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->GetBits()[0], 0u);
    EXPECT_EQ(image->GetBits()[1], 0u);
}

TEST(GifDecoder, EndCodeLeavesUnreachedPixelsTransparent) {
    ImagePtr image = Decode(MakeLiteralGif(Options(4, 2, 4), {1, 2, 3}, 2));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->GetBits()[2], Opaque(0x1E1E1E));
    for (int i = 3; i < 8; ++i) EXPECT_EQ(image->GetBits()[i], 0u) << i;
}

// Every prefix of a valid file decodes without reading or writing out of bounds.
TEST(GifDecoder, EveryTruncationIsSafe) {
    GifOptions options = Options(5, 4, 16);
    options.interlaced = true;
    options.transparentIndex = 2;
    std::vector<int> indices;
    for (int i = 0; i < 20; ++i) indices.push_back(i % 16);
    std::vector<uint8_t> bytes = MakeLiteralGif(options, indices, 4);
    for (size_t length = 0; length < bytes.size(); ++length) {
        std::vector<uint8_t> prefix(bytes.begin(), bytes.begin() + length);
        ImagePtr image = Decode(prefix);
        if (image != nullptr) {
            EXPECT_EQ(image->GetWidth(), 5);
            EXPECT_EQ(image->GetHeight(), 4);
        }
    }
}

TEST(GifDecoder, RefusesStreamsWithoutAnImage) {
    std::vector<uint8_t> valid = MakeLiteralGif(Options(1, 1, 2), {1}, 2);
    std::vector<uint8_t> badSignature = valid;
    badSignature[3] = '7';
    badSignature[4] = '7';
    std::vector<uint8_t> gif87 = valid;
    gif87[4] = '7';
    std::vector<uint8_t> noImage = {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0, ';'};
    EXPECT_EQ(Decode(badSignature), nullptr);
    EXPECT_NE(Decode(gif87), nullptr);
    EXPECT_EQ(Decode(noImage), nullptr);
    EXPECT_EQ(Decode({}), nullptr);
    EXPECT_EQ(Decode(MakeLiteralGif(Options(0, 1, 2), {1}, 2)), nullptr);
    EXPECT_EQ(Decode(MakeLiteralGif(Options(1, 0, 2), {1}, 2)), nullptr);
}

// A few bytes may ask for any size up to 65535 x 65535. Sizes far beyond the game's
// largest pictures are refused before any pixel is made; those within the limits decode.
TEST(GifDecoder, SizesBeyondTheLimitsAreRefusedAndTheLargestAllowedDecodes) {
    struct Case {
        int width, height;
        bool decodes;
    };
    const Case cases[] = {
        {640, 480, true},  {4096, 1, true},     {1, 4096, true},       {2048, 1024, true},
        {4097, 1, false},  {1, 4097, false},    {2048, 1025, false},   {1449, 1449, false},
        {65535, 1, false}, {8000, 8000, false}, {65535, 65535, false},
    };
    for (const Case& c : cases) {
        ImagePtr image = Decode(MakeLiteralGif(Options(c.width, c.height, 2), {1, 0, 1}, 2));
        EXPECT_EQ(image != nullptr, c.decodes) << c.width << " x " << c.height;
        if (image) {
            EXPECT_EQ(image->GetWidth(), c.width);
            EXPECT_EQ(image->GetBits()[0], Opaque(0x0A0A0A));
        }
    }
}

TEST(GifDecoder, RefusesOversizedAndBadCodeSizes) {
    EXPECT_EQ(Decode(MakeLiteralGif(Options(65535, 65535, 2), {1}, 2)), nullptr);
    std::vector<uint8_t> badCodeSize = MakeLiteralGif(Options(1, 1, 2), {1}, 2);
    // The minimum code size byte follows the 10-byte image descriptor.
    size_t descriptor = 0;
    for (size_t i = 13 + 6; i < badCodeSize.size(); ++i)
        if (badCodeSize[i] == ',') {
            descriptor = i;
            break;
        }
    ASSERT_NE(descriptor, 0u);
    badCodeSize[descriptor + 10] = 40;
    EXPECT_EQ(Decode(badCodeSize), nullptr);
}

}  // namespace
}  // namespace Vela
