// Rasterisers of the drawing context: polygon scan conversion with pixel-centre
// sampling, line clipping, and the box handed on for rotated images.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "graphics/Graphics.h"
#include "graphics/MemoryImage.h"

namespace Vela {
namespace {

// Color(255, 0, 0) packs red into the low byte with alpha 255.
constexpr uint32_t kInk = 0xFF0000FF;

int CountInk(MemoryImage& image) {
    int count = 0;
    // Only exact matches count, so a blended pixel would not.
    for (int i = 0; i < image.GetWidth() * image.GetHeight(); ++i)
        count += image.GetBits()[i] == kInk;
    return count;
}

class PolyFillTest : public ::testing::Test {
protected:
    PolyFillTest() {
        image.Create(20, 20);
        context = std::make_unique<Graphics>(&image);  // clip rectangle of the created size
        context->SetColor(Color(255, 0, 0));
    }
    // Pixels are addressed row by row with a stride of 20.
    bool Ink(int x, int y) { return image.GetBits()[y * 20 + x] == kInk; }

    MemoryImage image{nullptr};
    std::unique_ptr<Graphics> context;
};

TEST_F(PolyFillTest, TriangleSamplesPixelCentres) {
    TPoint<int> triangle[] = {{0, 0}, {10, 0}, {0, 10}};
    context->PolyFill(triangle, 3);
    // Row y gets 10 - y pixels, and 10 + 9 + ... + 1 = 55. Centres exactly on the slanted edge,
    // such as (9.5, 0.5) and (0.5, 9.5), are filled.
    EXPECT_EQ(CountInk(image), 55);
    for (int x = 0; x < 10; ++x) EXPECT_TRUE(Ink(x, 0)) << x;
    EXPECT_FALSE(Ink(10, 0));
    EXPECT_TRUE(Ink(0, 9));
    EXPECT_FALSE(Ink(1, 9));
    EXPECT_FALSE(Ink(0, 10));
}

TEST_F(PolyFillTest, RectangleCoversItsHalfOpenArea) {
    TPoint<int> square[] = {{2, 3}, {7, 3}, {7, 9}, {2, 9}};
    context->PolyFill(square, 4);
    // Columns 2 to 6 and rows 3 to 8 are filled; the right and bottom edges are excluded.
    EXPECT_EQ(CountInk(image), 5 * 6);
    EXPECT_TRUE(Ink(2, 3));
    EXPECT_TRUE(Ink(6, 8));
    EXPECT_FALSE(Ink(7, 8));
}

TEST_F(PolyFillTest, ConcavePolygonLeavesItsNotchEmpty) {
    // A "U": the notch between x 4 and 8 above y 6 stays empty.
    TPoint<int> u[] = {{0, 0}, {4, 0}, {4, 6}, {8, 6}, {8, 0}, {12, 0}, {12, 10}, {0, 10}};
    context->PolyFill(u, 8);
    // 120 pixels of the outer box minus the 24 of the notch give 96.
    EXPECT_EQ(CountInk(image), 12 * 10 - 4 * 6);
    EXPECT_FALSE(Ink(5, 2));
    EXPECT_TRUE(Ink(5, 7));
}

TEST_F(PolyFillTest, FillsOnlyInsideTheClipAndFollowsTheTranslation) {
    context->Translate(3, 3);
    // The clip is given in translated coordinates, so pixels 3 to 7 are filled on both axes.
    context->ClipRect(0, 0, 5, 5);  // destination (3, 3, 5, 5)
    TPoint<int> big[] = {{-10, -10}, {30, -10}, {30, 30}, {-10, 30}};
    context->PolyFill(big, 4);
    EXPECT_EQ(CountInk(image), 25);
    EXPECT_TRUE(Ink(3, 3));
    EXPECT_TRUE(Ink(7, 7));
    EXPECT_FALSE(Ink(8, 7));
}

TEST_F(PolyFillTest, DegenerateInputsDrawNothing) {
    TPoint<int> one[] = {{5, 5}};
    // A single point and three collinear points enclose no area, and a count of 0 is ignored.
    TPoint<int> flat[] = {{0, 5}, {10, 5}, {5, 5}};
    context->PolyFill(one, 1);
    context->PolyFill(flat, 3);
    context->PolyFill(one, 0);
    EXPECT_EQ(CountInk(image), 0);
}

// Records what the context hands to the destination image.
class RecordingImage : public Image {
public:
    // Only the size is set and no pixels exist. The two overrides record their arguments instead
    // of drawing.
    RecordingImage(int w, int h) {
        width = w;
        height = h;
    }
    void DrawLine(double x1, double y1, double x2, double y2, const Color&, int) override {
        lines.push_back({x1, y1, x2, y2});
    }
    void BltRotated(Image*, int x, int y, const TRect<int>& srcRect, const Color&, int, double,
                    int centerX, int centerY) override {
        blits.push_back({x, y, srcRect, centerX, centerY});
    }
    struct Line {
        double x1, y1, x2, y2;
    };
    struct Blit {
        int x, y;
        TRect<int> rect;
        int centerX, centerY;
    };
    std::vector<Line> lines;
    std::vector<Blit> blits;
};

TEST(LineClip, ClipsEndPointsOntoTheClipBoundaries) {
    struct Case {
        int x1, y1, x2, y2;
        bool drawn;
        double cx1, cy1, cx2, cy2;
    };
    // The clip ends at 19, not 20. For (-10, 0) to (10, 20) the slope is 1, so the line enters at
    // (0, 10) and leaves at (9, 19).
    const Case cases[] = {
        {2, 5, 6, 5, true, 2, 5, 6, 5},          // inside: unchanged
        {-10, 5, 30, 5, true, 0, 5, 19, 5},      // both ends cut
        {-10, -10, 30, 30, true, 0, 0, 19, 19},  // diagonal through corners
        {5, -10, 5, 30, true, 5, 0, 5, 19},      // vertical
        {-5, 0, -1, 19, false, 0, 0, 0, 0},      // both left of the clip
        {0, 25, 19, 30, false, 0, 0, 0, 0},      // both below
        {-10, 0, 10, 20, true, 0, 10, 9, 19},    // cut at left and bottom
    };
    for (const Case& c : cases) {
        RecordingImage image(20, 20);
        Graphics g(&image);
        g.DrawLine(c.x1, c.y1, c.x2, c.y2);
        ASSERT_EQ(image.lines.size(), c.drawn ? 1u : 0u) << c.x1 << "," << c.y1;
        if (!c.drawn)
            continue;
        EXPECT_DOUBLE_EQ(image.lines[0].x1, c.cx1);
        EXPECT_DOUBLE_EQ(image.lines[0].y1, c.cy1);
        EXPECT_DOUBLE_EQ(image.lines[0].x2, c.cx2);
        EXPECT_DOUBLE_EQ(image.lines[0].y2, c.cy2);
    }
}

TEST(LineClip, TranslatesBeforeClipping) {
    RecordingImage image(20, 20);
    Graphics g(&image);
    g.Translate(5, 5);
    g.DrawLine(0, 0, 20, 0);
    ASSERT_EQ(image.lines.size(), 1u);
    EXPECT_DOUBLE_EQ(image.lines[0].x1, 5);
    // After translation the line runs 5 to 25 and is cut at 19.
    EXPECT_DOUBLE_EQ(image.lines[0].x2, 19);
    EXPECT_DOUBLE_EQ(image.lines[0].y1, 5);
}

TEST(RotatedImage, AngleZeroCoversTheImageItself) {
    RecordingImage dest(100, 100);
    MemoryImage sprite(nullptr);
    sprite.Create(11, 6);
    Graphics g(&dest);
    g.Translate(2, 3);
    g.DrawImageRotated(&sprite, 10, 20, 0.0);
    ASSERT_EQ(dest.blits.size(), 1u);
    EXPECT_EQ(dest.blits[0].x, 12);
    EXPECT_EQ(dest.blits[0].y, 23);
    EXPECT_EQ(dest.blits[0].rect, TRect<int>(0, 0, 11, 6));
    // The centre is half the sprite size in integers: 11 / 2 = 5 and 6 / 2 = 3.
    EXPECT_EQ(dest.blits[0].centerX, 5);
    EXPECT_EQ(dest.blits[0].centerY, 3);
}

TEST(RotatedImage, QuarterTurnPadsAndClipsTheBox) {
    RecordingImage dest(100, 100);
    MemoryImage sprite(nullptr);
    sprite.Create(10, 4);
    Graphics g(&dest);
    g.DrawImageRotated(&sprite, 0, 10, M_PI / 2);
    // padX = (int)((4 - 10) / 2 + 0.5) = -2, padY = (int)((10 - 4) / 2 + 0.5) = 3.
    ASSERT_EQ(dest.blits.size(), 1u);
    EXPECT_EQ(dest.blits[0].x, 2);
    EXPECT_EQ(dest.blits[0].y, 7);
    // The box is moved by the pads to x 0 + 2, y 10 - 3. Its rectangle is (-padX, -padY) and 10 -
    // 4 by 4 + 6, giving 6 x 10.
    EXPECT_EQ(dest.blits[0].rect, TRect<int>(2, -3, 6, 10));

    Graphics clipped(&dest);
    clipped.ClipRect(0, 0, 100, 9);
    clipped.DrawImageRotated(&sprite, 0, 10, M_PI / 2);
    ASSERT_EQ(dest.blits.size(), 2u);
    // The box covers rows 7 to 16. The clip ends at row 8, leaving a height of 2.
    EXPECT_EQ(dest.blits[1].rect, TRect<int>(2, -3, 6, 2));

    Graphics outside(&dest);
    outside.DrawImageRotated(&sprite, 200, 200, 0.3);
    // A box lying wholly outside the clip records no blit.
    EXPECT_EQ(dest.blits.size(), 2u);
}

}  // namespace
}  // namespace Vela
