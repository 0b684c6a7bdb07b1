// The screen surface: display format, colour keys, the two representations of a DDImage
// and the exact channel arithmetic of every surface drawing path.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

#include "graphics/DDImage.h"
#include "graphics/DDInterface.h"
#include "graphics/LinuxSurface.h"
#include "graphics/MemoryImage.h"
#include "graphics/SurfaceSpriteRows.h"

namespace Vela {
namespace {

// Each test gets its own DDInterface, initialised in SetUp. Images are built from memory-format
// pixels (0xAABBGGRR) and checked by reading their surface back in display format (0x00RRGGBB).
class SurfaceTest : public ::testing::Test {
protected:
    // Init must report RESULT_OK before any image is made; ASSERT ends the test at once if the
    // display format could not be set up.
    void SetUp() override { ASSERT_EQ(iface.Init(nullptr, true), DDInterface::RESULT_OK); }

    // Builds an image on this fixture's interface from memory-format pixels. Whether it has a
    // surface yet is left to each test, which asks for one through GetSurface or
    // GenerateDDSurface.
    std::unique_ptr<DDImage> Image(int w, int h, const std::vector<uint32_t>& pixels) {
        auto image = std::make_unique<DDImage>(&iface);
        image->SetBits(pixels.data(), w, h);
        return image;
    }
    // An opaque destination whose drawing goes to its surface.
    std::unique_ptr<DDImage> Destination(int w, int h, uint32_t pixel) {
        // Every pixel gets the same value; with alpha 0xFF the image has no holes, so it can take
        // a surface.
        return Image(w, h, std::vector<uint32_t>(size_t(w) * h, pixel));
    }
    // Reads the surface directly, so the image must already have one. The mask drops the top byte,
    // which the drawing paths fill differently, leaving 0x00RRGGBB.
    static uint32_t Colour(const DDImage& image, int i) {
        return image.surface->Pixels()[i] & 0xFFFFFF;
    }

