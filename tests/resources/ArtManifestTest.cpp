// Checks the committed pictures, bitmap fonts, animation file and splash pictures against
// resources/MANIFEST and against the layouts the game's drawing relies on; also that the
// art generators reproduce the committed files.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "base/FileSystem.h"
#include "fonts/FontData.h"
#include "fonts/FontLayer.h"
#include "game/board/Anim.h"
#include "game/board/AnimsFile.h"
#include "game/board/GameIds.h"
#include "graphics/ImageLib.h"
#include "graphics/MemoryImage.h"
#include "support/ReadFile.h"

namespace {

using Vela::ReadFile;

// The paths are joined as plain strings, so SALTREACH_TEST_DIR must end with a separator for "../"
// to reach the folder that holds resources/ and tools/.
const std::string kRoot = std::string(SALTREACH_TEST_DIR) + "../";
const std::string kResources = kRoot + "resources/";

// One manifest line, all seven tab-separated columns kept as text. Size and cell are parsed on
// demand by ParseSize, count by atoi, and a cell of "-" means the picture has no cell grid.
struct Entry {
    std::string kind, name, file, size, cell, count, reason;
};

// The -1 by -1 default marks a size that could not be parsed or read, so it never equals a real
// size listed in the manifest.
struct Size {
    int w = -1;
    int h = -1;
    bool operator==(const Size& o) const { return w == o.w && h == o.h; }
};

// For "640x480" this gives {640, 480}. If sscanf fills fewer than two fields, for example with
// "640" or an empty column, the whole result falls back to -1 by -1, not a half-filled size.
Size ParseSize(const std::string& text) {
    Size s;
    if (std::sscanf(text.c_str(), "%dx%d", &s.w, &s.h) != 2)
        return Size{};
    return s;
}

// Empty fields between two tabs are kept as empty strings, but a trailing tab adds no empty last
// field, so short lines are padded by the caller.
std::vector<std::string> SplitTabs(const std::string& line) {
    std::vector<std::string> out;
    std::stringstream in(line);
    std::string part;
    while (std::getline(in, part, '\t')) out.push_back(part);
    return out;
}

// The manifest is read once, on the first call, and cached in a function-local static. A missing
// file gives an empty list, which ListsEveryPictureTheGameLoads reports.
const std::vector<Entry>& Manifest() {
    static const std::vector<Entry> entries = [] {
        std::vector<Entry> out;
        std::ifstream in(kResources + "MANIFEST");
        std::string line;
        while (std::getline(in, line)) {
            // Blank lines and lines starting with '#' are comments in the manifest.
            if (line.empty() || line[0] == '#')
                continue;
            std::vector<std::string> c = SplitTabs(line);
            // Padding to seven columns lets the fields be indexed without a bounds check; missing
            // columns become empty strings and any extra columns are dropped.
            c.resize(7);
            out.push_back({c[0], c[1], c[2], c[3], c[4], c[5], c[6]});
        }
        return out;
    }();
    return entries;
}

// This is a linear search, and with duplicate kind and name pairs the first one wins. The pointer
// refers into the cached static vector, so it stays valid for the whole run.
const Entry* Find(const std::string& kind, const std::string& name) {
    for (const Entry& e : Manifest())
        if (e.kind == kind && e.name == name)
            return &e;
    return nullptr;
}

// A path counts as existing when it can be opened for reading.
bool Exists(const std::string& path) {
    return std::ifstream(path).good();
}

// Each char is cast to uint8_t before shifting, so bytes of 0x80 and above do not sign-extend. For
// example, the bytes 00 00 02 80 give 640.
uint32_t BigEndian32(const std::string& b, size_t at) {
    return uint32_t(uint8_t(b[at])) << 24 | uint32_t(uint8_t(b[at + 1])) << 16 |
           uint32_t(uint8_t(b[at + 2])) << 8 | uint32_t(uint8_t(b[at + 3]));
}

// Size from a PNG's IHDR; also reports whether the game's reader can take it
// (8 bits per sample, not interlaced).
Size PngSize(const std::string& bytes, bool* readable) {
    // A PNG needs 33 bytes for its IHDR: the 8-byte signature, 4 bytes of length, 4 of type, 13 of
    // data and 4 of CRC. In the data, width and height start at offsets 16 and 20, bit depth is at
    // 24 and the interlace method is at 28.
    static const std::string kSignature("\x89PNG\r\n\x1a\n", 8);
    *readable = false;
    if (bytes.size() < 33 || bytes.compare(0, 8, kSignature) != 0 ||
        bytes.compare(12, 4, "IHDR") != 0)
        return Size{};
    *readable = bytes[24] == 8 && bytes[28] == 0;
    // Width and height are stored as big-endian 32-bit values and cast to int here.
    return Size{int(BigEndian32(bytes, 16)), int(BigEndian32(bytes, 20))};
}

// Size from a JPEG's frame header; readable when baseline with three components.
Size JpegSize(const std::string& b, bool* readable) {
    *readable = false;
    // Every JPEG begins with the start-of-image marker FF D8.
    if (b.size() < 4 || uint8_t(b[0]) != 0xFF || uint8_t(b[1]) != 0xD8)
        return Size{};
    // The loop walks the marker segments that follow the start-of-image marker.
    size_t at = 2;
    // The bound keeps every byte up to at + 9, the frame's component count, inside the buffer.
    while (at + 9 < b.size()) {
        if (uint8_t(b[at]) != 0xFF)
            return Size{};
        // Each segment is FF, a marker byte, and then a big-endian length that counts itself but
        // not the marker. That is why the next segment starts at at + 2 + length.
        uint8_t marker = uint8_t(b[at + 1]);
        size_t length = size_t(uint8_t(b[at + 2])) << 8 | uint8_t(b[at + 3]);
        // The frame-header markers are C0 to CF, except C4, C8 and CC, which are other segment
        // types. A frame header holds the precision at +4, the height at +5, the width at +7 and
        // the component count at +9.
        bool frame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            *readable = b[at + 9] == 3;
            int h = uint8_t(b[at + 5]) << 8 | uint8_t(b[at + 6]);
            int w = uint8_t(b[at + 7]) << 8 | uint8_t(b[at + 8]);
            return Size{w, h};
        }
        at += 2 + length;
    }
    return Size{};
}

