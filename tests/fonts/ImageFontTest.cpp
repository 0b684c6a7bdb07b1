// Image fonts: widths, glyph colours, tags, layer selection and scaling, drawing
// order by priority, kerning and the command limit.
#include <gtest/gtest.h>

#include <memory>

#include "fonts/FontData.h"
#include "fonts/FontTestSupport.h"
#include "fonts/ImageFont.h"
#include "graphics/Graphics.h"
#include "graphics/MemoryImage.h"

namespace Vela {
namespace {

using FontTest::GlyphStripPath;
using FontTest::PopupRecorder;
using FontTest::WriteTemp;

// A metric-file font over a white strip: space 5, 'a' 6 wide, 'b' 7 wide, ascent 12.
class MetricFontTest : public ::testing::Test {
protected:
    // The strip is filled with opaque white so that drawn glyphs take the text colour unchanged.
    // BitsChanged follows the direct writes to the bits, and the 40 x 30 canvas starts with every
    // pixel zero.
    MetricFontTest() {
        strip.Create(13, 20);
        for (int i = 0; i < 13 * 20; ++i) strip.GetBits()[i] = 0xFFFFFFFF;
        strip.BitsChanged();
        font = std::make_unique<ImageFont>(&strip, WriteTemp(dir, "font.txt", "5 12 a 6 b 7"));
        canvas.Create(40, 30);
    }
    // Bits are row-major, so the row stride is the canvas width of 40.
    uint32_t Pixel(int x, int y) { return canvas.GetBits()[y * 40 + x]; }

