// The talking pirate as drawn: faded, bobbing, with the mouth of its line and the eye
// that glows only when the head is fully shown.
#include "DrawFixture.h"
#include "game/board/Pirate.h"

namespace Vela {
namespace {

// The pirate widget sits at (142, 10), 200 x 200, and starts fully faded in.
struct PirateDraw : DrawFixture {
    std::unique_ptr<Pirate> pirate;

    void SetUp() override {
        DrawFixture::SetUp();
        pirate = std::make_unique<Pirate>(&app);
        pirate->Resize(142, 10, 200, 200);
        pirate->fade = 1;
    }

    // Clears, draws, then copies the whole screen, so later draws do not change the picture kept.
    Picture RenderPirate() {
        screen.Clear();
        screen.DrawWidget(*pirate);
        const uint32_t* p = screen.Pixels();
        return Picture(p, p + TestScreen::kWidth * TestScreen::kHeight);
    }

    // The widget's own rectangle, built once.
    static const TRect<int>& Area() {
        static const TRect<int> area(142, 10, 200, 200);
        return area;
    }

    // Counts pixels in the widget's area that differ from opaque black, 0xFF000000 in the Pixels
    // layout.
    int Inked(const Picture& p) { return Differing(p, Picture(p.size(), 0xFF000000u), Area()); }
};

TEST_F(PirateDraw, FadesWithItsFadeAndHidesBelowAThousandth) {
    const int full = Inked(RenderPirate());
    EXPECT_GT(full, 10000);
    // Below a thousandth, nothing is drawn at all.
    pirate->fade = 0.0005;
    EXPECT_EQ(Inked(RenderPirate()), 0);
    // Half faded: the same outline, half as bright.
    pirate->fade = 1;
    const Picture bright = RenderPirate();
    pirate->fade = 0.5;
    const Picture dim = RenderPirate();
    // Sums of the three colour bytes over the screen: at most 307200 * 765 = 235,008,000, which
    // fits in 32 bits.
    uint32_t sumBright = 0, sumDim = 0;
    for (size_t i = 0; i < bright.size(); ++i) {
        sumBright += (bright[i] & 0xFF) + (bright[i] >> 8 & 0xFF) + (bright[i] >> 16 & 0xFF);
        sumDim += (dim[i] & 0xFF) + (dim[i] >> 8 & 0xFF) + (dim[i] >> 16 & 0xFF);
    }
    EXPECT_NEAR(static_cast<double>(sumDim) / sumBright, 0.5, 0.02);
}

TEST_F(PirateDraw, TheMouthMovesWhileTalkingAndClosesAfterTheLine) {
    const Picture closed = RenderPirate();
    pirate->Play(4);
    for (int i = 0; i < 3; ++i)  // past the first pair, whose mouth is the closed one
        pirate->Update();
    ASSERT_NE(pirate->CurrentMouth(), 0);
    // Only the mouth block, 100 x 73 at the head's bottom right, changes.
    pirate->bobX = pirate->bobY = 0;
    const Picture talkingStill = RenderPirate();
    // The head is drawn 4 across and 8 down in the widget; the mouth block starts 80 across and
    // 107 down from that.
    const TRect<int> mouth(142 + 4 + 80, 10 + 8 + 107, 100, 73);
    EXPECT_GT(Differing(closed, talkingStill, mouth), 100);
    // The two counts are equal only when no pixel outside the mouth block changes.
    EXPECT_EQ(Differing(closed, talkingStill, Area()), Differing(closed, talkingStill, mouth));

    // Sequence 4 lasts 110 updates, so 200 are enough for the line to end.
    for (int i = 0; i < 200 && pirate->talking; ++i) pirate->Update();
    ASSERT_FALSE(pirate->talking);
    pirate->bobX = pirate->bobY = 0;
    // With the line over, the mouth is the closed one again and the picture matches pixel for
    // pixel.
    EXPECT_EQ(Differing(closed, RenderPirate()), 0);
}

TEST_F(PirateDraw, TheEyeGlowsOnlyWhenTheHeadIsFullyShown) {
    const TRect<int> eye(142 + 4 + 91, 10 + 8 + 80, 20, 14);
    const Picture plain = RenderPirate();
    pirate->eyeGlow = true;
    EXPECT_GT(Differing(plain, RenderPirate(), eye), 20);
    // Every changed pixel lies in the eye's 20 x 14 block.
    EXPECT_EQ(Differing(plain, RenderPirate()), Differing(plain, RenderPirate(), eye));
    // At a fade just short of full, setting the glow changes nothing.
    pirate->fade = 0.99;
    const Picture fadingWithGlow = RenderPirate();
    pirate->eyeGlow = false;
    EXPECT_EQ(Differing(fadingWithGlow, RenderPirate()), 0);
}

// Phases from 0 to just under 2 pi, in steps of 0.3, cover a full turn of the bob; the box of
// every non-black pixel is tracked.
TEST_F(PirateDraw, BobsWithinEightPixelsAcrossAndSixteenDown) {
    int left = 640, top = 480, right = 0, bottom = 0;
    for (double phase = 0; phase < 6.28; phase += 0.3) {
        pirate->bobX = pirate->bobY = phase;
        const Picture p = RenderPirate();
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x)
                if ((p[static_cast<size_t>(y) * 640 + x] & 0xFFFFFF) != 0) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
    }
    EXPECT_GE(left, 142);
    EXPECT_GE(top, 10);
    // The drawn image is 180 across and 180 down; the bob may add up to 8 across and 16 down.
    EXPECT_LE(right, 142 + 180 + 8);
    EXPECT_LE(bottom, 10 + 180 + 16);
}

TEST_F(PirateDraw, HiddenWhileTheHelpScreenIsShown) {
    // With the help screen shown, the widget draws nothing even at full fade.
    app.helpShown = true;
    EXPECT_EQ(Inked(RenderPirate()), 0);
}

}  // namespace
}  // namespace Vela