// Only a path ending in lowercase ".jpg" is read as a JPEG. Every other path is parsed as a PNG,
// and a non-PNG file there yields -1 by -1 and unreadable.
Size ImageFileSize(const std::string& path, bool* readable) {
    std::string bytes = ReadFile(path);
    if (path.size() > 4 && path.compare(path.size() - 4, 4, ".jpg") == 0)
        return JpegSize(bytes, readable);
    return PngSize(bytes, readable);
}

// Only these kinds are pictures checked for size and readability. Metrics, anims and sound lines
// are skipped.
bool IsPicture(const Entry& e) {
    return e.kind == "image" || e.kind == "font" || e.kind == "animimage" || e.kind == "splash";
}

// These are the seven bitmap fonts. Each needs a "metrics" manifest line, a strip under images/
// and a metric file data/<name>.txt.
const char* const kFontNames[] = {"font1", "font2",      "titlefont", "scorefont",
                                  "yesno", "mediumfont", "tutfont"};

// An image line is preferred over a font line of the same name. A name in neither gives -1 by -1,
// which fails every equality and lower-bound check below.
Size ListedSize(const std::string& name) {
    const Entry* e = Find("image", name);
    if (!e)
        e = Find("font", name);
    return e ? ParseSize(e->size) : Size{};
}

TEST(ArtManifest, ListsEveryPictureTheGameLoads) {
    ASSERT_FALSE(Manifest().empty()) << "no resources/MANIFEST";
    // Pinning the count makes any change in the length of IMAGE_NAMES fail here until the expected
    // number is updated.
    EXPECT_EQ(std::size(Vela::IMAGE_NAMES), 75u);
    for (const char* name : Vela::IMAGE_NAMES) {
        const Entry* e = Find("image", name);
        if (!e)
            e = Find("font", name);
        EXPECT_TRUE(e != nullptr) << name << " is not in the manifest";
    }
    for (const char* name : kFontNames) EXPECT_TRUE(Find("metrics", name) != nullptr) << name;
    EXPECT_TRUE(Find("anims", "anims") != nullptr);
    EXPECT_TRUE(Find("splash", "loader_pelwick") != nullptr);
    EXPECT_TRUE(Find("splash", "haldenlogo") != nullptr);
}

TEST(ArtManifest, EveryListedFileExists) {
    for (const Entry& e : Manifest())
        EXPECT_TRUE(Exists(kResources + e.file))
            << e.kind << " " << e.name << ": missing " << e.file;
}

