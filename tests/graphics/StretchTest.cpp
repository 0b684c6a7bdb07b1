// Stretched drawing into memory images: nearest-neighbour sampling and the
// area-weighted resampler, including samples at the source's edges.
#include <gtest/gtest.h>

#include "GraphicsTestImages.h"
#include "graphics/Graphics.h"

namespace Vela {
namespace {

// The normal blend of an opaque pixel over a transparent one: each channel (c * 255) >> 8.
uint32_t OpaqueOverClear(uint32_t pixel) {
    // Alpha is set to 255, and each of the three low channels is scaled by 255/256 and truncated:
    // 0xFF becomes 0xFE, and 0x10 becomes 4080 >> 8 = 15.
    uint32_t out = 0xFF000000;
    for (int c = 0; c < 3; ++c) out |= ((((pixel >> (8 * c)) & 0xFF) * 255) >> 8) << (8 * c);
    return out;
}

TEST(StretchTest, FastStretchSamplesNearestPixels) {
    auto src = MakeImage(2, 1, {0xFF102030, 0xFF405060});
    auto dest = MakeImage(4, 2);
    // A 2x1 source stretched into a 4x2 destination doubles each pixel across and repeats the row
    // down, so columns 0 and 1 take the first source pixel and columns 2 and 3 the second.
    dest->FastStretchBlt(src.get(), TRect<int>(0, 0, 4, 2), TRect<double>(0, 0, 2, 1), Color::White,
                         0);
    for (int y = 0; y < 2; ++y) {
        EXPECT_EQ(PixelAt(*dest, 0, y), OpaqueOverClear(0xFF102030));
        EXPECT_EQ(PixelAt(*dest, 1, y), OpaqueOverClear(0xFF102030));
        EXPECT_EQ(PixelAt(*dest, 2, y), OpaqueOverClear(0xFF405060));
        EXPECT_EQ(PixelAt(*dest, 3, y), OpaqueOverClear(0xFF405060));
    }
}

TEST(StretchTest, FastStretchSkipsTransparentPixelsAndDrawsOnlyWhite) {
    // The first source pixel has zero alpha; the second is opaque white.
    auto src = MakeImage(2, 1, {0x00FFFFFF, 0xFFFFFFFF});
    auto dest = MakeFilledImage(2, 1, 0xFF000000);
    dest->FastStretchBlt(src.get(), TRect<int>(0, 0, 2, 1), TRect<double>(0, 0, 2, 1),
                         Color(255, 0, 0), 0);
    EXPECT_EQ(PixelAt(*dest, 1, 0), 0xFF000000u);  // non-white colour: nothing drawn
    dest->FastStretchBlt(src.get(), TRect<int>(0, 0, 2, 1), TRect<double>(0, 0, 2, 1), Color::White,
                         0);
    // Pixel 0 stays black because the transparent source pixel is skipped; pixel 1 gets white
    // scaled by 255/256 in each channel.
    EXPECT_EQ(PixelAt(*dest, 0, 0), 0xFF000000u);
    EXPECT_EQ(PixelAt(*dest, 1, 0), 0xFFFEFEFEu);
}

TEST(StretchTest, SlowStretchAtOneToOneKeepsEveryPixel) {
    std::vector<uint32_t> pixels;
    // Twelve opaque pixels made from multiples of one step, with the first made white; at 1:1 each
    // must come out as itself blended over the clear destination.
    for (uint32_t i = 0; i < 12; ++i) pixels.push_back(0xFF000000 | (i * 0x151B21));
    pixels[0] = 0xFFFFFFFF;
    auto src = MakeImage(4, 3, pixels);
    auto dest = MakeImage(4, 3);
    dest->SlowStretchBlt(src.get(), TRect<int>(0, 0, 4, 3), TRect<double>(0, 0, 4, 3), Color::White,
                         0);
    for (int i = 0; i < 12; ++i) EXPECT_EQ(dest->GetBits()[i], OpaqueOverClear(pixels[i])) << i;
}

// The resampler's weights are truncated, so shrinking loses a few percent of coverage.
TEST(StretchTest, SlowStretchOfAUniformImageStaysNearlyUniform) {
    auto src = MakeFilledImage(8, 6, 0xFF3080C0);
    // Halving, doubling, an uneven 5x7 that shrinks across and grows down, and the whole 8x6
    // source into a single pixel.
    const TRect<int> sizes[] = {{0, 0, 4, 3}, {0, 0, 16, 12}, {0, 0, 5, 7}, {0, 0, 1, 1}};
    for (const TRect<int>& size : sizes) {
        auto dest = MakeImage(size.width, size.height);
        dest->SlowStretchBlt(src.get(), size, TRect<double>(0, 0, 8, 6), Color::White, 0);
        for (int i = 0; i < size.width * size.height; ++i) {
            const uint32_t p = dest->GetBits()[i];
            // The allowances (alpha at least 245, blue and green within 6 of the source) absorb
            // the coverage lost to truncated weights when shrinking.
            EXPECT_GE(p >> 24, 245u) << size.width << "x" << size.height;
            EXPECT_NEAR(static_cast<int>(p & 0xFF), 0xC0, 6);
            EXPECT_NEAR(static_cast<int>((p >> 8) & 0xFF), 0x80, 6);
        }
    }
}

TEST(StretchTest, SlowStretchMagnifyingAtTheSourceEdgeStaysInside) {
    auto src = MakeImage(3, 3,
                         {0xFF0000FF, 0xFF0000FF, 0xFF00FF00, 0xFF0000FF, 0xFF0000FF, 0xFF00FF00,
                          0xFFFF0000, 0xFFFF0000, 0xFFFF0000});
    auto dest = MakeImage(12, 12);
    // The window's last column and row: magnifying samples one step past them.
    dest->SlowStretchBlt(src.get(), TRect<int>(0, 0, 12, 12), TRect<double>(1.5, 1.5, 1.5, 1.5),
                         Color::White, 0);
    // Index 144 is the first word after the 12x12 = 144 pixels, so the guard word must still be
    // there.
    EXPECT_EQ(dest->GetBits()[144], MemoryImage::GUARD_WORD);
    // The last pixel must still be fully opaque.
    EXPECT_EQ(PixelAt(*dest, 11, 11) >> 24, 0xFFu);
}

TEST(StretchTest, SlowStretchedOpaquePixelsCoverAnOpaqueDestination) {
    auto src = MakeFilledImage(2, 2, 0xFF00FF00);
    auto dest = MakeFilledImage(2, 2, 0xFFFF0000);
    dest->SlowStretchBlt(src.get(), TRect<int>(0, 0, 2, 2), TRect<double>(0, 0, 2, 2), Color::White,
                         0);
    // Green 0xFF becomes 0xFE and red drops to 0: the opaque source replaces the red destination
    // apart from the 255/256 scaling.
    EXPECT_EQ(PixelAt(*dest, 0, 0), 0xFF00FE00u);
}

TEST(StretchTest, GraphicsChoosesTheStretcherByTheFastSwitch) {
    auto src = MakeImage(2, 1, {0xFF000000, 0xFFFFFFFF});
    auto fast = MakeImage(4, 1);
    auto slow = MakeImage(4, 1);
    Graphics gf(fast.get());
    // Only this Graphics turns the fast switch on; the second one keeps its default and resamples.
    gf.SetFastStretch(true);
    // The source, black then white, is stretched from 2x1 to 4x1, so destination pixel 1 falls
    // between the two source pixels.
    gf.DrawImage(src.get(), TRect<int>(0, 0, 4, 1), TRect<int>(0, 0, 2, 1));
    Graphics(slow.get()).DrawImage(src.get(), TRect<int>(0, 0, 4, 1), TRect<int>(0, 0, 2, 1));
    EXPECT_EQ(PixelAt(*fast, 1, 0), 0xFF000000u);  // nearest: still black
    EXPECT_NE(PixelAt(*slow, 1, 0), 0xFF000000u);  // resampled: mixed toward white
}

}  // namespace
}  // namespace Vela
