// Image loading by name: path splitting, format order, case-insensitive lookup,
// alpha companions, and the PNG and JPEG readers on every variant and on bad files.
#include <gtest/gtest.h>

#include <png.h>
#include <zlib.h>

#include <cstdlib>
#include <memory>

#include "framework/app/VelaApp.h"
#include "graphics/DDImage.h"
#include "graphics/ImageLib.h"
#include "graphics/ImageLibFixtures.h"
#include "support/TempFolder.h"

namespace Vela {
namespace {

using ImagePtr = std::unique_ptr<ImageLib::Image>;
using namespace Fixtures;

// Wraps the raw pointer from GetImage so each test owns and frees the result; a null result
// becomes an empty pointer that compares equal to nullptr.
ImagePtr Load(const std::string& path) {
    return ImagePtr(ImageLib::GetImage(path));
}

// Pixels here keep red in bits 0-7, green in 8-15, blue in 16-23 and alpha in 24-31, so shift 0, 8
// and 16 pick red, green and blue.
int Channel(uint32_t pixel, int shift) {
    return int((pixel >> shift) & 0xFF);
}

// Pixels with distinct colours and alphas.
std::vector<uint32_t> Pattern(int w, int h) {
    std::vector<uint32_t> pixels;
    // Alpha falls by 7 per pixel while the colour channels rise, so pixel 1 is 0xC10B0503: alpha
    // 193, blue 11, green 5, red 3.
    for (int i = 0; i < w * h; ++i)
        pixels.push_back(uint32_t(200 - i * 7) << 24 | uint32_t(i * 11) << 16 |
                         uint32_t(i * 5) << 8 | uint32_t(i * 3));
    return pixels;
}

TEST(ImageLibNames, SplitsBaseAndExtension) {
    struct Case {
        const char* path;
        const char* base;
        const char* extension;
    };
    // A dot starts an extension only when it lies after the separator position used, so
    // "data.v2/ship" has none. The extension keeps its dot and its case, as ".PNG" shows.
    const Case cases[] = {
        {"images/ship", "images/ship", ""},     {"images/ship.PNG", "images/ship", ".PNG"},
        {"ship.gif", "ship", ".gif"},           {"data.v2/ship", "data.v2/ship", ""},
        {"dir\\ship.jpg", "dir\\ship", ".jpg"}, {"a.b/c\\d", "a.b/c\\d", ""},
        {"a/b.c\\d", "a/b", ".c\\d"},  // both separators: the smaller position counts
    };
    // Streaming c.path names the failing case, because all cases share one test.
    for (const Case& c : cases) {
        ImageLib::SplitPath split = ImageLib::SplitImagePath(c.path);
        EXPECT_EQ(split.base, c.base) << c.path;
        EXPECT_EQ(split.extension, c.extension) << c.path;
    }
}

// The underscore goes after the last separator, and the extension is kept unchanged.
TEST(ImageLibNames, AlphaCompanionGetsAnUnderscoreBeforeTheFileName) {
    EXPECT_EQ(ImageLib::AlphaCompanionPath("images/ship.png"), "images/_ship.png");
    EXPECT_EQ(ImageLib::AlphaCompanionPath("ship"), "_ship");
    EXPECT_EQ(ImageLib::AlphaCompanionPath("/tmp/a/glow"), "/tmp/a/_glow");
}

// 8000 x 8000 (64,000,000 pixels) is accepted and 8001 x 8000 (64,008,000) is not, so the limit
// lies between them. Zero and negative sides are refused.
TEST(ImageLibSize, BoundsTheArea) {
    EXPECT_TRUE(ImageLib::IsAcceptableSize(8000, 8000));
    EXPECT_FALSE(ImageLib::IsAcceptableSize(8001, 8000));
    EXPECT_FALSE(ImageLib::IsAcceptableSize(0, 10));
    EXPECT_FALSE(ImageLib::IsAcceptableSize(10, -1));
    EXPECT_FALSE(ImageLib::IsAcceptableSize(65535, 65535));
}

class ImageLibFiles : public ::testing::Test {
protected:
    ScratchDir scratch{"saltreach-img-"};
    // Members are initialised in declaration order, so dir must stay declared after scratch or it
    // would copy an unset path.
    std::string dir = scratch.path;

    // An empty dir would make every dir + name below a path relative to the working directory.
    void SetUp() override { ASSERT_FALSE(dir.empty()); }