// Besides the size, the declared cell count must fit the grid. For example, a 640 x 320 picture
// with 40 x 40 cells has 16 x 8 = 128 slots, and integer division drops partial cells.
TEST(ArtManifest, PicturesHaveTheListedSizeAndCellLayout) {
    for (const Entry& e : Manifest()) {
        if (!IsPicture(e))
            continue;
        SCOPED_TRACE(e.name);
        bool readable = false;
        Size actual = ImageFileSize(kResources + e.file, &readable);
        Size listed = ParseSize(e.size);
        EXPECT_TRUE(actual == listed)
            << e.file << " is " << actual.w << "x" << actual.h << ", listed " << e.size;
        EXPECT_TRUE(readable) << e.file << " is not in a form the image reader takes";
        if (e.cell == "-")
            continue;
        Size cell = ParseSize(e.cell);
        ASSERT_GT(cell.w, 0);
        ASSERT_GT(cell.h, 0);
        EXPECT_LE(cell.w, listed.w);
        EXPECT_LE(cell.h, listed.h);
        // Here count is parsed with atoi, so an empty count column reads as 0 and always fits.
        EXPECT_LE(std::atoi(e.count.c_str()), (listed.w / cell.w) * (listed.h / cell.h))
            << "cells do not fit";
    }
}

// This goes through the game's own image loader, unlike the header parsing above, so both readers
// must agree on each listed size.
TEST(ArtManifest, ProjectLoaderReadsEveryPictureAtItsSize) {
    for (const Entry& e : Manifest()) {
        if (!IsPicture(e))
            continue;
        std::unique_ptr<Vela::ImageLib::Image> image(Vela::ImageLib::GetImage(kResources + e.file));
        ASSERT_TRUE(image != nullptr) << e.file;
        Size listed = ParseSize(e.size);
        EXPECT_EQ(image->GetWidth(), listed.w) << e.file;
        EXPECT_EQ(image->GetHeight(), listed.h) << e.file;
        // For "images/foo.png", dir is "images/" and the companion is "images/_foo.png". With no
        // '/', rfind's npos + 1 wraps to 0 and dir stays empty.
        std::string dir = e.file.substr(0, e.file.rfind('/') + 1);
        std::string companion = kResources + dir + "_" + e.file.substr(dir.size());
        if (Exists(companion)) {
            bool readable = false;
            EXPECT_TRUE(ImageFileSize(companion, &readable) == listed)
                << "alpha companion of " << e.file;
        }
    }
}

// Sizes and layouts that follow from where and how the game draws each picture.
struct Layout {
    const char* name;
    int w, h;
};
// The expected width and height of each named picture, compared against the manifest through
// ListedSize.
const Layout kLayouts[] = {
    {"saltreachtitle", 640, 480}, {"backdrop", 640, 480},     {"introscreen", 467, 480},
    {"goodship", 640, 320},       {"pirate", 640, 320},       {"redpirate", 640, 320},
    {"bluepirate", 640, 320},     {"monster", 640, 320},      {"goodshipwhirl", 1240, 40},
    {"wakebright", 1024, 32},     {"whirl", 40, 640},         {"whirlappear", 40, 640},
    {"whirldisappear", 40, 640},  {"islands", 168, 84},       {"rubble", 480, 40},
    {"cannonblast", 300, 28},     {"enemyarrows", 42, 42},    {"buttonstrip", 131, 216},
    {"introwheels", 355, 115},    {"introbuttons", 182, 110}, {"greenbar", 322, 25},
    {"titleeyeglow", 18, 90},     {"smsparkle", 280, 20},     {"eyeglow", 220, 13},
    {"difflevel", 64, 39},        {"editbox", 96, 32},        {"bonuschest", 60, 30},
    {"dbuttonblack", 150, 38},    {"arrowvert", 31, 41},      {"arrowdiag", 32, 34},
    {"unchecked", 20, 20},        {"checked", 20, 20},
};