    // Shared by every image of one test; the registry test shows that each DDImage built on it is
    // listed in its ddImages.
    DDInterface iface{nullptr};
};

// Codes past the end and negative codes both fall back to RESULT_UNKNOWN. The add table covers
// every sum of two 8-bit channels, 0 to 510, and saturates at 255: 200 stays 200, 300 becomes 255.
// GetColorRef drops the alpha and swaps the outer two colour bytes, so the bytes 33 66 99 of
// 0x80336699 become 99 66 33, giving 0x00996633.
TEST_F(SurfaceTest, ResultNamesAndDisplayFormat) {
    EXPECT_EQ(DDInterface::ResultToString(0), "RESULT_OK");
    EXPECT_EQ(DDInterface::ResultToString(6), "RESULT_INVALID_COLORDEPTH");
    EXPECT_EQ(DDInterface::ResultToString(42), "RESULT_UNKNOWN");
    EXPECT_EQ(DDInterface::ResultToString(-1), "RESULT_UNKNOWN");
    EXPECT_EQ(iface.colorDepth, 32);
    EXPECT_EQ(iface.redShift, 16);
    EXPECT_EQ(iface.greenShift, 8);
    EXPECT_EQ(iface.blueShift, 0);
    EXPECT_EQ(iface.redBits, 8);
    ASSERT_EQ(iface.redAddTable.size(), 511u);
    EXPECT_EQ(iface.redAddTable[200], 200);
    EXPECT_EQ(iface.redAddTable[300], 255);
    EXPECT_EQ(iface.GetColorRef(0xFF0000FF), 0x00FF0000u);
    EXPECT_EQ(iface.GetColorRef(0x80336699), 0x00996633u);
}

TEST_F(SurfaceTest, ColorKeyAvoidsColoursOfVisiblePixels) {
    // Transparent black beside opaque black and opaque red: the key moves to 0x000001.
    auto sprite = Image(3, 1, {0x00000000, 0xFF000000, 0xFF0000FF});
    ASSERT_NE(sprite->GetSurface(), nullptr);
    // The key is given in memory format, so 0x00000001 is red 1. The hole at index 0 is written as
    // 0x010000 while the opaque black stays 0x000000, so only the hole matches the key.
    EXPECT_EQ(sprite->surface->colorKey, 0x00000001u);
    EXPECT_EQ(Colour(*sprite, 0), 0x010000u);
    EXPECT_EQ(Colour(*sprite, 1), 0x000000u);
    EXPECT_EQ(Colour(*sprite, 2), 0xFF0000u);

    // Copied over white, the opaque black still shows and the hole keeps the white.
    auto dest = Destination(3, 1, 0xFFFFFFFF);
    // A keyed copy: the pixel in the key colour is skipped, so the white under it survives, and
    // the two visible pixels are copied as they are.
    dest->Blt(sprite.get(), 0, 0, TRect<int>(0, 0, 3, 1), Color::White, DRAWMODE_NORMAL);
    EXPECT_EQ(Colour(*dest, 0), 0xFFFFFFu);
    EXPECT_EQ(Colour(*dest, 1), 0x000000u);
    EXPECT_EQ(Colour(*dest, 2), 0xFF0000u);
}

// No opaque pixel is 0x123456, so the first transparent pixel's own colour becomes the key. On the
// surface it reads 0x563412, with red and blue changed places.
TEST_F(SurfaceTest, ColorKeyIsTheFirstTransparentPixelWhenNoOpaquePixelShares_It) {
    auto sprite = Image(3, 1, {0xFF000000, 0x00123456, 0x00000000});
    ASSERT_NE(sprite->GetSurface(), nullptr);
    EXPECT_EQ(sprite->surface->colorKey, 0x00123456u);
    EXPECT_EQ(Colour(*sprite, 2), 0x563412u);  // every hole is written in the key colour
}

TEST_F(SurfaceTest, PartialAlphaSpritesNeverGetASurface) {
    auto sprite = Image(2, 1, {0xFF0000FF, 0x800000FF});
    // A pixel with alpha 0x80 cannot be shown by a colour key, so GenerateDDSurface reports false
    // and no surface is made.
    EXPECT_FALSE(sprite->GenerateDDSurface());
    EXPECT_EQ(sprite->GetSurface(), nullptr);
    // ... and are still drawn, through the run-length blend.
    auto dest = Destination(2, 1, 0xFF000000);
    // Red 255 at alpha 255 becomes 255 * 255 >> 8 = 254, then 254 * 255 >> 8 = 253 = 0xFD. At
    // alpha 0x80 it becomes 127, then 126 = 0x7E. The black under it adds nothing.
    dest->Blt(sprite.get(), 0, 0, TRect<int>(0, 0, 2, 1), Color::White, DRAWMODE_NORMAL);
    EXPECT_EQ(Colour(*dest, 0), 0xFD0000u);  // opaque pixels lose a little to premultiplying
    EXPECT_EQ(Colour(*dest, 1), 0x7E0000u);
}

// An opaque image keeps one copy of its pixels, in its surface, and gives the same pixels
// and the same drawing back; images with holes or soft edges keep their own pixels.
TEST_F(SurfaceTest, OnlyOpaqueImagesKeepTheirPixelsInTheSurfaceAlone) {
    const std::vector<uint32_t> opaquePixels = {0xFF000000, 0xFF0000FF, 0xFF123456, 0xFFFFFFFF};
    auto opaque = Image(2, 2, opaquePixels);
    // All four pixels are opaque, so a surface can be made; only then does KeepPixelsInSurfaceOnly
    // drop the memory copy.
    ASSERT_TRUE(opaque->GenerateDDSurface());
    opaque->KeepPixelsInSurfaceOnly();
    EXPECT_EQ(opaque->bits, nullptr);
    auto dest = Destination(2, 2, 0xFF808080);
    dest->Blt(opaque.get(), 0, 0, TRect<int>(0, 0, 2, 2), Color::White, DRAWMODE_NORMAL);
    // Index 2 holds 0xFF123456 and is copied straight across: 0x563412 once red and blue change
    // places.
    EXPECT_EQ(Colour(*dest, 2), 0x563412u);
    EXPECT_EQ(opaque->bits, nullptr);  // the copy came from the surface
    // With no memory copy, GetBits rebuilds the pixels from the surface. The round trip gives back
    // every input value, the 0xFF alpha included.
    const uint32_t* back = opaque->GetBits();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(std::vector<uint32_t>(back, back + 4), opaquePixels);

    struct Case {
        const char* name;
        std::vector<uint32_t> pixels;
    };
    // Both images have a pixel with alpha below 0xFF, so their memory copy must stay and come back
    // unchanged.
    for (const Case& c :
         {Case{"holes", {0x00123456, 0xFF0000FF}}, Case{"soft edge", {0x800000FF, 0xFF0000FF}}}) {
        auto image = Image(2, 1, c.pixels);
        // The result is not checked: the soft-edged image gets no surface, while the holed one
        // does.
        image->GenerateDDSurface();
        image->KeepPixelsInSurfaceOnly();
        ASSERT_NE(image->bits, nullptr) << c.name;
        EXPECT_EQ(std::vector<uint32_t>(image->GetBits(), image->GetBits() + 2), c.pixels)
            << c.name;
    }
}

TEST_F(SurfaceTest, FirstFillReadsBackTheBlackSurfaceThenDrawsOnTheSurface) {
    DDImage screen(&iface);
    screen.Create(4, 4);
    ASSERT_NE(screen.GetSurface(), nullptr);  // a new image without pixels: black surface
    EXPECT_TRUE(screen.hasTrans);

    // The first draw reads the black surface back into memory and draws there. The surface is then
    // dropped, so the image never holds two copies that differ.
    screen.FillRect(TRect<int>(0, 0, 2, 2), Color(255, 0, 0), DRAWMODE_NORMAL);
    ASSERT_NE(screen.bits, nullptr);  // drawn in memory over the read-back black
    EXPECT_EQ(screen.surface, nullptr);
    // Red in memory format, fully opaque. Index 15 lies outside the 2 x 2 fill and keeps the
    // read-back black.
    EXPECT_EQ(screen.bits[0], 0xFF0000FFu);
    EXPECT_EQ(screen.bits[15], 0xFF000000u);

    // This fill covers index 15. It ends with the image reporting no transparency and its pixels
    // held in a surface alone, where the white reads 254.
    screen.FillRect(TRect<int>(2, 2, 2, 2), Color::White, DRAWMODE_NORMAL);
    EXPECT_FALSE(screen.hasTrans);
    EXPECT_EQ(screen.bits, nullptr);  // the surface alone holds the pixels now
    ASSERT_NE(screen.surface, nullptr);
    EXPECT_EQ(Colour(screen, 15), 0xFEFEFEu);  // white fills as 254

    // GetBits reads the surface back once more. The red of the first fill, the untouched black at
    // index 3 (outside both squares) and the 254 white all come back, and the word after the 16th
    // pixel is MemoryImage::GUARD_WORD.
    uint32_t* pixels = screen.GetBits();
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(pixels[0], 0xFF0000FFu);
    EXPECT_EQ(pixels[3], 0xFF000000u);
    EXPECT_EQ(pixels[15], 0xFFFEFEFEu);
    EXPECT_EQ(pixels[16], MemoryImage::GUARD_WORD);
}

TEST_F(SurfaceTest, ChangingBitsDropsTheSurfaceAndDrawingOnTheSurfaceDropsTheBits) {
    auto image = Destination(2, 2, 0xFF102030);
    ASSERT_NE(image->GetSurface(), nullptr);
    // BitsChanged drops the surface. The FillRect after it still ends with the pixels in a surface
    // alone, and pixel 3, outside the fill, survives both moves.
    image->BitsChanged();
    EXPECT_EQ(image->surface, nullptr);
    image->FillRect(TRect<int>(0, 0, 1, 1), Color(1, 2, 3), DRAWMODE_NORMAL);
    EXPECT_EQ(image->bits, nullptr);
    EXPECT_EQ(image->GetBits()[3], 0xFF102030u);
}

TEST_F(SurfaceTest, SurfaceOnlyImagesAreNeverReadBack) {
    // With video-only drawing, the screen image is marked surfaceOnly and GetBits gives null
    // instead of reading the surface back. Turning it off clears the mark.
    iface.SetVideoOnlyDraw(true);
    DDImage* screen = iface.GetScreenImage();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->surfaceOnly);
    EXPECT_EQ(screen->GetBits(), nullptr);
    iface.SetVideoOnlyDraw(false);
    EXPECT_FALSE(iface.GetScreenImage()->surfaceOnly);
}

TEST_F(SurfaceTest, UnequalBltPrintsThreeLinesAndCopiesNothing) {
    // Surfaces come from Create and are freed by Release, so each unique_ptr carries Release as
    // its deleter.
    std::unique_ptr<LinuxSurface, void (*)(LinuxSurface*)> source(
        LinuxSurface::Create(10, 10, false), [](LinuxSurface* s) { s->Release(); });
    std::unique_ptr<LinuxSurface, void (*)(LinuxSurface*)> dest(
        LinuxSurface::Create(10, 11, false), [](LinuxSurface* s) { s->Release(); });
    source->Pixels()[0] = 0x123456;
    // RECT holds left, top, right, bottom. The destination rectangle is 11 rows tall and the
    // source 10, so the sizes differ.
    RECT to{0, 0, 10, 11}, from{0, 0, 10, 10};
    ::testing::internal::CaptureStderr();
    dest->Blt(&to, source.get(), &from, false);
    std::string output = ::testing::internal::GetCapturedStderr();
    // Nothing is copied: pixel 0 keeps its 0 rather than taking 0x123456.
    EXPECT_EQ(dest->Pixels()[0], 0u);
    EXPECT_NE(output.find("Blt destSurface=0x"), std::string::npos);
    EXPECT_NE(output.find("destRect=(0,0,10,11)"), std::string::npos);
    EXPECT_NE(output.find("sourceRect=(0,0,10,10)\n"), std::string::npos);
    EXPECT_NE(output.find("\n  source width=10 height=10 row=10\n"), std::string::npos);
    EXPECT_NE(output.find("\n  dest   width=10 height=11 row=10\n"), std::string::npos);
    // The whole report is three lines: the rectangles, then one line per surface with its width,
    // height and row length.
    EXPECT_EQ(std::count(output.begin(), output.end(), '\n'), 3);

    // Equal sizes copy; a rectangle reaching outside its surface copies nothing.
    RECT inside{0, 0, 10, 10}, outside{5, 5, 15, 15};
    dest->Blt(&inside, source.get(), &from, false);
    EXPECT_EQ(dest->Pixels()[0], 0x123456u);
    dest->Pixels()[0] = 0;
    // The rectangle 5..15 runs past the 10 x 10 destination; had it been copied, source pixel 0
    // would have landed at (5, 5).
    dest->Blt(&outside, source.get(), &from, false);
    EXPECT_EQ(dest->Pixels()[5 * 10 + 5], 0u);
}

TEST_F(SurfaceTest, KeyedCopySkipsTheKeyInsideAnyRectangleAndFollowsChangedPixels) {
    using Surface = std::unique_ptr<LinuxSurface, void (*)(LinuxSurface*)>;
    auto release = [](LinuxSurface* s) { s->Release(); };
    Surface source(LinuxSurface::Create(6, 2, false), release);
    Surface dest(LinuxSurface::Create(6, 2, false), release);
    source->SetColorKey(0x00000001);  // memory format: surface colour 0x010000
    const uint32_t row[6] = {0x010000, 0x11, 0x22, 0x010000, 0x33, 0x010000};
    for (int i = 0; i < 6; ++i) source->Pixels()[i] = source->Pixels()[6 + i] = row[i];
    for (int i = 0; i < 12; ++i) dest->Pixels()[i] = 0xEE;
    // Source columns 2, 3 and 4 hold 0x22, the key and 0x33. Destination columns 0 and 2 change,
    // and column 1 keeps 0xEE, in both rows.
    RECT part{2, 0, 5, 2}, to{0, 0, 3, 2};  // starts inside a span of visible pixels
    dest->Blt(&to, source.get(), &part, true);
    const uint32_t expected[6] = {0x22, 0xEE, 0x33, 0xEE, 0xEE, 0xEE};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(dest->Pixels()[i], expected[i]) << i;
        EXPECT_EQ(dest->Pixels()[6 + i], expected[i]) << i;
    }
    source->Pixels()[3] = 0x44;  // writing the source drops its spans
    dest->Blt(&to, source.get(), &part, true);
    // Only row 0 was changed, so the new 0x44 reaches destination column 1 in row 0. Row 1 still
    // holds the key there and is skipped.
    EXPECT_EQ(dest->Pixels()[1], 0x44u);
    EXPECT_EQ(dest->Pixels()[7], 0xEEu);