    // Names are appended to dir with no separator added. The companion tests therefore rely on dir
    // ending in one, since the underscore goes after the last separator.
    void Write(const std::string& name, const std::vector<uint8_t>& bytes) {
        WriteFile(dir + name, bytes);
    }
    // An 8-bit RGBA non-interlaced PNG stores the value losslessly, so the loaded pixel can be
    // compared exactly.
    std::vector<uint8_t> SolidPng(uint32_t rgba, int w = 2, int h = 2) {
        return MakePng(w, h, std::vector<uint32_t>(size_t(w * h), rgba), PNG_COLOR_TYPE_RGB_ALPHA,
                       8, false);
    }
    // Two identical palette entries and every index 0, written with minimum code size 2.
    std::vector<uint8_t> SolidGif(uint32_t rgb, int w = 2, int h = 2) {
        GifOptions options;
        options.width = w;
        options.height = h;
        options.palette = {rgb, rgb};
        return MakeLiteralGif(options, std::vector<int>(size_t(w * h), 0), 2);
    }
    // The default 8 x 8 is a single JPEG block. Samples go in R, G, B order for each pixel.
    std::vector<uint8_t> SolidJpeg(uint8_t r, uint8_t g, uint8_t b, int w = 8, int h = 8) {
        std::vector<uint8_t> samples;
        for (int i = 0; i < w * h; ++i) samples.insert(samples.end(), {r, g, b});
        return MakeJpeg(w, h, 3, samples);
    }
};

TEST_F(ImageLibFiles, FindsFilesWhateverTheirCase) {
    Write("Ship.PNG", SolidPng(0xFF0000FF));
    // "Ship.PNG" is found from the lower-case name with no extension, and below from "SHIP.png",
    // so both the name and the extension are matched ignoring case.
    ImagePtr image = Load(dir + "ship");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->GetBits()[0], 0xFF0000FFu);
    EXPECT_NE(Load(dir + "SHIP.png"), nullptr);
}

TEST_F(ImageLibFiles, TriesJpegThenPngThenGif) {
    Write("a.jpg", SolidJpeg(0, 0, 255));
    Write("a.png", SolidPng(0xFF00FF00));
    Write("a.gif", SolidGif(0x0000FF));
    Write("b.png", SolidPng(0xFF00FF00));
    Write("b.gif", SolidGif(0x0000FF));
    // "a" has all three formats and the JPEG wins. "b" has no JPEG and its PNG wins over its GIF.
    ImagePtr a = Load(dir + "a");
    ASSERT_NE(a, nullptr);
    // JPEG is lossy, so only a lower bound is checked on blue, which sits in bits 16-23.
    EXPECT_GT(Channel(a->GetBits()[0], 16), 240);  // the blue JPEG
    ImagePtr b = Load(dir + "b");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->GetBits()[0], 0xFF00FF00u);  // the PNG before the GIF
}

TEST_F(ImageLibFiles, AnExtensionRestrictsTheFormat) {
    Write("a.jpg", SolidJpeg(0, 0, 255));
    Write("a.png", SolidPng(0xFF00FF00));
    // The explicit ".PNG" skips the a.jpg that would win without an extension. "a.gif" does not
    // fall back to the other formats.
    ImagePtr png = Load(dir + "a.PNG");
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(png->GetBits()[0], 0xFF00FF00u);
    EXPECT_EQ(Load(dir + "a.gif"), nullptr);
}

TEST_F(ImageLibFiles, OtherExtensionsLoadNothingNotEvenTheirCompanion) {
    // The .bmp files hold PNG bytes, so a null result shows the extension alone decides that
    // nothing loads.
    Write("ship.bmp", SolidPng(0xFF00FF00));
    Write("_ship.bmp", SolidPng(0xFF00FF00));
    EXPECT_EQ(Load(dir + "ship.bmp"), nullptr);
}

TEST_F(ImageLibFiles, CompanionOfEqualSizeSuppliesAlphaFromItsRed) {
    Write("ship.png", SolidPng(0xFF102030));
    // In the GIF palette layout 0x00BBGGRR, 0x000080 is red 128. That value becomes the alpha
    // 0x80, while the colour 0x102030 comes from the main image.
    Write("_ship.gif", SolidGif(0x000080));  // red 128
    ImagePtr image = Load(dir + "ship");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->GetBits()[0], 0x80102030u);
    // The companion alone, asked for by name, is not merged with anything.
    ImagePtr companion = Load(dir + "_ship");
    ASSERT_NE(companion, nullptr);
    // Without a merge, the GIF pixel loads opaque with its own colour.
    EXPECT_EQ(companion->GetBits()[0], 0xFF000080u);
}