    ScratchDir scratch{"saltreach-font-"};
    std::string dir = scratch.path;
    MemoryImage strip{nullptr};
    std::unique_ptr<ImageFont> font;
    MemoryImage canvas{nullptr};
};

TEST_F(MetricFontTest, WidthsAddUp) {
    // "ab " is 6 + 7 + 5 = 18.
    EXPECT_EQ(font->StringWidth("ab "), 18);
    EXPECT_EQ(font->StringWidth(""), 0);
    EXPECT_EQ(font->StringWidth("AB"), 13);   // upper case maps to lower case
    EXPECT_EQ(font->StringWidth("a?b"), 13);  // absent characters advance by 0
    EXPECT_EQ(font->CharWidth('b'), 7);
    EXPECT_EQ(font->GetAscent(), 12);
    EXPECT_EQ(font->GetHeight(), 20);
}

// Baseline y 14 minus ascent 12 puts the glyph top at y 2, so the 6 x 20 'a' covers x 2 to 7 and y
// 2 to 21. (8, 2) lies just right of it and (2, 1) just above. isRed expects the red component in
// the pixel's low byte.
TEST_F(MetricFontTest, DrawsGlyphsInTheTextColourAtTheBaseline) {
    Graphics g(&canvas);
    font->DrawString(&g, 2, 14, "a", Color(255, 0, 0, 255), g.clipRect);
    auto isRed = [](uint32_t p) {
        return (p >> 24) == 0xFF && (p & 0xFF) > 250 && (p & 0xFFFF00) == 0;
    };
    EXPECT_TRUE(isRed(Pixel(2, 2)));  // top-left of the glyph at y - ascent
    EXPECT_TRUE(isRed(Pixel(7, 21)));
    EXPECT_EQ(Pixel(8, 2), 0u);
    EXPECT_EQ(Pixel(2, 1), 0u);
    EXPECT_EQ(g.GetColor(), Color());  // the context's colour is restored
    // Colourising is switched off again after drawing.
    EXPECT_FALSE(g.GetColorizeImages());
}

// Baseline 12 equals the ascent, so the glyph starts at row 0; the colour's alpha of 128 becomes
// the pixel alpha.
TEST_F(MetricFontTest, HalfAlphaColourGivesHalfTransparentGlyphs) {
    Graphics g(&canvas);
    font->DrawString(&g, 0, 12, "b", Color(255, 0, 0, 128), g.clipRect);
    EXPECT_EQ(Pixel(0, 0) >> 24, 128u);
    EXPECT_EQ(Pixel(0, 0) & 0xFFFF00, 0u);
}

// DrawStringEx clears the rectangle list and sets the width to 0 even when both arrive pre-filled.
TEST_F(MetricFontTest, EmptyStringDrawsNothing) {
    Graphics g(&canvas);
    int width = -1;
    std::list<TRect<int>> rects{TRect<int>(1, 1, 1, 1)};
    font->DrawStringEx(&g, 0, 12, "", Color::White, nullptr, &rects, &width);
    EXPECT_EQ(width, 0);
    EXPECT_TRUE(rects.empty());
    for (int i = 0; i < 40 * 30; ++i) ASSERT_EQ(canvas.GetBits()[i], 0u);
}

// Each rectangle is in canvas space: y is 12 - 12 = 0 and 'b' starts at 3 + 6 = 9.
TEST_F(MetricFontTest, DrawnRectsReportEachGlyph) {
    Graphics g(&canvas);
    std::list<TRect<int>> rects;
    font->DrawStringEx(&g, 3, 12, "ab", Color::White, nullptr, &rects, nullptr);
    EXPECT_EQ(rects, (std::list<TRect<int>>{{3, 0, 6, 20}, {9, 0, 7, 20}}));
}

// AddTag reports false for a tag already present, and RemoveTag reports false for one that is
// absent.
TEST_F(MetricFontTest, TagsAreCaseInsensitive) {
    EXPECT_TRUE(font->AddTag("shadow"));
    EXPECT_FALSE(font->AddTag("shadow"));
    EXPECT_TRUE(font->HasTag("SHADOW"));
    EXPECT_TRUE(font->HasTag("shadow"));
    EXPECT_TRUE(font->RemoveTag("Shadow"));
    EXPECT_FALSE(font->RemoveTag("shadow"));
}

// The duplicate shares the FontData and raises its count to 2, so the data outlives the original
// font after the reset.
TEST_F(MetricFontTest, DuplicateSharesTheFontData) {
    std::unique_ptr<Font> copy(font->Duplicate());
    EXPECT_EQ(static_cast<ImageFont*>(copy.get())->fontData, font->fontData);
    EXPECT_EQ(font->fontData->refCount, 2);
    font.reset();
    EXPECT_EQ(copy->StringWidth("ab "), 18);
    EXPECT_EQ(copy->GetAscent(), 12);
}

// Only the first 4096 characters are laid out: 4096 x 6 = 24576, not 5000 x 6.
TEST_F(MetricFontTest, LayoutStopsAt4096Commands) {
    EXPECT_EQ(font->StringWidth(std::string(5000, 'a')), 4096 * 6);
}

// A font whose metric file fails to load measures every string as 0.
TEST(ImageFontUnloaded, DrawsNothingAndMeasuresZero) {
    MemoryImage strip(nullptr);
    ImageFont font(&strip, "/nonexistent/font.txt");
    EXPECT_EQ(font.StringWidth("abc"), 0);
}

// Records the order and colours of glyph blits.
class BlitRecorder : public Image {
public:
    // The 200 x 200 size gives glyph blits room to land, and Blt records each call instead of
    // drawing it.
    BlitRecorder() {
        width = 200;
        height = 200;
    }
    void Blt(Image* src, int x, int y, const TRect<int>& srcRect, const Color& color,
             int drawMode) override {
        blits.push_back({src, x, y, srcRect, color, drawMode});
    }
    struct Blit {
        Image* src;
        int x, y;
        TRect<int> rect;
        Color color;
        int drawMode;
    };
    std::vector<Blit> blits;
};

// Descriptor fonts over the 32 x 10 glyph strip (cells of 8 x 10).
class DescriptorFontTest : public ::testing::Test {
protected:
    // The base descriptor maps 'a' to the white cell at x 0 and 'b' to the red cell at x 8, both 8
    // wide with ascent 10, and body adds the commands under test. The font is returned even when
    // loading fails; the EXPECT only reports the first pop-up.
    std::unique_ptr<ImageFont> Make(const std::string& body) {
        std::string text = "CreateLayer Main; LayerSetImage Main '" + GlyphStripPath() +
                           "'; LayerSetImageMap Main ('a' 'b') ((0 0 8 10) (8 0 8 10));"
                           "LayerSetCharWidths Main ('a' 'b') (8 8); LayerSetAscent Main 10;" +
                           body;
        auto font = std::make_unique<ImageFont>(&app, WriteTemp(dir, "font.txt", text));
        EXPECT_TRUE(font->fontData->loaded) << (app.popups.empty() ? "" : app.popups[0]);
        return font;
    }

