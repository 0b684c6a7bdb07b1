// The drawing context: translation, clipping, outlines, image placement, stretching,
// the nine-cell frame and text dispatch.
#include <gtest/gtest.h>

#include "GraphicsTestImages.h"
#include "graphics/Font.h"
#include "graphics/Graphics.h"

namespace Vela {
namespace {

// Counts the pixels whose whole 32-bit value, alpha included, equals value exactly, scanning all
// width * height entries.
int CountPixels(MemoryImage& image, uint32_t value) {
    int n = 0;
    for (int i = 0; i < image.GetWidth() * image.GetHeight(); ++i)
        n += image.GetBits()[i] == value ? 1 : 0;
    return n;
}

// A Graphics built on no image points at a shared static image with an empty clip, so every call
// below must be a no-op, and with no font StringWidth gives 0.
TEST(GraphicsTest, NullImageDrawsNothingAtAll) {
    Graphics g(nullptr);
    EXPECT_EQ(g.destImage, &Graphics::mStaticImage);
    EXPECT_EQ(g.clipRect, TRect<int>(0, 0, 0, 0));
    auto image = MakeFilledImage(4, 4, 0xFF0000FF);
    g.FillRect(0, 0, 10, 10);
    g.DrawRect(0, 0, 10, 10);
    g.DrawImage(image.get(), 0, 0);
    g.DrawImageBox(TRect<int>(0, 0, 30, 30), image.get());
    g.DrawString("text", 0, 0);
    EXPECT_EQ(g.StringWidth("text"), 0);
}

// What a fresh context draws: opaque black in the normal mode, over the whole image and no
// further, untranslated; images in their own colours, stretched exactly; no text.
TEST(GraphicsTest, AFreshContextDrawsOpaqueBlackOverTheWholeImage) {
    RecordingImage dest(64, 48);
    auto image = MakeImage(4, 4);
    Graphics g(&dest);
    // The fill reaches 10 pixels past every edge, yet it is handed on as exactly the 64 x 48 image
    // rectangle.
    g.FillRect(-10, -10, 100, 100);
    g.DrawImage(image.get(), 3, 4);
    // The stretch is recorded only to check that fast stretching starts off.
    g.DrawImage(image.get(), TRect<int>(0, 0, 8, 8), TRect<int>(0, 0, 4, 4));
    g.DrawString("no font", 1, 2);
    EXPECT_EQ(g.StringWidth("no font"), 0);

    ASSERT_EQ(dest.fills.size(), 1u);
    EXPECT_EQ(dest.fills[0].rect, TRect<int>(0, 0, 64, 48));
    EXPECT_EQ(dest.fills[0].color, Color(0, 0, 0, 255));
    EXPECT_EQ(dest.fills[0].drawMode, DRAWMODE_NORMAL);
    ASSERT_EQ(dest.blits.size(), 1u);
    EXPECT_EQ(dest.blits[0].rect, TRect<int>(3, 4, 4, 4));
    EXPECT_EQ(dest.blits[0].color, Color::White);
    EXPECT_EQ(dest.blits[0].drawMode, DRAWMODE_NORMAL);
    ASSERT_EQ(dest.stretches.size(), 1u);
    EXPECT_FALSE(dest.stretches[0].fast);
}

// An alpha of 0 suppresses both the fill and the outline, and switching to the additive mode does
// not bring them back.
TEST(GraphicsTest, TransparentFillDrawsNothingInAnyMode) {
    RecordingImage dest(20, 20);
    Graphics g(&dest);
    g.SetColor(Color(255, 0, 0, 0));
    g.FillRect(0, 0, 5, 5);
    g.DrawRect(0, 0, 5, 5);
    g.SetDrawMode(DRAWMODE_ADDITIVE);
    g.FillRect(0, 0, 5, 5);
    EXPECT_TRUE(dest.fills.empty());
}

TEST(GraphicsTest, FillRectIsClippedButAlwaysHandedOn) {
    RecordingImage dest(20, 20);
    Graphics g(&dest);
    g.SetDrawMode(DRAWMODE_ADDITIVE);
    // x runs -5..4 and y 15..24, so clipping to 20 x 20 leaves (0, 15, 5, 5).
    g.FillRect(-5, 15, 10, 10);
    g.FillRect(30, 30, 5, 5);  // outside: still one call, with an empty rectangle
    ASSERT_EQ(dest.fills.size(), 2u);
    EXPECT_EQ(dest.fills[0].rect, TRect<int>(0, 15, 5, 5));
    EXPECT_EQ(dest.fills[0].drawMode, DRAWMODE_ADDITIVE);
    EXPECT_TRUE(dest.fills[1].rect.IsEmpty());
}

TEST(GraphicsTest, DrawRectOutlineCoversWidthPlusOne) {
    auto image = MakeImage(20, 20);
    Graphics g(image.get());
    g.SetColor(Color::White);
    g.DrawRect(0, 0, 10, 10);
    // The outline is inclusive, 11 x 11 pixels, so the perimeter holds 4 * 11 - 4 = 40 pixels and
    // the inside stays 0.
    EXPECT_EQ(CountPixels(*image, 0xFFFFFFFF), 40);
    for (int i = 0; i <= 10; ++i) {
        EXPECT_EQ(PixelAt(*image, i, 0), 0xFFFFFFFFu);
        EXPECT_EQ(PixelAt(*image, i, 10), 0xFFFFFFFFu);
        EXPECT_EQ(PixelAt(*image, 0, i), 0xFFFFFFFFu);
        EXPECT_EQ(PixelAt(*image, 10, i), 0xFFFFFFFFu);
    }
    EXPECT_EQ(PixelAt(*image, 5, 5), 0u);
}

TEST(GraphicsTest, DrawRectInsideClipIsOneCallOtherwisePieces) {
    RecordingImage dest(20, 20);
    Graphics g(&dest);
    // This outline spans 1..11, which fits in 0..19, so the image's own DrawRect is called once.
    g.DrawRect(1, 1, 10, 10);
    EXPECT_EQ(dest.drawRectCalls, 1);
    g.DrawRect(10, 10, 9, 9);  // outline is 10 x 10: still inside
    EXPECT_EQ(dest.drawRectCalls, 2);
    g.DrawRect(10, 10, 10, 10);  // one pixel too wide: four clipped pieces instead
    EXPECT_EQ(dest.drawRectCalls, 2);
    // The two whole outlines went through the base DrawRect and left four fills each, so the four
    // clipped pieces start at index 8.
    ASSERT_EQ(dest.fills.size(), 12u);
    // The top row is 11 pixels wide and loses its last one; the piece lying on row or column 20 is
    // clipped to empty but still passed on, and the left column loses y = 20.
    EXPECT_EQ(dest.fills[8].rect, TRect<int>(10, 10, 10, 1));
    EXPECT_TRUE(dest.fills[9].rect.IsEmpty());
    EXPECT_EQ(dest.fills[10].rect, TRect<int>(10, 11, 1, 9));
}

TEST(GraphicsTest, DrawRectOfHeightZeroIsOneRowAndNoSides) {
    auto image = MakeImage(10, 10);
    Graphics g(image.get());
    g.SetColor(Color(0, 255, 0));
    // Height 0 still draws the top row of width + 1 = 5 pixels; the sides and the bottom row add
    // nothing new.
    g.DrawRect(2, 3, 4, 0);
    EXPECT_EQ(CountPixels(*image, 0xFF00FF00), 5);
    for (int x = 2; x <= 6; ++x) EXPECT_EQ(PixelAt(*image, x, 3), 0xFF00FF00u);
}

TEST(GraphicsTest, DrawRectPartlyOutsideClipKeepsTheVisiblePieces) {
    auto image = MakeImage(10, 10);
    Graphics g(image.get());
    g.SetColor(Color::White);
    // The outline spans 5..15 on a 10 x 10 image, so the right side and bottom row fall outside
    // and are dropped.
    g.DrawRect(5, 5, 10, 10);
    EXPECT_EQ(CountPixels(*image, 0xFFFFFFFF), 9);  // top row 5..9 and left column 6..9
}

TEST(GraphicsTest, TranslationsAccumulateAndClipOnlyNarrows) {
    RecordingImage dest(100, 100);
    Graphics g(&dest);
    g.Translate(5, 5);
    // The clip is given in translated coordinates and stored in image coordinates, hence (5, 5,
    // 10, 10).
    g.ClipRect(0, 0, 10, 10);
    EXPECT_EQ(g.clipRect, TRect<int>(5, 5, 10, 10));
    g.Translate(5, 5);
    // After the second translation this asks for (-90, -90, 1000, 1000); intersecting it with the
    // current clip leaves the clip as it was.
    g.ClipRect(-100, -100, 1000, 1000);  // wider than the clip: no change
    EXPECT_EQ(g.clipRect, TRect<int>(5, 5, 10, 10));
    // Both translations add up to (10, 10).
    g.FillRect(0, 0, 1, 1);
    ASSERT_EQ(dest.fills.size(), 1u);
    EXPECT_EQ(dest.fills[0].rect, TRect<int>(10, 10, 1, 1));
}

TEST(GraphicsTest, CopiesAreIndependent) {
    RecordingImage dest(100, 100);
    Graphics g(&dest);
    g.SetColor(Color(1, 2, 3));
    g.SetColorizeImages(true);
    g.SetFastStretch(true);
    g.SetDrawMode(DRAWMODE_ADDITIVE);
    g.Translate(3, 4);
    // Create copies colour, flags, draw mode, translation and clip, so clipping the copy leaves g
    // untouched.
    std::unique_ptr<Graphics> copy(g.Create());
    copy->ClipRect(0, 0, 10, 10);
    EXPECT_EQ(g.clipRect, TRect<int>(0, 0, 100, 100));
    EXPECT_EQ(copy->clipRect, TRect<int>(3, 4, 10, 10));
    EXPECT_EQ(copy->GetColor(), Color(1, 2, 3));
    EXPECT_TRUE(copy->GetColorizeImages());
    EXPECT_TRUE(copy->GetFastStretch());
    EXPECT_EQ(copy->GetDrawMode(), DRAWMODE_ADDITIVE);
    EXPECT_EQ(copy->transX, 3);
    EXPECT_EQ(copy->transY, 4);
    // An image's GetGraphics hands back a new context aimed at that image; the unique_ptr here
    // releases it.
    std::unique_ptr<Graphics> fromImage(dest.GetGraphics());
    EXPECT_EQ(fromImage->destImage, &dest);
}

TEST(GraphicsTest, DrawImageCutsTheSourceWhereTheClipCutsTheImage) {
    RecordingImage dest(100, 100);
    auto image = MakeImage(10, 10);
    Graphics g(&dest);
    // The clip cuts 3 columns off the left, so the destination starts at x 0 and the source at
    // column 3, both 7 wide.
    g.DrawImage(image.get(), -3, 2);
    g.DrawImage(image.get(), 95, 95);
    // Unlike FillRect, an image wholly outside the clip makes no call at all.
    g.DrawImage(image.get(), 100, 0);  // fully outside: nothing
    ASSERT_EQ(dest.blits.size(), 2u);
    EXPECT_EQ(dest.blits[0].rect, TRect<int>(0, 2, 7, 10));
    EXPECT_EQ(dest.blits[0].srcRect, TRect<int>(3, 0, 7, 10));
    EXPECT_EQ(dest.blits[1].srcRect, TRect<int>(0, 0, 5, 5));
}

TEST(GraphicsTest, SourceRectangleReachingPastTheImageDrawsNothing) {
    RecordingImage dest(100, 100);
    auto image = MakeImage(4, 4);
    Graphics g(&dest);
    // A source rectangle that reaches past the image is rejected outright rather than trimmed.
    g.DrawImage(image.get(), 0, 0, TRect<int>(1, 0, 4, 4));   // one column past
    g.DrawImage(image.get(), 0, 0, TRect<int>(0, 1, 4, 4));   // one row past
    g.DrawImage(image.get(), 0, 0, TRect<int>(-1, 0, 2, 2));  // before the first column
    g.DrawImage(image.get(), TRect<int>(0, 0, 8, 8), TRect<int>(0, 0, 5, 4));
    g.DrawImage(nullptr, 0, 0);
    EXPECT_TRUE(dest.blits.empty());
    EXPECT_TRUE(dest.stretches.empty());
    // A source rectangle inside the 4 x 4 image is drawn unchanged at (10, 20).
    g.DrawImage(image.get(), 10, 20, TRect<int>(1, 2, 3, 2));
    ASSERT_EQ(dest.blits.size(), 1u);
    EXPECT_EQ(dest.blits[0].rect, TRect<int>(10, 20, 3, 2));
    EXPECT_EQ(dest.blits[0].srcRect, TRect<int>(1, 2, 3, 2));
}

TEST(GraphicsTest, ImagesAreDrawnWhiteUnlessColourising) {
    RecordingImage dest(100, 100);
    auto image = MakeImage(4, 4);
    Graphics g(&dest);
    g.SetColor(Color(10, 20, 30, 40));
    g.SetDrawMode(DRAWMODE_ADDITIVE);
    // Without colourising the colour passed is white, whatever SetColor chose.
    g.DrawImage(image.get(), 0, 0);
    g.SetColorizeImages(true);
    g.DrawImage(image.get(), 0, 0);
    ASSERT_EQ(dest.blits.size(), 2u);
    EXPECT_EQ(dest.blits[0].color, Color::White);
    EXPECT_EQ(dest.blits[1].color, Color(10, 20, 30, 40));
    EXPECT_EQ(dest.blits[1].drawMode, DRAWMODE_ADDITIVE);
}

TEST(GraphicsTest, StretchedImageScalesTheClippedPartOfTheSource) {
    RecordingImage dest(100, 100);
    auto image = MakeImage(10, 5);
    Graphics g(&dest);
    g.SetFastStretch(true);
    // The destination is 20 wide for 10 source columns, so each clipped destination pixel is half
    // a source pixel; cutting off the left 10 pixels drops the first 5 source columns, which gives
    // source (5, 0, 5, 5) and destination (0, 0, 10, 10).
    g.DrawImage(image.get(), TRect<int>(-10, 0, 20, 10), TRect<int>(0, 0, 10, 5));
    ASSERT_EQ(dest.stretches.size(), 1u);
    EXPECT_EQ(dest.stretches[0].rect, TRect<int>(0, 0, 10, 10));
    EXPECT_EQ(dest.stretches[0].stretchSrc, TRect<double>(5, 0, 5, 5));
    EXPECT_TRUE(dest.stretches[0].fast);
    // Neither a destination cut away by the clip nor one of width 0 reaches StretchBlt.
    g.DrawImage(image.get(), TRect<int>(200, 0, 20, 10), TRect<int>(0, 0, 10, 5));  // clipped away
    g.DrawImage(image.get(), TRect<int>(0, 0, 0, 10), TRect<int>(0, 0, 10, 5));     // no width
    EXPECT_EQ(dest.stretches.size(), 1u);
}

// A 30 x 30 image whose every pixel is different and opaque.
std::unique_ptr<MemoryImage> MakeBoxImage() {
    std::vector<uint32_t> pixels(900);
    // i * 7919 is at most 899 * 7919 = 7,119,181, below 2^24, so no value spills into the alpha
    // byte and no two pixels repeat.
    for (int i = 0; i < 900; ++i) pixels[i] = 0xFF000000u | static_cast<uint32_t>(i * 7919);
    return MakeImage(30, 30, pixels);
}

TEST(GraphicsTest, ImageBoxOfTheImageSizeReproducesTheImage) {
    auto box = MakeBoxImage();
    auto framed = MakeImage(40, 40);
    auto plain = MakeImage(40, 40);
    // A frame exactly the image's size has no room for tiling, so its nine cells land as one plain
    // copy would, and all 1600 pixels must match.
    Graphics(framed.get()).DrawImageBox(TRect<int>(5, 5, 30, 30), box.get());
    Graphics(plain.get()).DrawImage(box.get(), 5, 5);
    EXPECT_TRUE(std::equal(framed->GetBits(), framed->GetBits() + 1600, plain->GetBits()));
}

TEST(GraphicsTest, ImageBoxTilesEdgesAndCutsTheLastTile) {
    auto box = MakeBoxImage();
    RecordingImage dest(100, 100);
    Graphics g(&dest);
    // 30 / 3 gives cells of 10; the 25 columns between the corners need tiles at x 10, 20 and 30,
    // the last one cut to 5, and the 10 rows between them need one tile.
    g.DrawImageBox(TRect<int>(0, 0, 45, 30), box.get());
    // 4 corners, then top and bottom edges interleaved: three tiles each.
    ASSERT_GE(dest.blits.size(), 10u);
    EXPECT_EQ(dest.blits[1].rect, TRect<int>(35, 0, 10, 10));  // top-right corner
    EXPECT_EQ(dest.blits[4].rect, TRect<int>(10, 0, 10, 10));
    EXPECT_EQ(dest.blits[4].srcRect, TRect<int>(10, 0, 10, 10));
    EXPECT_EQ(dest.blits[5].rect, TRect<int>(10, 20, 10, 10));
    EXPECT_EQ(dest.blits[5].srcRect, TRect<int>(10, 20, 10, 10));
    EXPECT_EQ(dest.blits[6].rect, TRect<int>(20, 0, 10, 10));
    // The cut tile keeps the start of the edge cell, source x 10..14.
    EXPECT_EQ(dest.blits[8].rect, TRect<int>(30, 0, 5, 10));  // cut by the edge clip
    EXPECT_EQ(dest.blits[8].srcRect, TRect<int>(10, 0, 5, 10));
    // Left and right edges (one tile each), then the centre, three tiles in one column.
    ASSERT_EQ(dest.blits.size(), 15u);
    EXPECT_EQ(dest.blits[10].srcRect, TRect<int>(0, 10, 10, 10));
    EXPECT_EQ(dest.blits[11].rect, TRect<int>(35, 10, 10, 10));
    EXPECT_EQ(dest.blits[14].rect, TRect<int>(30, 10, 5, 10));
    // The narrower clip used to cut the last tiles is put back once the frame is drawn.
    EXPECT_EQ(g.clipRect, TRect<int>(0, 0, 100, 100));
}

// Every pixel of the frame comes from the cell the nine-cell rule gives, whatever the
// width left over between the corners: no gap after the last whole tile.
TEST(GraphicsTest, ImageBoxCoversEveryPixelForEachLeftover) {
    auto box = MakeBoxImage();  // cells of 10 x 10
    // Maps an offset d inside a frame of the given size to the source offset the nine-cell rule
    // picks: the first 10 from the left cell, the last 10 from cells 20..29, the rest repeating
    // 10..19. For size 31, d = 20 gives 10 + 0 = 10 (the first column of a second middle tile) and
    // d = 21 gives 20.
    auto sourceColumn = [](int d, int size) {
        if (d < 10)
            return d;
        if (d >= size - 10)
            return 20 + d - (size - 10);
        return 10 + (d - 10) % 10;
    };
    // The box drawn plainly: what each source pixel becomes on this destination.
    auto plain = MakeImage(60, 60);
    Graphics(plain.get()).DrawImage(box.get(), 0, 0);
    // Widths cover middle leftovers of 0, 1, 9, 10, 11, 19, 20, 21 and 31, so the tile count and
    // the cut last tile are exercised either side of a whole tile.
    for (int width : {20, 21, 29, 30, 31, 39, 40, 41, 51}) {
        for (int height : {20, 21, 31, 41}) {
            // A fresh zeroed image for each size, so pixels left by an earlier size cannot hide a
            // gap.
            auto framed = MakeImage(60, 60);
            Graphics(framed.get()).DrawImageBox(TRect<int>(3, 4, width, height), box.get());
            int wrong = 0;
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x) {
                    uint32_t want =
                        PixelAt(*plain, sourceColumn(x, width), sourceColumn(y, height));
                    if (PixelAt(*framed, 3 + x, 4 + y) != want)
                        ++wrong;
                }
            EXPECT_EQ(wrong, 0) << width << " x " << height;
        }
    }
}

TEST(GraphicsTest, ImageBoxWithoutRoomForEdgesDrawsOnlyCorners) {
    auto box = MakeBoxImage();
    RecordingImage dest(100, 100);
    Graphics g(&dest);
    // At 20 x 20 the four 10 x 10 corners meet, leaving zero space for edges or centre.
    g.DrawImageBox(TRect<int>(0, 0, 20, 20), box.get());  // corners meet: no edge or centre
    EXPECT_EQ(dest.blits.size(), 4u);
    auto tiny = MakeImage(2, 2);
    // With 2 x 2 source cells of 0 pixels, not even the corners are drawn.
    g.DrawImageBox(TRect<int>(0, 0, 20, 20), tiny.get());  // cells of 0 pixels: nothing
    EXPECT_EQ(dest.blits.size(), 4u);
}

// A font that records its last DrawString call and counts calls; its width is a fixed 7 pixels per
// byte.
class RecordingFont : public Font {
public:
    int calls = 0;
    int lastX = 0, lastY = 0;
    std::string lastText;
    Color lastColor;
    TRect<int> lastClip;
    Graphics* lastGraphics = nullptr;

