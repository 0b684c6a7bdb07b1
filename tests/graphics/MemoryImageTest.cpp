// MemoryImage: pixel array and guard word, transparency flags, fills, the normal and
// additive blits, and the derived data with its invalidation.
#include <gtest/gtest.h>

#include "GraphicsTestImages.h"
#include "graphics/Graphics.h"

namespace Vela {
namespace {

TEST(MemoryImageTest, CreateZeroesPixelsAndWritesTheGuardWord) {
    MemoryImage image(nullptr);
    EXPECT_EQ(image.GetWidth(), 0);
    EXPECT_EQ(image.bits, nullptr);
    image.Create(2, 2);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(image.GetBits()[i], 0u);
    // The guard sits one slot past the last pixel, at index width * height.
    EXPECT_EQ(image.GetBits()[4], MemoryImage::GUARD_WORD);
    // All-zero pixels are fully transparent, so hasTrans is set while hasAlpha, meaning partial
    // alpha, is not.
    EXPECT_TRUE(image.hasTrans);
    EXPECT_FALSE(image.hasAlpha);
    EXPECT_FALSE(image.bitsChanged);
}

TEST(MemoryImageTest, CommitBitsClassifiesAlphaUnlessTheModeIsForced) {
    auto image = MakeImage(3, 1, {0xFF000000, 0x80000000, 0xFF00FF00});
    EXPECT_FALSE(image->hasTrans);
    // The 0x80 alpha is partial, so hasAlpha is set. Once it becomes 0 only 0 and 255 remain, and
    // the image flips to hasTrans.
    EXPECT_TRUE(image->hasAlpha);
    image->GetBits()[1] = 0x00000000;
    image->BitsChanged();
    image->CommitBits();
    EXPECT_TRUE(image->hasTrans);
    EXPECT_FALSE(image->hasAlpha);
    image->SetImageMode(false, true);
    image->BitsChanged();
    image->CommitBits();
    EXPECT_FALSE(image->hasTrans);
    EXPECT_TRUE(image->hasAlpha);
    EXPECT_TRUE(image->bitsChanged);  // stays set while the mode is forced
}

TEST(MemoryImageTest, GetBitsAllocatesOnDemandAndClearZeroes) {
    MemoryImage image(nullptr);
    image.width = 3;
    image.height = 2;
    // Setting width and height directly without Create makes GetBits allocate, with the guard at
    // index 6 for 3 x 2.
    ASSERT_NE(image.GetBits(), nullptr);
    EXPECT_EQ(image.GetBits()[6], MemoryImage::GUARD_WORD);
    image.GetBits()[0] = 0xFFFFFFFF;
    image.Clear();
    EXPECT_EQ(image.GetBits()[0], 0u);
    EXPECT_TRUE(image.bitsChanged);
}

TEST(MemoryImageTest, CopyKeepsPixelsAndDerivedDataButNotTheName) {
    auto image = MakeImage(2, 1, {0xFF0000FF, 0x00000000});
    image->SetName("images/x.png");
    image->SetVolatile(true);
    image->GetRLAlphaData();
    // The run table is copied into a new buffer, not shared, while the name and the volatile flag
    // are reset.
    MemoryImage copy(*image);
    EXPECT_EQ(copy.GetWidth(), 2);
    EXPECT_EQ(copy.GetBits()[0], 0xFF0000FFu);
    EXPECT_EQ(copy.GetBits()[2], MemoryImage::GUARD_WORD);
    ASSERT_NE(copy.rlAlphaData, nullptr);
    EXPECT_NE(copy.rlAlphaData.get(), image->rlAlphaData.get());
    EXPECT_TRUE(copy.hasTrans);
    EXPECT_TRUE(copy.name.empty());
    EXPECT_FALSE(copy.isVolatile);
}

TEST(MemoryImageTest, OpaqueFillWritesThePackedColourExactly) {
    auto image = MakeFilledImage(4, 4, 0x80402010);
    // At alpha 255 the fill ignores the additive mode and stores the packed colour, with red in
    // the low byte. The rectangle (1, 1, 2, 2) covers pixels (1, 1) to (2, 2).
    image->FillRect(TRect<int>(1, 1, 2, 2), Color(1, 2, 3, 255), DRAWMODE_ADDITIVE);
    EXPECT_EQ(PixelAt(*image, 1, 1), 0xFF030201u);
    EXPECT_EQ(PixelAt(*image, 2, 2), 0xFF030201u);
    EXPECT_EQ(PixelAt(*image, 0, 0), 0x80402010u);
    EXPECT_EQ(PixelAt(*image, 3, 3), 0x80402010u);
}

TEST(MemoryImageTest, TranslucentFillFollowsTheBlendFormula) {
    auto opaque = MakeFilledImage(5, 1, 0xFF000000);
    opaque->FillRect(TRect<int>(0, 0, 5, 1), Color(200, 100, 0, 128), 0);
    // na = 255, w = 128: red (200 * 128) >> 8 = 100, green 50; alpha stays 255.
    for (int x = 0; x < 5; ++x) EXPECT_EQ(PixelAt(*opaque, x, 0), 0xFF003264u);
    auto clear = MakeImage(6, 1);
    clear->FillRect(TRect<int>(0, 0, 6, 1), Color(255, 0, 0, 128), 0);
    // na = 128, w = 255: red (255 * 255) >> 8 = 254.
    for (int x = 0; x < 6; ++x) EXPECT_EQ(PixelAt(*clear, x, 0), 0x800000FEu);
    // A zero-alpha fill changes nothing.
    clear->FillRect(TRect<int>(0, 0, 6, 1), Color(9, 9, 9, 0), 0);
    EXPECT_EQ(PixelAt(*clear, 0, 0), 0x800000FEu);
}

TEST(MemoryImageTest, FillOutsideTheImageIsCutToIt) {
    auto image = MakeImage(4, 4);
    image->FillRect(TRect<int>(-2, 2, 100, 100), Color::White, 0);
    EXPECT_EQ(PixelAt(*image, 0, 2), 0xFFFFFFFFu);
    EXPECT_EQ(PixelAt(*image, 3, 3), 0xFFFFFFFFu);
    EXPECT_EQ(PixelAt(*image, 3, 1), 0u);
    // The fill is cut to 4 x 4 and leaves the guard at index 16 intact.
    EXPECT_EQ(image->GetBits()[16], MemoryImage::GUARD_WORD);
}

TEST(MemoryImageTest, NormalBltBlendsEvenOpaquePixels) {
    auto src = MakeImage(2, 1, {0xFF0000C8, 0x00FFFFFF});
    auto dest = MakeFilledImage(2, 1, 0xFF000000);
    dest->Blt(src.get(), 0, 0, TRect<int>(0, 0, 2, 1), Color::White, DRAWMODE_NORMAL);
    EXPECT_EQ(PixelAt(*dest, 0, 0), 0xFF0000C7u);  // 200 over black gives 199
    EXPECT_EQ(PixelAt(*dest, 1, 0), 0xFF000000u);  // alpha 0 leaves the destination
}

TEST(MemoryImageTest, ColouredNormalBltScalesCoverageAndColour) {
    auto src = MakeImage(1, 1, {0xFFFFFFFF});
    auto dest = MakeFilledImage(1, 1, 0xFF000000);
    dest->NormalBlt(src.get(), 0, 0, TRect<int>(0, 0, 1, 1), Color(255, 128, 0, 255));
    // w = 255, mr = 255, mg = 128: red (255 * 255 * 255) >> 16 = 253, green 127.
    EXPECT_EQ(PixelAt(*dest, 0, 0), 0xFF007FFDu);
    auto half = MakeFilledImage(1, 1, 0xFF000000);
    half->NormalBlt(src.get(), 0, 0, TRect<int>(0, 0, 1, 1), Color(255, 255, 255, 128));
    // ea = 128, mr = 128: red (255 * 128 * 128) >> 16 = 63.
    EXPECT_EQ(PixelAt(*half, 0, 0), 0xFF3F3F3Fu);
}

TEST(MemoryImageTest, AdditiveBltSaturatesAndKeepsDestinationAlpha) {
    auto src = MakeImage(2, 1, {0x000000C8, 0x80102030});
    auto dest = MakeImage(2, 1, {0x40000064, 0xFF010203});
    // Red 100 + 200 saturates at 255. The second pixel sums channel by channel to 0x112233. Both
    // keep their destination alpha, and the zero-alpha source pixel is still added.
    dest->Blt(src.get(), 0, 0, TRect<int>(0, 0, 2, 1), Color::White, DRAWMODE_ADDITIVE);
    EXPECT_EQ(PixelAt(*dest, 0, 0), 0x400000FFu);
    EXPECT_EQ(PixelAt(*dest, 1, 0), 0xFF112233u);
    auto coloured = MakeImage(1, 1, {0xFF000010});
    coloured->AdditiveBlt(src.get(), 0, 0, TRect<int>(0, 0, 1, 1), Color(255, 0, 0, 128));
    // mr = 128: red 16 + (200 * 128) >> 8 = 116.
    EXPECT_EQ(PixelAt(*coloured, 0, 0), 0xFF000074u);
}

TEST(MemoryImageTest, BlitsDrawNothingForOtherModesAndOtherImages) {
    auto src = MakeFilledImage(2, 2, 0xFFFFFFFF);
    auto dest = MakeImage(2, 2);
    // Mode 2 is neither normal nor additive and draws nothing.
    dest->Blt(src.get(), 0, 0, TRect<int>(0, 0, 2, 2), Color::White, 2);
    RecordingImage notMemory(2, 2);
    dest->Blt(&notMemory, 0, 0, TRect<int>(0, 0, 2, 2), Color::White, DRAWMODE_NORMAL);
    dest->StretchBlt(&notMemory, TRect<int>(0, 0, 2, 2), TRect<double>(0, 0, 2, 2), Color::White, 0,
                     false);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(dest->GetBits()[i], 0u);
}

TEST(MemoryImageTest, BlitRectanglesReachingOutsideAreCut) {
    auto src = MakeFilledImage(4, 4, 0xFFFFFFFF);
    auto dest = MakeImage(4, 4);
    // Cutting keeps the source rectangle's offset, so source (0, 0) lands at destination (2, 2)
    // and (1, 1) stays empty.
    dest->Blt(src.get(), 0, 0, TRect<int>(-2, -2, 8, 8), Color::White, DRAWMODE_NORMAL);
    EXPECT_EQ(PixelAt(*dest, 1, 1), 0u);
    EXPECT_EQ(PixelAt(*dest, 2, 2), 0xFFFEFEFEu);
    EXPECT_EQ(PixelAt(*dest, 3, 3), 0xFFFEFEFEu);
    EXPECT_EQ(dest->GetBits()[16], MemoryImage::GUARD_WORD);
}

TEST(MemoryImageTest, RunLengthTableCountsToTheEndOfEachRun) {
    auto image =
        MakeImage(6, 2,
                  {0x00000000, 0x00FFFFFF, 0xFF000000, 0x80000000, 0x10000000, 0xFE000000,
                   0xFF000000, 0xFF000000, 0xFF000000, 0xFF000000, 0xFF000000, 0x00000000});
    const uint8_t* runs = image->GetRLAlphaData();
    // Each entry counts from its pixel to the end of its run of the same alpha class: the two
    // alpha 0 pixels, the one opaque pixel, then 0x80, 0x10 and 0xFE as one partial run (3, 2, 1).
    const std::vector<uint8_t> expected = {2, 1, 1, 3, 2, 1, 5, 4, 3, 2, 1, 1};
    EXPECT_EQ(std::vector<uint8_t>(runs, runs + 12), expected);
}

TEST(MemoryImageTest, LongRunsAreCappedAt255) {
    auto image = MakeFilledImage(300, 1, 0xFF000000);
    const uint8_t* runs = image->GetRLAlphaData();
    // 300 opaque pixels: index 45 still has 255 left and index 46 has 254, so each count is the
    // number remaining, capped at 255.
    EXPECT_EQ(runs[0], 255);
    EXPECT_EQ(runs[45], 255);
    EXPECT_EQ(runs[46], 254);
    EXPECT_EQ(runs[299], 1);
    auto single = MakeImage(1, 3, {0, 0xFF000000, 0x80000000});
    const uint8_t* column = single->GetRLAlphaData();
    EXPECT_EQ(std::vector<uint8_t>(column, column + 3), std::vector<uint8_t>({1, 1, 1}));
}

TEST(MemoryImageTest, DerivedDataIsDroppedWhenPixelsChange) {
    auto image = MakeImage(2, 1, {0xFF0000FF, 0x00000000});
    const uint8_t* first = image->GetRLAlphaData();
    ASSERT_NE(first, nullptr);
    // BitsChanged drops both kinds of derived data. DeleteNativeData drops only the display-format
    // data and keeps the run table.
    image->GetNativeAlphaData(32, 0xFF0000, 0xFF00, 0xFF);
    image->BitsChanged();
    EXPECT_EQ(image->rlAlphaData, nullptr);
    EXPECT_EQ(image->nativeAlphaData, nullptr);
    EXPECT_NE(image->GetRLAlphaData(), nullptr);
    image->GetRLAdditiveData(32, 0xFF0000, 0xFF00, 0xFF);
    image->DeleteNativeData();
    EXPECT_EQ(image->nativeAlphaData, nullptr);
    EXPECT_EQ(image->rlAdditiveData, nullptr);
    EXPECT_NE(image->rlAlphaData, nullptr);
    // Drawing into the image is a change too.
    image->FillRect(TRect<int>(0, 0, 1, 1), Color::Black, 0);
    EXPECT_EQ(image->rlAlphaData, nullptr);
}

TEST(MemoryImageTest, NativeDataIsPremultipliedIntoTheDisplayMasks) {
    auto image = MakeImage(3, 1, {0xFF0080FF, 0x80FFFFFF, 0x00FFFFFF});
    const uint32_t* native = image->GetNativeAlphaData(32, 0xFF0000, 0xFF00, 0xFF);
    ASSERT_NE(native, nullptr);
    // Opaque: channel (c * 255) >> 8, scaled by mask / 256; red lands in bits 16-23.
    EXPECT_EQ(native[0], 0xFFFD7E00u);
    // Half-alpha white is premultiplied: (255 * 128) >> 8 = 127, then scaled by the mask to 126
    // (0x7E).
    EXPECT_EQ(native[1], 0x807E7E7Eu);
    EXPECT_EQ(native[2], 0x00000000u);
    const uint8_t* runs = image->GetRLAdditiveData(32, 0xFF0000, 0xFF00, 0xFF);
    // The two pixels with non-zero native values form one run, and the zero pixel forms its own.
    EXPECT_EQ(std::vector<uint8_t>(runs, runs + 3), std::vector<uint8_t>({2, 1, 1}));
    auto other = MakeImage(1, 1, {0xFFFFFFFF});
    // A depth of 24 gives no native data.
    EXPECT_EQ(other->GetNativeAlphaData(24, 0xFF0000, 0xFF00, 0xFF), nullptr);
}

}  // namespace
}  // namespace Vela