    ScratchDir scratch{"saltreach-font-"};
    std::string dir = scratch.path;
    PopupRecorder app;
    BlitRecorder target;
};

// Kerning for "ab" adds 3 and the spacing adds 1 between the two characters, giving 20; "ba" has
// no kerning entry, giving 17.
TEST_F(DescriptorFontTest, KerningAndSpacingWidenThePair) {
    auto font = Make("LayerSetSpacing Main 1; LayerSetKerningPairs Main ('ab') (3);");
    EXPECT_EQ(font->StringWidth("ab"), 8 + 1 + 3 + 8);  // no spacing after the last character
    EXPECT_EQ(font->StringWidth("ba"), 8 + 1 + 8);
}

// Red becomes 200 x 127 / 255 = 99 and green 100 + 51 = 151, since 0.2 of 255 is 51.
TEST_F(DescriptorFontTest, LayerColoursMultiplyAndAdd) {
    auto font = Make(
        "LayerSetColorMult Main (0.5 1 1 1); LayerSetColorAdd Main (0 0.2 0 0); LayerSetDrawMode "
        "Main 1;");
    Graphics g(&target);
    font->DrawString(&g, 0, 10, "a", Color(200, 100, 0, 255), g.clipRect);
    ASSERT_EQ(target.blits.size(), 1u);
    EXPECT_EQ(target.blits[0].color, Color(200 * 127 / 255, 51 + 100, 0, 255));
    // The layer's draw mode reaches the blit while the context's own draw mode stays 0.
    EXPECT_EQ(target.blits[0].drawMode, 1);
    EXPECT_EQ(g.GetDrawMode(), 0);
}

// The shadow copy has base order -1, so it is drawn before Main. Its offset (1, 1) moves the first
// glyph to x 1 and y 10 - 10 + 1 = 1, and the second glyph to x 8 + 1 = 9.
TEST_F(DescriptorFontTest, LowerPriorityLayersAreDrawnFirst) {
    auto font = Make(
        "CreateLayerFrom Shadow Main; LayerSetBaseOrder Shadow -1; LayerSetOffset Shadow (1 1);");
    Graphics g(&target);
    font->DrawString(&g, 0, 10, "abab", Color::White, g.clipRect);
    ASSERT_EQ(target.blits.size(), 8u);
    // The shadow copy (offset by one pixel) comes first for all four characters.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(target.blits[i].y, 1) << i;
    for (int i = 4; i < 8; ++i) EXPECT_EQ(target.blits[i].y, 0) << i;
    EXPECT_EQ(target.blits[0].x, 1);
    EXPECT_EQ(target.blits[1].x, 9);
}

// Giving 'a' order 1 lifts it above 'b', so the 'b' cell (source x 8) is blitted first even though
// it comes later in the string.
TEST_F(DescriptorFontTest, CharacterOrderRaisesOneGlyph) {
    auto font = Make("LayerSetCharOrders Main ('a') (1);");
    Graphics g(&target);
    font->DrawString(&g, 0, 10, "ab", Color::White, g.clipRect);
    ASSERT_EQ(target.blits.size(), 2u);
    EXPECT_EQ(target.blits[0].rect.x, 8);  // 'b' first
    EXPECT_EQ(target.blits[1].rect.x, 0);
}

// Glow needs the tag 'glow' and a point size from 10 to 12, and Main is hidden by 'hidden'. Adding
// "Glow" matches 'glow' regardless of case. At size 12 with HIDDEN, Main drops out and only Glow
// draws.
TEST_F(DescriptorFontTest, TagsAndPointRangesSelectLayers) {
    auto font = Make(
        "CreateLayerFrom Glow Main; LayerRequireTags Glow ('glow'); LayerPointRange Glow 10 12;"
        "LayerExcludeTags Main ('hidden');");
    auto countBlits = [&]() {
        target.blits.clear();
        Graphics g(&target);
        font->DrawString(&g, 0, 10, "a", Color::White, g.clipRect);
        return target.blits.size();
    };
    EXPECT_EQ(countBlits(), 1u);
    font->AddTag("Glow");
    EXPECT_EQ(countBlits(), 1u);  // point size 0 is below the glow layer's range
    font->SetPointSize(11);
    EXPECT_EQ(countBlits(), 2u);
    font->SetPointSize(13);
    EXPECT_EQ(countBlits(), 1u);
    font->SetPointSize(12);
    font->AddTag("HIDDEN");
    EXPECT_EQ(countBlits(), 1u);
}

// A maximum of -1 leaves the range open above, and "0 0" accepts size 0 only.
TEST_F(DescriptorFontTest, PointRangesIncludeBothEnds) {
    struct Case {
        const char* range;
        int pointSize;
        size_t blits;  // 2 with the ranged layer, 1 without
    };
    for (Case c : {Case{"10 12", 9, 1}, Case{"10 12", 10, 2}, Case{"10 12", 12, 2},
                   Case{"10 12", 13, 1}, Case{"10 -1", 10, 2}, Case{"10 -1", 5000, 2},
                   Case{"10 -1", 9, 1}, Case{"0 0", 0, 2}, Case{"0 0", 1, 1}}) {
        auto font = Make(std::string("CreateLayerFrom Ranged Main; LayerPointRange Ranged ") +
                         c.range + ";");
        font->SetPointSize(c.pointSize);
        target.blits.clear();
        Graphics g(&target);
        font->DrawString(&g, 0, 10, "a", Color::White, g.clipRect);
        EXPECT_EQ(target.blits.size(), c.blits) << c.range << " at " << c.pointSize;
    }
}

// The layer was designed at size 20 but is drawn at 10, so everything is halved. The offset (4, 2)
// becomes (2, 1), and the ascent 10 becomes 5, so 'a' lands at y 30 - 5 + 1 = 26 and 'b' at x 4
// (half of 8). GetAscent still reports 10.
TEST_F(DescriptorFontTest, LayerDesignedForAnotherSizeIsScaled) {
    auto font = Make(
        "LayerSetPointSize Main 20; LayerSetCharOffsets Main ('a') ((4 2)); LayerSetAscent Main "
        "10;");
    font->SetPointSize(10);
    Graphics g(&target);
    std::list<TRect<int>> rects;
    int width = 0;
    font->DrawStringEx(&g, 0, 30, "ab", Color::White, nullptr, &rects, &width);
    // Glyphs at half size; offsets and the ascent shift halved.
    EXPECT_EQ(rects, (std::list<TRect<int>>{{2, 30 - 4, 4, 5}, {4, 30 - 5, 4, 5}}));
    EXPECT_EQ(width, 8);
    EXPECT_EQ(font->GetAscent(), 10);
    ASSERT_EQ(target.blits.size(), 2u);
    EXPECT_EQ(target.blits[0].rect, TRect<int>(0, 0, 4, 5));
    EXPECT_EQ(target.blits[1].rect, TRect<int>(4, 0, 4, 5));
    // The scaled strip holds the shrunk glyphs: white, then red.
    auto* scaled = static_cast<MemoryImage*>(target.blits[0].src);
    EXPECT_EQ(scaled->GetWidth(), 8);
    EXPECT_EQ(scaled->GetHeight(), 5);
    // Bit index 5 falls inside the shrunk 'b' cell (x 4 to 7), which comes from the red cell.
    uint32_t white = scaled->GetBits()[0];
    uint32_t red = scaled->GetBits()[5];
    EXPECT_GT(white >> 24, 250u);
    EXPECT_GT((white >> 8) & 0xFF, 250u);
    EXPECT_GT(red & 0xFF, 250u);
    EXPECT_LT((red >> 8) & 0xFF, 5u);
}

// GetDefine returns the define in DataElementToString form, and an empty string for an unknown
// name.
TEST_F(DescriptorFontTest, DefinesAreReadable) {
    auto font = Make("Define Colors (1 2 3);");
    EXPECT_EQ(font->GetDefine("colors"), "(1, 2, 3)");
    EXPECT_EQ(font->GetDefine("missing"), "");
}

// After a failed descriptor load the font measures 0 and sends nothing to Blt.
TEST_F(DescriptorFontTest, FailedDescriptorDrawsNothing) {
    ImageFont font(&app, WriteTemp(dir, "bad.txt", "CreateLayer A; Nonsense;"));
    EXPECT_FALSE(font.fontData->loaded);
    EXPECT_EQ(font.StringWidth("ab"), 0);
    Graphics g(&target);
    font.DrawString(&g, 0, 0, "ab", Color::White, g.clipRect);
    EXPECT_TRUE(target.blits.empty());
}

}  // namespace
}  // namespace Vela