    int StringWidth(const std::string& text) override { return static_cast<int>(text.size()) * 7; }
    void DrawString(Graphics* g, int x, int y, const std::string& text, const Color& color,
                    const TRect<int>& clipRect) override {
        ++calls;
        lastGraphics = g, lastX = x, lastY = y, lastText = text, lastColor = color,
        lastClip = clipRect;
    }
    // The duplicate copies the recorded fields along with the font; the caller owns the result.
    Font* Duplicate() override { return new RecordingFont(*this); }
};

TEST(GraphicsTest, DrawStringPassesUntranslatedCoordinatesToTheFont) {
    RecordingImage dest(100, 100);
    RecordingFont font;
    Graphics g(&dest);
    // Before SetFont, DrawString does nothing, which is why calls ends at 1.
    g.DrawString("nothing", 1, 2);  // no font: nothing happens
    g.SetFont(&font);
    g.SetColor(Color(9, 8, 7));
    g.Translate(10, 20);
    g.ClipRect(0, 0, 50, 50);
    g.DrawString("Ahoy", 5, 6);
    EXPECT_EQ(font.calls, 1);
    EXPECT_EQ(font.lastGraphics, &g);
    // The font gets the caller's coordinates untranslated along with the Graphics itself, while
    // the clip it gets is already in image coordinates (10, 20, 50, 50).
    EXPECT_EQ(font.lastX, 5);
    EXPECT_EQ(font.lastY, 6);
    EXPECT_EQ(font.lastText, "Ahoy");
    EXPECT_EQ(font.lastColor, Color(9, 8, 7));
    EXPECT_EQ(font.lastClip, TRect<int>(10, 20, 50, 50));
    EXPECT_EQ(g.StringWidth("Ahoy"), 28);
    // CharWidth comes from the base Font; these expectations need 7 for a printing character and 0
    // for the null character.
    EXPECT_EQ(font.CharWidth('W'), 7);
    EXPECT_EQ(font.CharWidth('\0'), 0);
}

}  // namespace
}  // namespace Vela
