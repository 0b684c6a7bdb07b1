// Copies, mirror images, crossfades and colourised images.
#include <gtest/gtest.h>

#include "GraphicsTestImages.h"
#include "graphics/ImageTransforms.h"

namespace Vela {
namespace {

TEST(ImageTransformsTest, CopyIsTheNormalBlendOverTransparentBlack) {
    // Copying blends over zero. 0xFF becomes (255 * 255) >> 8 = 254 and 0x40 becomes 63, alpha 0
    // gives all zeros, and alpha 0x80 is kept.
    auto image = MakeImage(3, 1, {0xFFFFFFFF, 0x00FFFFFF, 0x80402010});
    std::unique_ptr<MemoryImage> copy(CopyImage(nullptr, image.get()));
    ASSERT_EQ(copy->GetWidth(), 3);
    EXPECT_EQ(PixelAt(*copy, 0, 0), 0xFFFEFEFEu);
    EXPECT_EQ(PixelAt(*copy, 1, 0), 0u);
    EXPECT_EQ(PixelAt(*copy, 2, 0), 0x803F1F0Fu);
}

TEST(ImageTransformsTest, CopyOfARectangleReachingOutsideLeavesZeros) {
    auto image = MakeFilledImage(2, 2, 0xFF0000FF);
    // The rectangle starting at (1, 1) is 3 x 2 and sets the copy's size. Only source pixel (1, 1)
    // exists in it, and every other place stays zero.
    std::unique_ptr<MemoryImage> copy(CopyImage(nullptr, image.get(), TRect<int>(1, 1, 3, 2)));
    ASSERT_EQ(copy->GetWidth(), 3);
    ASSERT_EQ(copy->GetHeight(), 2);
    EXPECT_EQ(PixelAt(*copy, 0, 0), 0xFF0000FEu);
    EXPECT_EQ(PixelAt(*copy, 1, 0), 0u);
    EXPECT_EQ(PixelAt(*copy, 0, 1), 0u);
    // A null source gives an empty image rather than null.
    std::unique_ptr<MemoryImage> none(CopyImage(nullptr, nullptr));
    EXPECT_EQ(none->GetWidth(), 0);
}

TEST(ImageTransformsTest, MirrorReversesEachRowExactly) {
    auto image = MakeImage(4, 2, {0x0A, 0x0B, 0x0C, 0x0D, 0x8000001A, 0x1B, 0x1C, 0x1D});
    std::unique_ptr<MemoryImage> mirrored(
        CreateMirroredImage(nullptr, image.get(), TRect<int>(0, 0, 3, 2)));
    ASSERT_NE(mirrored, nullptr);
    const std::vector<uint32_t> expected = {0x0C, 0x0B, 0x0A, 0x1C, 0x1B, 0x8000001A};
    EXPECT_EQ(std::vector<uint32_t>(mirrored->GetBits(), mirrored->GetBits() + 6), expected);
    std::unique_ptr<MemoryImage> whole(CreateMirroredImage(nullptr, image.get()));
    EXPECT_EQ(PixelAt(*whole, 0, 0), 0x0Du);
    // Rectangles running past the right edge or starting at a negative x give null, as does a
    // source that is not a MemoryImage.
    EXPECT_EQ(CreateMirroredImage(nullptr, image.get(), TRect<int>(2, 0, 3, 1)), nullptr);
    EXPECT_EQ(CreateMirroredImage(nullptr, image.get(), TRect<int>(-1, 0, 2, 1)), nullptr);
    RecordingImage other(4, 4);
    EXPECT_EQ(CreateMirroredImage(nullptr, &other), nullptr);
}

TEST(ImageTransformsTest, CrossfadeBlendsEveryChannelIncludingAlpha) {
    auto a = MakeImage(2, 1, {0xFF102030, 0x00FFFFFF});
    auto b = MakeImage(3, 1, {0x00000000, 0x80FFFFFF, 0x00000000});
    // rb starts at x 1 of b, so it pairs a's pixels with 0x80FFFFFF and 0x00000000.
    const TRect<int> ra(0, 0, 2, 1), rb(1, 0, 2, 1);
    std::unique_ptr<MemoryImage> first(
        CreateCrossfadeImage(nullptr, a.get(), ra, b.get(), rb, 0.0));
    EXPECT_EQ(PixelAt(*first, 0, 0), 0xFF102030u);
    EXPECT_EQ(PixelAt(*first, 1, 0), 0x00FFFFFFu);
    std::unique_ptr<MemoryImage> second(
        CreateCrossfadeImage(nullptr, a.get(), ra, b.get(), rb, 1.0));
    EXPECT_EQ(PixelAt(*second, 0, 0), 0x80FFFFFFu);
    EXPECT_EQ(PixelAt(*second, 1, 0), 0u);
    std::unique_ptr<MemoryImage> half(CreateCrossfadeImage(nullptr, a.get(), ra, b.get(), rb, 0.5));
    // Each channel is the midpoint rounded down. Alpha (255 + 128) / 2 = 191.5 gives 0xBF, and
    // 0x10 with 0xFF gives 135 (0x87).
    EXPECT_EQ(PixelAt(*half, 0, 0), 0xBF878F97u);
    // The first rectangle runs past b's width of 3, and the second is narrower than ra; both give
    // null.
    EXPECT_EQ(CreateCrossfadeImage(nullptr, a.get(), ra, b.get(), TRect<int>(2, 0, 2, 1), 0.5),
              nullptr);
    EXPECT_EQ(CreateCrossfadeImage(nullptr, a.get(), ra, b.get(), TRect<int>(0, 0, 1, 1), 0.5),
              nullptr);
}

TEST(ImageTransformsTest, ColorizeMultipliesAndMayBrighten) {
    auto image = MakeImage(1, 1, {0x80402010});
    std::unique_ptr<MemoryImage> white(CreateColorizedImage(nullptr, image.get(), Color::White));
    EXPECT_EQ(PixelAt(*white, 0, 0), 0x7F3F1F0Fu);  // (255 * c) >> 8
    std::unique_ptr<MemoryImage> tinted(
        CreateColorizedImage(nullptr, image.get(), Color(128, 0, 255, 255)));
    // Red 16 * 128 >> 8 = 8, green becomes 0, and blue 64 gives (255 * 64) >> 8 = 63.
    EXPECT_EQ(PixelAt(*tinted, 0, 0), 0x7F3F0008u);
    std::unique_ptr<MemoryImage> bright(
        CreateColorizedImage(nullptr, image.get(), Color(510, 255, 1000, 255)));
    // Blue 64 * 1000 / 255 gives 250, red 16 * 510 / 255 gives 32, and alpha stays 128.
    EXPECT_EQ(PixelAt(*bright, 0, 0), 0x80FA2020u);  // min(255, k * c / 255)
    RecordingImage other(1, 1);
    // A source that is not a MemoryImage gives null.
    EXPECT_EQ(CreateColorizedImage(nullptr, &other, Color::White), nullptr);
}

}  // namespace
}  // namespace Vela