    // Within one surface the copy reads each row before overwriting it.
    RECT down{0, 1, 6, 2}, up{0, 0, 6, 1};
    // Row 0 now reads key, 0x11, 0x22, 0x44, 0x33, key. The keyed copy onto row 1 carries the 0x44
    // across and leaves row 1's key pixel at column 0 as it was.
    source->Blt(&down, source.get(), &up, true);
    EXPECT_EQ(source->Pixels()[6 + 3], 0x44u);
    EXPECT_EQ(source->Pixels()[6 + 0], 0x010000u);
}

// One pixel drawn over one destination pixel, each path with its exact arithmetic.
struct BlendCase {
    const char* name;
    uint32_t source;  // memory format 0xAABBGGRR
    uint32_t dest;    // memory format, opaque
    // The tint passed to the draw; Color::White is the case the one-pixel formulas treat as
    // untinted.
    Color color;
    // Raw draw-mode numbers. The case names treat 1 as additive and say 2 draws nothing;
    // ExpectedSurfacePixel compares this field with DRAWMODE_ADDITIVE.
    int drawMode;
    bool fill;          // FillRect with the colour instead of a blit
    uint32_t expected;  // surface format 0x00RRGGBB
};

// Reuses SurfaceTest's interface and helpers, with one BlendCase per run.
class SurfaceBlendTest : public SurfaceTest, public ::testing::WithParamInterface<BlendCase> {};