TEST(ArtManifest, SizesMatchHowTheGameDrawsThem) {
    // Names missing from the manifest compare as -1 by -1 and so fail here.
    for (const Layout& l : kLayouts) EXPECT_TRUE(ListedSize(l.name) == (Size{l.w, l.h})) << l.name;
    // Nine-part frames need equal cells of at least one pixel.
    for (const char* name :
         {"dialog", "dialogwood", "dbuttonblack", "dbuttonwood", "optionsbutton", "dbuttonclear"}) {
        Size s = ListedSize(name);
        EXPECT_GE(s.w, 3) << name;
        EXPECT_GE(s.h, 3) << name;
    }
    // The options dialog stacks 34-pixel buttons above its own, which takes this height.
    EXPECT_EQ(ListedSize("optionsbutton").h, 34);
    // Mermaids sit centred on a frame whose top edge is 55 pixels down.
    EXPECT_EQ(ListedSize("mermaids").w, 166);
    // The height must pass the frame's top edge, so at least one row shows inside the frame.
    EXPECT_GT(ListedSize("mermaids").h, 55);
}

TEST(ArtManifest, MouthsReplaceTheHeadsBottomRightBlockFromRow107) {
    // The mouths are pasted over the head's lower rows from row 107 down. For example, a 180-pixel
    // head needs every mouth to be 73 pixels tall.
    Size head = ListedSize("piratehead");
    // The head bobs up to 8 pixels right and 16 down inside the 200 x 200 widget.
    EXPECT_LE(head.w + 8, 200);
    EXPECT_LE(head.h + 16, 200);
    // The glowing eye lies on the head.
    Size eye = ListedSize("pirateeye");
    // The eye is placed at offset (91, 80) inside the head, so it must end within the head's width
    // and height.
    EXPECT_LE(91 + eye.w, head.w);
    EXPECT_LE(80 + eye.h, head.h);
    for (const char* name : {"piratemouth2", "piratemouth3", "piratemouth4", "piratemouth5"}) {
        Size mouth = ListedSize(name);
        EXPECT_EQ(head.h - mouth.h, 107) << name;
        EXPECT_LE(mouth.w, head.w) << name;
    }
}

TEST(ArtManifest, CursorHotSpotIsTheImageCentre) {
    // The hot spot is (width / 2, height / 2): the pointer's tip must be opaque there.
    for (const char* name : {"cursor1", "pointer2", "overhand", "typer", "cursorshovel"}) {
        std::unique_ptr<Vela::ImageLib::Image> image(
            Vela::ImageLib::GetImage(kResources + "images/" + name));
        ASSERT_TRUE(image != nullptr) << name;
        int w = image->GetWidth(), h = image->GetHeight();
        // Alpha is the top byte of each 32-bit pixel. Taking the maximum over the 3 x 3 block
        // around the centre passes if any one of those nine pixels is mostly opaque.
        uint32_t alpha = 0;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                alpha = std::max(alpha, image->GetBits()[(h / 2 + dy) * w + (w / 2 + dx)] >> 24);
        EXPECT_GT(alpha, 128u) << name << " shows nothing at its hot spot";
    }
}

// Every enemy fills its 40 x 40 square about as much as the others: the sea monster's cells
// cover, on average, at least nine tenths of what the plainest pirate's do.
TEST(ArtManifest, TheSeaMonsterFillsItsSquareLikeTheShips) {
    // This gives the count of mostly opaque pixels divided by the number of whole 40 x 40 cells,
    // that is, the mean opaque area per frame. A missing picture scores 0 after its expectation
    // fails.
    auto coverage = [](const char* name) {
        std::unique_ptr<Vela::ImageLib::Image> image(
            Vela::ImageLib::GetImage(kResources + "images/" + name));
        EXPECT_TRUE(image != nullptr) << name;
        if (!image)
            return 0.0;
        const int w = image->GetWidth(), h = image->GetHeight();
        int opaque = 0;
        for (int i = 0; i < w * h; ++i) opaque += (image->GetBits()[i] >> 24) > 128;
        return double(opaque) / ((w / 40) * (h / 40));
    };
    const double monster = coverage("monster");
    const double pirate = coverage("pirate");
    EXPECT_GE(monster, 0.9 * pirate);
    for (const char* ship : {"redpirate", "bluepirate", "goodship"})
        EXPECT_GE(coverage(ship), pirate) << ship << " (the plainest pirate is the smallest)";
}

// --- fonts ------------------------------------------------------------------------------

struct LoadedFont {
    // The image is declared before data, so data is destroyed first. LoadLegacy is handed the raw
    // pointer to this image.
    std::unique_ptr<Vela::MemoryImage> image;
    std::unique_ptr<Vela::FontData> data;
    int widthSum = 0;

