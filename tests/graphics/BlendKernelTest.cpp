// The table-driven and SIMD row kernels against the blend formulas written out with
// their divisions: exhaustive over every channel and alpha combination that matters.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "graphics/Color.h"
#include "graphics/MemoryImage.h"
#include "graphics/PixelRows.h"

namespace Vela {
namespace {

// Channel 0 is the low byte and 3 the alpha byte; the blend formulas use channels 0 to 2.
uint32_t Channel(uint32_t pixel, int c) {
    return (pixel >> (8 * c)) & 0xFF;
}

// The blend as written, at weight a: na, then w, then each colour channel from the
// destination's share and sourceTerm(channel, w); a = 0 changes nothing.
template <typename SourceTerm>
uint32_t ReferenceMix(uint32_t dest, uint32_t a, SourceTerm sourceTerm) {
    // With a and da both 0, na would be 0 and the division for w would divide by zero, so a weight
    // of 0 returns dest as it is, alpha included.
    if (a == 0)
        return dest;
    const uint32_t da = dest >> 24;
    // na is the new alpha: da plus a's share of what da leaves. For da=128 and a=128: 127*128/255
    // = 63, so na = 191.
    const uint32_t na = da + ((255 - da) * a) / 255;
    // w is the source's share of na out of 256. Continuing the example, 128*255/191 = 170. When da
    // = 0, na = a and w = 255.
    const uint32_t w = (a * 255) / na;
    uint32_t out = na << 24;
    for (int c = 0; c < 3; ++c)
        out |= ((((Channel(dest, c) * (256 - w)) >> 8) + sourceTerm(c, w)) & 0xFF) << (8 * c);
    return out;
}

uint32_t ReferenceBlend(uint32_t dest, uint32_t src, uint32_t a) {
    return ReferenceMix(dest, a, [&](int c, uint32_t w) { return (Channel(src, c) * w) >> 8; });
}

// Each entry of m is a colour channel scaled by the colour's alpha. The weight is the source alpha
// times that alpha over 255. The source term divides by 256 twice, once for w and once for m,
// hence >> 16.
uint32_t ReferenceColoredBlend(uint32_t dest, uint32_t src, const Color& color) {
    const uint32_t ca = static_cast<uint32_t>(color.alpha);
    const uint32_t m[3] = {color.red * ca / 255, color.green * ca / 255, color.blue * ca / 255};
    return ReferenceMix(dest, ((src >> 24) * ca) / 255,
                        [&](int c, uint32_t w) { return (Channel(src, c) * w * m[c]) >> 16; });
}

// The destination's alpha is kept. For white the source channel is added whole, because
// (sc*255)>>8 would lose one for any sc above 0. Each sum is clamped at 255.
uint32_t ReferenceAdd(uint32_t dest, uint32_t src, const Color& color, bool white) {
    const uint32_t ca = static_cast<uint32_t>(color.alpha);
    const uint32_t m[3] = {color.red * ca / 255, color.green * ca / 255, color.blue * ca / 255};
    uint32_t out = dest & 0xFF000000;
    for (int c = 0; c < 3; ++c) {
        const uint32_t added = white ? Channel(src, c) : (Channel(src, c) * m[c]) >> 8;
        out |= std::min<uint32_t>(Channel(dest, c) + added, 255) << (8 * c);
    }
    return out;
}

TEST(BlendKernelTest, DivideBy255IsExactBelow65535) {
    // x runs to 65534; the claim is only made below 65535.
    for (uint32_t x = 0; x < 65535; ++x) ASSERT_EQ(DivideBy255(x), x / 255) << x;
}

// An entry is indexed by da<<8|a and holds na<<8|w; for da=0 and a=255 that is 255<<8|255. a
// starts at 1 because a = 0 with da = 0 would divide by zero.
TEST(BlendKernelTest, BlendTableHoldsNaAndW) {
    for (uint32_t da = 0; da < 256; ++da)
        for (uint32_t a = 1; a < 256; ++a) {
            const uint32_t na = da + ((255 - da) * a) / 255;
            ASSERT_EQ(gBlendTable[da << 8 | a], na << 8 | (a * 255) / na);
        }
}

// Every (source alpha, destination channel, source channel) triple, over a transparent,
// a half-transparent and an opaque destination (the opaque one takes the SIMD path).
TEST(BlendKernelTest, BlendRowMatchesTheFormulaForEveryChannelTriple) {
    // Index i holds the destination channel in its high byte and the source channel in its low
    // byte, so 65536 pixels cover every pair. The xor and 255-minus forms give the other two
    // channels other values.
    std::vector<uint32_t> dest(65536), src(65536), expected(65536);
    // A transparent, a half-transparent and an opaque destination.
    for (uint32_t da : {0u, 128u, 255u}) {
        for (uint32_t a = 0; a < 256; ++a) {
            for (uint32_t i = 0; i < 65536; ++i) {
                const uint32_t dc = i >> 8, sc = i & 0xFF;
                dest[i] = da << 24 | (dc ^ 0x5A) << 16 | (255 - dc) << 8 | dc;
                src[i] = a << 24 | (sc ^ 0xA5) << 16 | (255 - sc) << 8 | sc;
                expected[i] = ReferenceBlend(dest[i], src[i], a);
            }
            // BlendRow writes over dest, so dest is rebuilt for every alpha before the next pass.
            BlendRow(dest.data(), src.data(), 65536);
            ASSERT_EQ(dest, expected) << "da " << da << " a " << a;
        }
    }
}

// Every (destination alpha, source alpha) pair, with random colours and alphas mixed
// within each group of four pixels.
TEST(BlendKernelTest, BlendRowMatchesTheFormulaForEveryAlphaPair) {
    // A fixed seed makes each run draw the same pixels.
    std::mt19937 random(7);
    std::vector<uint32_t> dest(65536 * 4), src(65536 * 4), expected(65536 * 4);
    for (size_t i = 0; i < dest.size(); ++i) {
        // pair holds the destination alpha in its high byte and the source alpha in its low byte,
        // and the vector holds four rounds of all 65536 pairs.
        const uint32_t pair = static_cast<uint32_t>(i % 65536);
        const bool opaqueRun = (i / 64) % 2 == 0;  // runs of opaque destinations use SIMD
        // In the even 64-pixel runs the destination alpha is forced to 255; elsewhere it comes
        // from pair.
        dest[i] = (opaqueRun ? 0xFFu : pair >> 8) << 24 | (random() & 0xFFFFFF);
        src[i] = (pair & 0xFF) << 24 | (random() & 0xFFFFFF);
        expected[i] = ReferenceBlend(dest[i], src[i], src[i] >> 24);
    }
    BlendRow(dest.data(), src.data(), static_cast<int>(dest.size()));
    EXPECT_EQ(dest, expected);
}

// Whole blits walk the source's run-length table: runs of every class and length, cut
// anywhere by the source rectangle, still give the formula's result for every pixel.
TEST(BlendKernelTest, NormalBltByRunsMatchesTheFormula) {
    // Kind 0 gives opaque runs of up to 300 pixels, kind 1 transparent runs and kind 2 runs of
    // random alpha, the last two of up to 12 pixels. Runs go on across row ends, since a row is
    // 301 wide.
    std::mt19937 random(13);
    const int w = 301, h = 40;
    std::vector<uint32_t> src(w * h), dest(w * h);
    for (int i = 0; i < w * h;) {
        const uint32_t kind = random() % 3;
        const int length = 1 + static_cast<int>(random() % (kind == 0 ? 300 : 12));
        for (int k = 0; k < length && i < w * h; ++k, ++i) {
            const uint32_t a = kind == 0 ? 255 : (kind == 1 ? 0 : random() & 0xFF);
            src[i] = a << 24 | (random() & 0xFFFFFF);
            // Every seventh destination pixel is given a random alpha; the rest are opaque.
            dest[i] = (i % 7 == 0 ? random() & 0xFF : 255) << 24 | (random() & 0xFFFFFF);
        }
    }
    MemoryImage source(nullptr), target(nullptr);
    source.SetBits(src.data(), w, h);
    target.SetBits(dest.data(), w, h);
    // The source part starts at (3,1) and is 290x37. Drawn at (5,2), it covers destination columns
    // 5 to 294 and rows 2 to 38.
    const TRect<int> part(3, 1, 290, 37);
    target.NormalBlt(&source, 5, 2, part, Color::White);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // This maps a destination pixel back to its source pixel: x = 5 gives sx = 3.
            const int sx = x - 5 + part.x, sy = y - 2 + part.y;
            const bool inside = x >= 5 && x < 5 + part.width && y >= 2 && y < 2 + part.height;
            const uint32_t before = dest[y * w + x];
            const uint32_t expected =
                inside ? ReferenceBlend(before, src[sy * w + sx], src[sy * w + sx] >> 24) : before;
            ASSERT_EQ(target.GetBits()[y * w + x], expected) << x << "," << y;
        }
}

// A wholly opaque source takes a path of its own; a forced image mode never does.
TEST(BlendKernelTest, OpaqueSourceBlitMatchesTheFormula) {
    std::mt19937 random(17);
    const int w = 37, h = 5;
    std::vector<uint32_t> src(w * h), dest(w * h);
    for (int i = 0; i < w * h; ++i) {
        // Every source pixel is opaque. Destination pixels are fully random, alpha included.
        src[i] = 0xFF000000u | (random() & 0xFFFFFF);
        dest[i] = static_cast<uint32_t>(random());
    }
    for (bool forced : {false, true}) {
        MemoryImage source(nullptr), target(nullptr);
        source.SetBits(src.data(), w, h);
        target.SetBits(dest.data(), w, h);
        // The expected value is worked out from the pixel as it now is, so the blit must blend
        // pixel 3 by its real alpha of 0 whatever mode was set.
        if (forced) {
            source.GetBits()[3] = 0x00123456;  // transparent, though the mode says otherwise
            // Pixels written through GetBits are followed by BitsChanged so that the image takes
            // note of them.
            source.BitsChanged();
            source.SetImageMode(false, false);
        }
        target.NormalBlt(&source, 0, 0, TRect<int>(0, 0, w, h), Color::White);
        for (int i = 0; i < w * h; ++i) {
            const uint32_t s = source.GetBits()[i];
            ASSERT_EQ(target.GetBits()[i], ReferenceBlend(dest[i], s, s >> 24))
                << i << (forced ? " forced" : "");
        }
    }
}

TEST(BlendKernelTest, ColoredBlendMatchesTheFormula) {
    std::mt19937 random(11);
    const int count = 65536 * 2;
    for (int trial = 0; trial < 24; ++trial) {
        // Trial 0 uses an opaque colour; the others use random alpha.
        const Color color(random() & 0xFF, random() & 0xFF, random() & 0xFF,
                          trial == 0 ? 255 : random() & 0xFF);
        const ColorModulation m(color.red, color.green, color.blue, color.alpha);
        std::vector<uint32_t> dest(count), src(count), expected(count);
        for (int i = 0; i < count; ++i) {
            // Even 32-pixel runs have opaque destinations; the rest take their alpha from bits 8
            // to 15 of i.
            const uint32_t da = (i / 32) % 2 == 0 ? 255 : (i >> 8) & 0xFF;
            dest[i] = da << 24 | (random() & 0xFFFFFF);
            // The source alpha steps through 0 to 255 with i.
            src[i] = static_cast<uint32_t>(i & 0xFF) << 24 | (random() & 0xFFFFFF);
            expected[i] = ReferenceColoredBlend(dest[i], src[i], color);
        }
        BlendRowColored(dest.data(), src.data(), count, m);
        ASSERT_EQ(dest, expected) << "colour " << color.ToInt();
    }
}

TEST(BlendKernelTest, FillsMatchTheFormula) {
    std::mt19937 random(3);
    std::vector<uint32_t> dest(1027), expected(1027);
    // a runs from 1 to 254; 0 and 255 are left out.
    for (uint32_t a = 1; a < 255; ++a) {
        const uint32_t color = random() & 0xFFFFFF;
        for (size_t i = 0; i < dest.size(); ++i) {
            dest[i] = ((i / 40) % 2 == 0 ? 0xFFu : random() & 0xFF) << 24 | (random() & 0xFFFFFF);
            // The fill colour acts as a source pixel at weight a. ReferenceBlend reads only its
            // colour channels, so its zero alpha byte plays no part.
            expected[i] = ReferenceBlend(dest[i], color, a);
        }
        BlendFillRow(dest.data(), static_cast<int>(dest.size()), color, a);
        ASSERT_EQ(dest, expected) << "alpha " << a;
    }
    // The fill covers 1025 words starting at index 1 of 1027, so the first and last words must be
    // left as they were.
    FillRow(dest.data() + 1, 1025, 0x12345678);
    EXPECT_EQ(std::count(dest.begin(), dest.end(), 0x12345678u), 1025);
    EXPECT_NE(dest[0], 0x12345678u);
    EXPECT_NE(dest[1026], 0x12345678u);
}

TEST(BlendKernelTest, AddsMatchTheSaturatingFormula) {
    std::mt19937 random(5);
    std::vector<uint32_t> dest(65536), src(65536), expected(65536);
    for (int trial = 0; trial < 8; ++trial) {
        // Trial 0 is the white case and goes to AddRow; the other trials use random colours
        // through AddRowColored.
        const bool white = trial == 0;
        const Color color =
            white ? Color::White
                  : Color(random() & 0xFF, random() & 0xFF, random() & 0xFF, random() & 0xFF);
        for (uint32_t i = 0; i < 65536; ++i) {
            const uint32_t dc = i >> 8, sc = i & 0xFF;
            // The channels are built from i so that each destination and source channel pair
            // occurs, and the sum goes over 255 in many of them.
            dest[i] = (random() & 0xFF) << 24 | (255 - dc) << 16 | sc << 8 | dc;
            src[i] = (random() & 0xFF) << 24 | dc << 16 | (255 - sc) << 8 | sc;
            expected[i] = ReferenceAdd(dest[i], src[i], color, white);
        }
        if (white)
            AddRow(dest.data(), src.data(), 65536);
        else
            AddRowColored(dest.data(), src.data(), 65536,
                          ColorModulation(color.red, color.green, color.blue, color.alpha));
        ASSERT_EQ(dest, expected) << "trial " << trial;
    }
}

}  // namespace
}  // namespace Vela