TEST_P(SurfaceBlendTest, ExactResult) {
    const BlendCase& c = GetParam();
    // A 1 x 1 opaque destination gets its surface before drawing, so the fill or blit goes to that
    // surface. The surface must still exist afterwards for the result to be read.
    auto dest = Destination(1, 1, c.dest);
    ASSERT_NE(dest->GetSurface(), nullptr);
    if (c.fill) {
        dest->FillRect(TRect<int>(0, 0, 1, 1), c.color, c.drawMode);
    } else {
        auto sprite = Image(1, 1, {c.source});
        dest->Blt(sprite.get(), 0, 0, TRect<int>(0, 0, 1, 1), c.color, c.drawMode);
    }
    ASSERT_NE(dest->surface, nullptr);
    EXPECT_EQ(Colour(*dest, 0), c.expected) << c.name;
}

// Translucent fill over red 200, green 100, blue 50 with red at alpha 128: the expected values fit
// half the destination plus half the colour, so red is (255 * 128 + 200 * 128) >> 8 = 227 = 0xE3,
// green 50 and blue 25. The additive fill saturates 300 at 255 and gives 50 + 10 = 60 = 0x3C. The
// soft pixel 0x80326496 premultiplies to 74, 49, 24; the destination keeps half, (32 * 128 + 127)
// >> 8 = 16 and so on, summing to 0x5A5148.
INSTANTIATE_TEST_SUITE_P(
    Paths, SurfaceBlendTest,
    ::testing::Values(
        BlendCase{"opaque fill, white gives 254", 0, 0xFF000000, Color::White, 0, true, 0xFEFEFE},
        BlendCase{"opaque fill", 0, 0xFF000000, Color(255, 128, 0), 0, true, 0xFE7F00},
        BlendCase{"translucent fill", 0, 0xFF3264C8, Color(255, 0, 0, 128), 0, true, 0xE33219},
        BlendCase{"additive fill saturates", 0, 0xFF3264C8, Color(100, 200, 10), 1, true, 0xFFFF3C},
        BlendCase{"surface copy", 0xFF112233, 0xFF000000, Color::White, 0, false, 0x332211},
        BlendCase{"soft pixel, white", 0x80326496, 0xFF604020, Color::White, 0, false, 0x5A5148},
        BlendCase{"opaque pixel, opaque colour", 0xFFFFFFFF, 0xFF000000, Color(128, 255, 0), 0,
                  false, 0x7EFC00},
        BlendCase{"opaque pixel, translucent colour", 0xFFFFFFFF, 0xFF646464,
                  Color(255, 255, 255, 128), 0, false, 0xB0B0B0},
        BlendCase{"additive, white", 0xFF0000C8, 0xFF000A64, Color::White, 1, false, 0xFF0A00},
        BlendCase{"additive, coloured", 0xFF0000C8, 0xFF000A64, Color(128, 128, 128), 1, false,
                  0xC70A00},
        BlendCase{"additive skips colourless pixels", 0xFF000000, 0xFF000A64, Color::White, 1,
                  false, 0x640A00},
        BlendCase{"draw mode 2 draws nothing", 0xFFFFFFFF, 0xFF000A64, Color::White, 2, false,
                  0x640A00}),
    [](const ::testing::TestParamInfo<BlendCase>& info) {
        // GoogleTest names may hold only letters, digits and underscores, and the case names have
        // spaces, so each case is named by its index.
        return "Case" + std::to_string(info.index);
    });