    // The width is the sum of the first layer's per-character widths through charMap, with no
    // kerning. A character without a glyph adds its table entry's width, usually 0.
    int Width(const std::string& text) const {
        const Vela::FontLayer& layer = *data->fontLayerList.front();
        int w = 0;
        for (char c : text) w += layer.charData[data->charMap[static_cast<unsigned char>(c)]].width;
        return w;
    }
    bool Has(char c) const {
        const Vela::FontLayer& layer = *data->fontLayerList.front();
        return layer.charData[data->charMap[static_cast<unsigned char>(c)]].width > 0;
    }
};

// The static initialiser runs once per process. It points the game's data directory at the
// committed resources before the first font load.
void UseCommittedResources() {
    static bool done = [] {
        setenv("SALTREACH_DATA_DIR", kResources.c_str(), 1);
        Vela::LinuxInitializeStaticFilesystemData();
        return true;
    }();
    (void)done;
}

// The metric file through the font loader, and the sum of its listed widths read directly.
LoadedFont LoadFont(const std::string& name) {
    UseCommittedResources();
    LoadedFont font;
    std::unique_ptr<Vela::ImageLib::Image> pixels(
        Vela::ImageLib::GetImage(kResources + "images/" + name));
    font.image = std::make_unique<Vela::MemoryImage>(nullptr);
    if (pixels)
        font.image->SetBits(pixels->GetBits(), pixels->GetWidth(), pixels->GetHeight());
    font.data = std::make_unique<Vela::FontData>();
    // The metric path is given relative, as "data/<name>.txt", which is why UseCommittedResources
    // must run first.
    font.data->LoadLegacy(font.image.get(), "data/" + name + ".txt");
    std::ifstream in(kResources + "data/" + name + ".txt");
    // As read here, the metric file holds two leading integers and then character and width pairs.
    // Extraction stops at the first pair that fails to read, so widthSum counts only the pairs
    // before it.
    int space = 0, ascent = 0, width = 0;
    char c = 0;
    in >> space >> ascent;
    while (in >> c >> width) font.widthSum += width;
    return font;
}

TEST(ArtFonts, GlyphWidthsFillTheStripAndCoverPrintableAscii) {
    for (const char* name : kFontNames) {
        SCOPED_TRACE(name);
        LoadedFont font = LoadFont(name);
        ASSERT_TRUE(font.data->loaded);
        const Vela::FontLayer& layer = *font.data->fontLayerList.front();
        // The strip's width must equal the sum of the listed widths, so the glyphs lie side by
        // side with no gap or leftover columns.
        EXPECT_EQ(font.widthSum, font.image->GetWidth());
        EXPECT_GT(layer.ascent, 0);
        EXPECT_LE(layer.ascent, font.image->GetHeight());
        EXPECT_GT(layer.charData[' '].width, 0);
        // This covers codes 33 to 126, the printable ASCII range without space; space itself was
        // checked just above.
        for (char c = 33; c < 127; ++c) EXPECT_TRUE(font.Has(c)) << "no glyph for '" << c << "'";
    }
}

// Grey levels of a font strip's visible pixels, alpha-weighted mean and upper quartile.
struct GlyphTones {
    double mean = 0;
    int upperQuartile = 0;
};

// The grey level is the plain mean of the three colour channels. The mean weighs every pixel by
// its alpha, while the quartile uses only pixels with alpha of at least 128.
GlyphTones Tones(const Vela::ImageLib::Image& image) {
    GlyphTones tones;
    double sum = 0, weight = 0;
    std::vector<int> greys;
    const uint32_t* bits = image.GetBits();
    for (int i = 0; i < image.GetWidth() * image.GetHeight(); ++i) {
        double a = bits[i] >> 24;
        int grey = int(((bits[i] & 0xFF) + (bits[i] >> 8 & 0xFF) + (bits[i] >> 16 & 0xFF)) / 3);
        sum += grey * a;
        weight += a;
        if (a >= 128)
            greys.push_back(grey);
    }
    // A fully transparent strip returns zeros, which fail the thresholds of the caller.
    if (weight == 0 || greys.empty())
        return tones;
    std::sort(greys.begin(), greys.end());
    tones.mean = sum / weight;
    // After sorting, index size * 3 / 4 gives the upper quartile. For example, with eight greys it
    // takes the seventh, at index 6.
    tones.upperQuartile = greys[greys.size() * 3 / 4];
    return tones;
}