TEST_F(ImageLibFiles, CompanionOfAnotherSizeIsIgnored) {
    Write("ship.png", SolidPng(0xFF102030));
    // A 3 x 2 companion against a 2 x 2 image differs in width, so the alpha stays 0xFF.
    Write("_ship.gif", SolidGif(0x000080, 3, 2));
    ImagePtr image = Load(dir + "ship");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->GetWidth(), 2);
    EXPECT_EQ(image->GetBits()[0], 0xFF102030u);
}

TEST_F(ImageLibFiles, CompanionAloneGivesWhiteShapedByItsRed) {
    // No "glow" file exists, only its companion. Its reds 0x40 and 0xC0 become the alphas of white
    // pixels.
    Write("_glow.png", MakePng(2, 1, {0xFF000040, 0xFF0000C0}, PNG_COLOR_TYPE_RGB, 8, false));
    ImagePtr image = Load(dir + "glow");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->GetBits()[0], 0x40FFFFFFu);
    EXPECT_EQ(image->GetBits()[1], 0xC0FFFFFFu);
}

TEST_F(ImageLibFiles, MissingFilesGiveNull) {
    EXPECT_EQ(Load(dir + "nothing"), nullptr);
    EXPECT_EQ(Load(dir + "nothing.png"), nullptr);
}

// Every PNG variant comes out as the same 8-bit RGBA pixels.
TEST_F(ImageLibFiles, PngVariantsDecodeToRgba) {
    const int w = 5, h = 7;  // odd sizes exercise every interlace pass
    std::vector<uint32_t> pixels = Pattern(w, h);
    struct Case {
        const char* name;
        int colorType;
        int bitDepth;
        bool interlaced;
    };
    // The 16-bit fixtures store each byte v as v * 257 (for example 200 becomes 0xC8C8), so taking
    // the high byte must give v back exactly. This is why every variant is compared without
    // tolerance.
    const Case cases[] = {
        {"rgba8", PNG_COLOR_TYPE_RGB_ALPHA, 8, false},
        {"rgba16", PNG_COLOR_TYPE_RGB_ALPHA, 16, false},
        {"rgb8", PNG_COLOR_TYPE_RGB, 8, false},
        {"rgb16i", PNG_COLOR_TYPE_RGB, 16, true},
        {"rgba8i", PNG_COLOR_TYPE_RGB_ALPHA, 8, true},
        {"grey8", PNG_COLOR_TYPE_GRAY, 8, false},
        {"grey16", PNG_COLOR_TYPE_GRAY, 16, false},
        {"greyalpha8i", PNG_COLOR_TYPE_GRAY_ALPHA, 8, true},
    };
    for (const Case& c : cases) {
        Write(std::string(c.name) + ".png",
              MakePng(w, h, pixels, c.colorType, c.bitDepth, c.interlaced));
        ImagePtr image = Load(dir + c.name);
        ASSERT_NE(image, nullptr) << c.name;
        ASSERT_EQ(image->GetWidth(), w);
        ASSERT_EQ(image->GetHeight(), h);
        // PNG_COLOR_MASK_ALPHA is set in the RGB_ALPHA and GRAY_ALPHA types only. Grey fixtures
        // store just red, so red is expected in all three channels.
        bool grey = c.colorType == PNG_COLOR_TYPE_GRAY || c.colorType == PNG_COLOR_TYPE_GRAY_ALPHA;
        bool alpha = c.colorType & PNG_COLOR_MASK_ALPHA;
        for (int i = 0; i < w * h; ++i) {
            uint32_t p = pixels[i];
            uint32_t r = p & 0xFF;
            // For pixel 1 (0xC10B0503), rgb8 expects 0xFF0B0503 and greyalpha8i expects
            // 0xC1030303.
            uint32_t expected = grey ? (r | r << 8 | r << 16) : (p & 0xFFFFFF);
            expected |= alpha ? (p & 0xFF000000u) : 0xFF000000u;
            ASSERT_EQ(image->GetBits()[i], expected) << c.name << " pixel " << i;
        }
    }
}

TEST_F(ImageLibFiles, PalettePngWithTransparencyGetsAlpha) {
    Write("pal.png", MakePalettePng(2, 1, {0, 1}));
    ImagePtr image = Load(dir + "pal");
    ASSERT_NE(image, nullptr);
    // Entry 0 is opaque red. Entry 1 is green, with its tRNS alpha giving 0x80.
    EXPECT_EQ(image->GetBits()[0], 0xFF0000FFu);
    EXPECT_EQ(image->GetBits()[1], 0x8000FF00u);
}

// Takes a copy and keeps at most keep bytes; a keep larger than the size leaves the copy whole.
std::vector<uint8_t> Truncated(std::vector<uint8_t> bytes, size_t keep) {
    bytes.resize(std::min(keep, bytes.size()));
    return bytes;
}