TEST_F(SurfaceTest, PlainCopyOfAMemoryImageSkipsItsHoles) {
    MemoryImage sprite(nullptr);
    // 0x00FFFFFF is a hole however white its colour bytes are. A MemoryImage, not a DDImage, still
    // has its holes skipped, and its opaque white is premultiplied to 253 = 0xFD.
    const uint32_t pixels[] = {0x00FFFFFF, 0xFFFFFFFF};
    sprite.SetBits(pixels, 2, 1);
    auto dest = Destination(2, 1, 0xFF000A64);
    dest->Blt(&sprite, 0, 0, TRect<int>(0, 0, 2, 1), Color::White, DRAWMODE_NORMAL);
    EXPECT_EQ(Colour(*dest, 0), 0x640A00u);
    EXPECT_EQ(Colour(*dest, 1), 0xFDFDFDu);
}

TEST_F(SurfaceTest, RunLengthBlendWalksRunsAcrossARow) {
    // transparent, transparent, opaque, soft, soft, opaque: every class of run in one row.
    auto sprite =
        Image(6, 1, {0x00FFFFFF, 0x00FFFFFF, 0xFF0000FF, 0x800000FF, 0x80FF0000, 0xFFFF0000});
    auto dest = Destination(6, 1, 0xFF000000);
    dest->Blt(sprite.get(), 0, 0, TRect<int>(0, 0, 6, 1), Color::White, DRAWMODE_NORMAL);
    // Soft red 0x800000FF and soft blue 0x80FF0000 both give 0x7E in their own channel. Red lands
    // in the top colour byte of the surface pixel and blue in the bottom one.
    const uint32_t expected[] = {0, 0, 0xFD0000, 0x7E0000, 0x00007E, 0x0000FD};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(Colour(*dest, i), expected[i]) << i;
    // A source rectangle that starts inside a run is cut to the rectangle.
    auto partial = Destination(2, 1, 0xFF000000);
    // Source x 1 and 2 are drawn: the second transparent pixel, then the opaque red, although the
    // transparent run begins at x 0.
    partial->Blt(sprite.get(), 0, 0, TRect<int>(1, 0, 2, 1), Color::White, DRAWMODE_NORMAL);
    EXPECT_EQ(Colour(*partial, 0), 0u);
    EXPECT_EQ(Colour(*partial, 1), 0xFD0000u);
}