TEST(ArtFonts, GlyphsAreLightSoTheTextColourShows) {
    // Text is drawn multiplied by its colour: the glyph faces must be white or light grey.
    // Body faces are light all over; display faces may add a dark outline around the face.
    const std::set<std::string> body = {"font2", "yesno", "mediumfont", "tutfont"};
    for (const char* name : kFontNames) {
        std::unique_ptr<Vela::ImageLib::Image> image(
            Vela::ImageLib::GetImage(kResources + "images/" + name));
        ASSERT_TRUE(image != nullptr) << name;
        GlyphTones tones = Tones(*image);
        // An upper quartile of at least 190 also lets display faces with dark outlines pass, as
        // long as the face itself is light.
        EXPECT_GE(tones.upperQuartile, 190) << name;
        if (body.count(name)) {
            EXPECT_GE(tones.mean, 200) << name;
        }
    }
}

// The tutorial panel's lines, by step (the panel is 463 wide and the text starts at 12).
const char* const kTutorialLines[] = {
    "Set sail for adventure! The object of the game is to destroy all",
    "Pirate Ships on each level by shooting them with your cannons",
    "or luring them into reefs or collisions with each other.",
    "You control the white ship with your mouse. It can move one",
    "square at a time, straight or diagonally. Move south now by",
    "clicking on the square below your ship.",
    "Good! You can see that the pirate ships move after you do. If",
    "they collide with you, you'll lose one of your three lives!",
    "Click on your ship now to fire broadsides with your cannons.",
    "Your cannons always fire to the left and right of your ship.",
    "You can't shoot the pirates to your north now, but you can take",
    "advantage of the fact that normal pirates aren't very smart...",
    "Pirates always take the most direct path towards you, even if it",
    "causes them to collide with an island, a shipwreck, or another",
    "pirate! Move to the east now to lure the pirate into the reefs.",
    "The red pirates are smarter than the regular variety, however!",
    "They will avoid obstacles.  You have to destroy them with",
    "your cannons. Move your ship south-east now.",
    "Can't shake him? Keep moving south-east until you run into",
    "the whirlpool in the corner. Whirlpools will teleport you to a",
    "random space on the map. They're a perfect emergency escape!",
    "Move south now to line the red pirate up for a broadside attack!",
    "Fire your cannons again by clicking on your ship. Remember",
    "that your cannons have a range of three squares, if they're not",
    "blocked by an island.",
    "Good job! Now you know the basics of Saltreach, but expect",
    "to see some surprises as you play, like cannon-firing pirates and",
    "the dreaded Sea Serpents. Click NEXT for a few more tips.",
    "You earn an extra ship for every 1000 points you score. You",
    "can choose from 3 different difficulty levels. Harder",
    "difficulty levels will earn you more points... if you survive!",
    "Remember, you can click OPTIONS at any time to change the",
    "game settings, such as sound and music levels. You can also",
    "choose to play the game in a window or in full-screen mode.",
    "    That's it! You're ready to take on the pirate fleet now!",
};

TEST(ArtFonts, TextFitsWhereTheGameWritesIt) {
    LoadedFont tut = LoadFont("tutfont");
    // The bound 440 stays under the 451 pixels left between the text start at 12 and the panel's
    // edge at 463.
    for (const char* line : kTutorialLines) EXPECT_LE(tut.Width(line), 440) << line;
    // The name entry holds 104 pixels of font2: about ten characters of a typical name.
    LoadedFont body = LoadFont("font2");
    EXPECT_LE(body.Width("Blackbeard"), 104);
    EXPECT_GE(body.Width("Blackbeard"), 60);
    // The level-complete title fits its 425-pixel dialog; the score digits fit the sidebar.
    LoadedFont title = LoadFont("titlefont");
    // 425 - 2 * 14 = 397 pixels, leaving a 14-pixel margin on each side of the dialog.
    EXPECT_LE(title.Width("LEVEL 99 COMPLETE"), 425 - 2 * 14);
    LoadedFont score = LoadFont("scorefont");
    EXPECT_LE(score.Width("9999999"), 140);
}

// --- animations -------------------------------------------------------------------------