// A PNG whose header claims 20000 x 20000 pixels, followed by nothing useful.
std::vector<uint8_t> HugePngHeader() {
    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // Width and height are big-endian 0x4E20 (20000), followed by bit depth 8, colour type 6
    // (RGBA) and three zero method bytes.
    std::vector<uint8_t> chunk = {'I', 'H',  'D',  'R', 0, 0, 0x4E, 0x20, 0,
                                  0,   0x4E, 0x20, 8,   6, 0, 0,    0};
    // The 13-byte data length comes before the chunk type. The CRC covers the type and data and is
    // written big-endian after them, so the header is well formed and no IDAT follows.
    out.insert(out.end(), {0, 0, 0, 13});
    out.insert(out.end(), chunk.begin(), chunk.end());
    uLong crc = crc32(0, chunk.data(), uInt(chunk.size()));
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(uint8_t(crc >> shift));
    return out;
}

TEST_F(ImageLibFiles, DamagedPngsGiveNull) {
    std::vector<uint8_t> valid = MakePng(4, 4, Pattern(4, 4), PNG_COLOR_TYPE_RGB_ALPHA, 8, false);
    // Half the file cuts into the image data. Twenty bytes keep the signature, the IHDR length and
    // type, and only the width.
    Write("truncated.png", Truncated(valid, valid.size() / 2));
    Write("header.png", Truncated(valid, 20));
    Write("garbage.png", {'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'});
    Write("empty.png", {});
    Write("huge.png", HugePngHeader());
    for (const char* name : {"truncated", "header", "garbage", "empty", "huge"})
        EXPECT_EQ(Load(dir + name), nullptr) << name;
}

TEST_F(ImageLibFiles, JpegColourGreyAndCmykBecomeOpaqueRgb) {
    struct Case {
        const char* name;
        int components;
        std::vector<uint8_t> sample;  // one pixel's samples, repeated
        int r, g, b;
    };
    const Case cases[] = {
        {"rgb", 3, {200, 100, 50}, 200, 100, 50},
        {"grey", 1, {90}, 90, 90, 90},
        // Adobe CMYK stores 255 − ink: no cyan, full magenta, no yellow, no black.
        {"cmyk", 4, {255, 0, 255, 255}, 255, 0, 255},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> samples;
        // 64 copies fill the 8 x 8 block.
        for (int i = 0; i < 64; ++i)
            samples.insert(samples.end(), c.sample.begin(), c.sample.end());
        Write(std::string(c.name) + ".jpg", MakeJpeg(8, 8, c.components, samples));
        ImagePtr image = Load(dir + c.name);
        ASSERT_NE(image, nullptr) << c.name;
        // Pixel 27 is (3, 3), away from the block edges. The tolerance of 4 allows for lossy
        // coding.
        uint32_t p = image->GetBits()[27];
        EXPECT_EQ(p >> 24, 0xFFu) << c.name;
        EXPECT_NEAR(Channel(p, 0), c.r, 4) << c.name;
        EXPECT_NEAR(Channel(p, 8), c.g, 4) << c.name;
        EXPECT_NEAR(Channel(p, 16), c.b, 4) << c.name;
    }
}

TEST_F(ImageLibFiles, DamagedJpegsGiveNull) {
    std::vector<uint8_t> valid = SolidJpeg(10, 20, 30, 16, 16);
    // Dropping the last 40 bytes loses the end of the coded data and the closing marker. "garbage"
    // starts with the JPEG start marker 0xFF 0xD8, so the decode begins and then fails.
    Write("truncated.jpg", Truncated(valid, valid.size() - 40));
    Write("header.jpg", Truncated(valid, 30));
    Write("garbage.jpg", {0xFF, 0xD8, 'x', 'y', 'z'});
    Write("empty.jpg", {});
    for (const char* name : {"truncated", "header", "garbage", "empty"})
        EXPECT_EQ(Load(dir + name), nullptr) << name;
}

TEST_F(ImageLibFiles, ApplicationWrapsTheLoadedPixelsWithTheirPath) {
    Write("ship.png", SolidPng(0xFF102030, 3, 2));
    VelaApp app;
    // The app's image carries the requested path, with no extension, as its name.
    std::unique_ptr<DDImage> image(app.GetImage(dir + "ship"));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->GetWidth(), 3);
    EXPECT_EQ(image->GetHeight(), 2);
    // Index 5 is the last pixel of the 3 x 2 image.
    EXPECT_EQ(image->GetBits()[5], 0xFF102030u);
    EXPECT_EQ(image->name, dir + "ship");
    EXPECT_EQ(app.GetImage(dir + "absent"), nullptr);
}

}  // namespace
}  // namespace Vela