// The surface's one-pixel formulas, 0x00RRGGBB destination, memory-format source.
uint32_t Byte(uint32_t pixel, int shift) {
    // Used on both memory-format and surface-format words; only the shift decides which channel is
    // read.
    return (pixel >> shift) & 0xFF;
}

// The display-format source pixel: each channel premultiplied by alpha and scaled into
// its 8-bit mask, alpha on top.
uint32_t Premultiplied(uint32_t memory) {
    const uint32_t a = memory >> 24;
    uint32_t out = a << 24;
    for (int shift = 0; shift < 24; shift += 8)
        out |= ((((Byte(memory, shift) * a) >> 8) * 255) >> 8) << (16 - shift);
    return out;
}

// The early returns give the destination word unchanged, top byte included. The white blend adds
// n, whose top byte is the source alpha; the other paths build out from zero, so their top byte is
// 0. The test compares all 32 bits.
uint32_t ExpectedSurfacePixel(uint32_t dest, uint32_t memory, const Color& color, int drawMode) {
    const uint32_t n = Premultiplied(memory), a = n >> 24;
    const uint32_t ca = uint32_t(color.alpha);
    const uint32_t tint[3] = {uint32_t(color.red), uint32_t(color.green), uint32_t(color.blue)};
    const bool white = color == Color::White;
    uint32_t out = 0;
    if (drawMode == DRAWMODE_ADDITIVE) {
        // A pixel with no colour adds nothing, whatever its alpha, so the destination is kept.
        if ((n & 0xFFFFFF) == 0)
            return dest;
        for (int c = 0, shift = 16; c < 3; ++c, shift -= 8) {
            const uint32_t added =
                white ? Byte(n, shift) : ((ca * tint[c] / 255) * Byte(n, shift)) >> 8;
            out |= std::min(Byte(dest, shift) + added, 255u) << shift;
        }
        return out;
    }
    // Fully transparent pixels leave the destination alone, even under a tint.
    if (a == 0)
        return dest;
    if (white && a == 255)
        return n;
    for (int c = 0, shift = 16; c < 3; ++c, shift -= 8) {
        if (white) {
            // Rounded: destination 32 at alpha 128 keeps (32 * 128 + 127) >> 8 = 16.
            out |= ((Byte(dest, shift) * (256 - a) + 127) >> 8) << shift;
        } else if (a == 255 && ca == 255) {
            // Tint 128 on premultiplied 253 gives (128 * 253 + 127) >> 8 = 126 = 0x7E.
            out |= ((tint[c] * Byte(n, shift) + 127) >> 8) << shift;
        } else {
            // The destination's remaining share: colour alpha 128 on an opaque pixel keeps 256 -
            // 128 = 128.
            const uint32_t keep = 256 - ca * a / 255;
            const uint32_t sum = (ca * tint[c] / 255) * Byte(n, shift) + Byte(dest, shift) * keep;
            out |= (((sum + 127) >> 8) & 0xFF) << shift;
        }
    }
    return white ? n + out : out;
}