// The animation file through the game's own reader, with images from the committed files.
struct LoadedAnims {
    // The anims hold raw pointers into images, so both live together in this struct.
    std::map<std::string, Vela::Anim> anims;
    std::vector<std::unique_ptr<Vela::MemoryImage>> images;
    std::string warnings;
    bool ok = false;
};

LoadedAnims ReadAnims() {
    LoadedAnims out;
    // A missing picture yields nullptr, which Parse reports through ok. Each loaded picture moves
    // into out.images, and its heap address stays the same, so the returned pointer outlives the
    // vector's growth.
    auto resolve = [&out](const std::string& name) -> Vela::Image* {
        std::unique_ptr<Vela::ImageLib::Image> pixels(
            Vela::ImageLib::GetImage(kResources + "images/" + name));
        if (!pixels)
            return nullptr;
        auto image = std::make_unique<Vela::MemoryImage>(nullptr);
        image->SetBits(pixels->GetBits(), pixels->GetWidth(), pixels->GetHeight());
        out.images.push_back(std::move(image));
        return out.images.back().get();
    };
    std::ostringstream warnings;
    // Parse's warnings go to a stream so the test can require them to be empty, and only the ok
    // flag of its result is kept.
    out.ok = Vela::AnimsFile::Parse(ReadFile(kResources + "data/anims.txt"), out.anims, resolve,
                                    warnings)
                 .ok;
    out.warnings = warnings.str();
    return out;
}

TEST(ArtAnims, EveryAnimationHasFramesInsideAnImageOfItsOwn) {
    LoadedAnims loaded = ReadAnims();
    ASSERT_TRUE(loaded.ok) << "an image named in anims.txt is missing";
    EXPECT_EQ(loaded.warnings, "");
    for (const char* name : {"EXPLODE", "SPLASH", "GHOST", "WAKE", "WAKEDIM", "WAVE2", "SPARKLE",
                             "PIXELLIGHT", "PIXELDARK", "BLOTCH"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(loaded.anims.count(name)) << "not defined";
        const Vela::Anim& a = loaded.anims[name];
        ASSERT_TRUE(a.image != nullptr);
        ASSERT_FALSE(a.frames.empty());
        for (const Vela::AnimFrame& f : a.frames) {
            EXPECT_GE(f.x, 0);
            EXPECT_GE(f.y, 0);
            EXPECT_GT(f.w, 0);
            EXPECT_GT(f.h, 0);
            // Each frame's rectangle must lie wholly inside the animation's own picture.
            EXPECT_LE(f.x + f.w, a.image->GetWidth());
            EXPECT_LE(f.y + f.h, a.image->GetHeight());
            EXPECT_GT(f.duration, 0);
        }
    }
}

TEST(ArtAnims, OnlyDramaticEffectsHoldTheGameUp) {
    LoadedAnims loaded = ReadAnims();
    // Alignment (0, 0) blocks the end of a level while an instance runs.
    const std::set<std::string> mayBlock = {"EXPLODE", "SPLASH", "GHOST"};
    // Only the names in mayBlock may report Blocks(); any other blocking animation fails.
    for (const auto& [name, a] : loaded.anims) {
        if (a.Blocks()) {
            EXPECT_TRUE(mayBlock.count(name)) << name << " would block";
        }
    }
    // Water effects and wakes start all the time: they must end by themselves.
    for (const char* name :
         {"WAKE", "WAKEDIM", "WAVE2", "PIXELLIGHT", "PIXELDARK", "BLOTCH", "EXPLODE"})
        EXPECT_FALSE(loaded.anims[name].loop) << name << " loops";
}

// --- reproducibility --------------------------------------------------------------------

TEST(ArtGenerators, ReproduceTheCommittedFiles) {
    // The check is skipped, not failed, when python3 lacks Pillow or NumPy.
    if (std::system("/usr/bin/python3 -c 'import PIL, numpy' >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "python3 with Pillow and NumPy is not installed";
    std::string command =
        "/usr/bin/python3 " + kRoot + "tools/assets/art/verify.py " + kResources + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_TRUE(pipe != nullptr);
    std::string output;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
    int status = pclose(pipe);
    // A script killed by a signal yields -1 and fails. Exit code 77 from the script is taken as a
    // request to skip, and its output is shown as the reason.
    int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (code == 77)
        GTEST_SKIP() << output;
    EXPECT_EQ(code, 0) << output;
}

}  // namespace