// Draws part of the sprite at (2, 1) of the destination: through the image's Blt, or
// straight through one set of row kernels with the sprite's display data and run tables.
void DrawSprite(DDImage& dest, DDImage& sprite, const TRect<int>& part, const Color& color,
                int mode, const SurfaceSpriteKernels* kernels) {
    if (kernels == nullptr) {
        dest.Blt(&sprite, 2, 1, part, color, mode);
        return;
    }
    // Display-format data asked for with a 32-bit depth and red, green and blue masks matching the
    // interface's format.
    const uint32_t* native = sprite.GetNativeAlphaData(32, 0xFF0000, 0xFF00, 0xFF);
    // Additive drawing takes its own run table, built for the same format; normal drawing takes
    // the alpha runs.
    const uint8_t* runs = mode == DRAWMODE_ADDITIVE
                              ? sprite.GetRLAdditiveData(32, 0xFF0000, 0xFF00, 0xFF)
                              : sprite.GetRLAlphaData();
    // Index of the part's top-left pixel. The pixel data and the byte-wide run table are both
    // offset by it, so the runs hold one entry per sprite pixel.
    const size_t offset = size_t(part.y) * sprite.GetWidth() + part.x;
    const int stride = dest.GetWidth();
    // The destination starts one row down and two columns in, the same (2, 1) the Blt path uses.
    // The source stride is the full sprite width even when the part is narrower.
    const BlitRows rows{dest.surface->Pixels() + stride + 2,
                        stride,
                        native + offset,
                        sprite.GetWidth(),
                        part.width,
                        part.height};
    const SpriteTint tint(color.red, color.green, color.blue, color.alpha);
    const bool white = color == Color::White;
    // The same four-way choice the one-pixel formulas make: additive or blend, white or tinted.
    const SpriteRowsKernel kernel = mode == DRAWMODE_ADDITIVE
                                        ? (white ? kernels->addWhite : kernels->addTinted)
                                        : (white ? kernels->blendWhite : kernels->blendTinted);
    kernel(rows, runs + offset, tint);
}

// Sprites of runs of every class and length (transparent, opaque, soft; colourless or
// not), cut by source rectangles that start inside runs and leave every remainder of
// four and eight pixels, drawn white, tinted and translucent in both modes, through the
// image's Blt and through each set of row kernels this processor runs: every pixel, its
// unseen top byte included, is what the one-pixel formulas give.
TEST_F(SurfaceTest, SpriteBlitsMatchTheOnePixelFormulasOverRunsOfEveryKind) {
    // Fixed seed, so the sprite and every random background repeat on each run.
    std::mt19937 random(29);
    const int w = 97, h = 9;
    std::vector<uint32_t> sprite(size_t(w) * h);
    for (size_t i = 0; i < sprite.size();) {
        // Kind 0 makes transparent runs up to 40 pixels long, kind 1 opaque runs, and kinds 2 and
        // 3 runs of random alpha, which may itself be 0 or 255, up to 9 long.
        const uint32_t kind = random() % 4;
        const size_t length = 1 + random() % (kind == 0 ? 40 : 9);
        for (size_t k = 0; k < length && i < sprite.size(); ++k, ++i) {
            const uint32_t a = kind == 0 ? 0 : kind == 1 ? 255 : random() & 0xFF;
            // Some pixels carry no colour, so that the additive runs vary as well.
            sprite[i] = a << 24 | (random() % 5 == 0 ? 0 : random() & 0xFFFFFF);
        }
    }
    auto source = Image(w, h, sprite);
    // White, two opaque tints, translucent white and a translucent tint, covering every branch of
    // the one-pixel formulas.
    const Color colors[] = {Color::White, Color(255, 0, 255), Color(200, 90, 17),
                            Color(255, 255, 255, 100), Color(60, 255, 130, 201)};
    const TRect<int> parts[] = {{0, 0, w, h},   {3, 1, 61, 7},  {5, 2, 4, 3},
                                {17, 0, 2, 9},  {40, 4, 55, 5}, {9, 3, 13, 6},
                                {60, 0, 31, 9}, {70, 2, 6, 5},  {33, 1, 10, 8}};
    // If SurfaceSpritesWide() gives null, that pass draws through Blt again.
    const SurfaceSpriteKernels* ways[] = {nullptr, &SurfaceSpritesNarrow(), SurfaceSpritesWide()};
    for (const SurfaceSpriteKernels* kernels : ways)
        for (int mode : {DRAWMODE_NORMAL, DRAWMODE_ADDITIVE})
            for (const Color& color : colors)
                for (const TRect<int>& part : parts) {
                    // The margins keep the drawn part off the edges: two columns on the left, one
                    // row above and below, and at least two columns on the right, since no part is
                    // wider than 97.
                    auto dest = Destination(w + 4, h + 2, 0xFF000000);
                    ASSERT_NE(dest->GetSurface(), nullptr);
                    uint32_t* pixels = dest->surface->Pixels();
                    const size_t count = size_t(w + 4) * (h + 2);
                    // Random words, top byte included, so both the untouched pixels and the top
                    // byte the formulas give are checked.
                    for (size_t i = 0; i < count; ++i) pixels[i] = uint32_t(random());
                    const std::vector<uint32_t> before(pixels, pixels + count);
                    DrawSprite(*dest, *source, part, color, mode, kernels);
                    const uint32_t* after = dest->surface->Pixels();
                    for (int y = 0; y < h + 2; ++y)
                        for (int x = 0; x < w + 4; ++x) {
                            const size_t i = size_t(y) * (w + 4) + x;
                            // The sprite pixel drawn at (x, y); it has meaning only for pixels
                            // inside the part.
                            const int sx = x - 2 + part.x, sy = y - 1 + part.y;
                            const bool inside =
                                x >= 2 && x < 2 + part.width && y >= 1 && y < 1 + part.height;
                            const uint32_t expected =
                                inside ? ExpectedSurfacePixel(
                                             before[i], sprite[size_t(sy) * w + sx], color, mode)
                                       : before[i];
                            // ASSERT ends the test at the first wrong pixel instead of reporting
                            // thousands.
                            ASSERT_EQ(after[i], expected)
                                << (kernels == nullptr                ? "Blt"
                                    : kernels == SurfaceSpritesWide() ? "wide"
                                                                      : "narrow")
                                << " mode " << mode << " colour " << int(color.red) << ","
                                << int(color.green) << "," << int(color.blue) << ","
                                << int(color.alpha) << " part " << part.x << "," << part.y << " at "
                                << x << "," << y;
                        }
                }
}

TEST_F(SurfaceTest, LinesOnTheSurface) {
    auto dest = Destination(8, 8, 0xFF000000);
    // From x 2 to x 6 on row 5, both ends included: 5 pixels.
    dest->DrawLine(2, 5, 6, 5, Color::White, DRAWMODE_NORMAL);
    int lit = 0;
    for (int i = 0; i < 64; ++i) lit += Colour(*dest, i) != 0;
    EXPECT_EQ(lit, 5);
    dest->DrawLine(0, 0, 7, 7, Color(255, 0, 0), DRAWMODE_NORMAL);
    // Red 255 fills as 254 = 0xFE, as in the fills above, and every pixel of the diagonal is lit.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(Colour(*dest, i * 8 + i), 0xFE0000u) << i;

    // Pixel 0 is transparent, which is enough to keep the line off every pixel.
    auto holed = Image(2, 2, {0, 0xFF000000, 0xFF000000, 0xFF000000});
    holed->DrawLine(0, 0, 1, 1, Color::White, DRAWMODE_NORMAL);
    EXPECT_EQ(holed->GetBits()[3], 0xFF000000u);  // images with transparency get no lines
}

TEST_F(SurfaceTest, RegistryFollowsImagesAndInitRebuildsSurfaces) {
    auto image = Destination(2, 2, 0xFF0000FF);
    // The image joins the registry when constructed. A second Init rebuilds its surface from the
    // same pixels, and destruction removes it; raw is only compared, never dereferenced, after the
    // reset.
    EXPECT_EQ(iface.ddImages.count(image.get()), 1u);
    ASSERT_NE(image->GetSurface(), nullptr);
    EXPECT_EQ(iface.Init(nullptr, true), DDInterface::RESULT_OK);
    ASSERT_NE(image->surface, nullptr);
    EXPECT_EQ(Colour(*image, 0), 0xFF0000u);
    DDImage* raw = image.get();
    image.reset();
    EXPECT_EQ(iface.ddImages.count(raw), 0u);
}

}  // namespace
}  // namespace Vela
