// A frame of a sheet, selected by clipping to its cell and drawing the whole sheet
// offset, looks exactly like the same cell drawn as an image of its own: soft-edged,
// colour-keyed, tinted and additive, and cut by the screen's edge.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "GameArt.h"
#include "graphics/DDImage.h"
#include "graphics/Graphics.h"

namespace Vela {
namespace {

// Side of one sheet cell in pixels, used both to cut cells out and to place the clip, so cell
// (col, row) starts at (col * 40, row * 40) in the sheet; for example, (5, 3) starts at (200,
// 120).
constexpr int kCell = 40;

// One TestScreen is shared by every Draw call, and Draw repaints the background first, so each
// result starts from the same picture.
struct SheetCell : ::testing::Test {
    TestScreen screen;

    // Returns an owning image built from raw pixels of the given size, with its surface already
    // generated so it can be drawn at once.
    std::unique_ptr<DDImage> Make(const std::vector<uint32_t>& pixels, int w, int h) {
        auto image = std::make_unique<DDImage>(&GameArt::Get().Interface());
        image->SetBits(pixels.data(), w, h);
        image->GenerateDDSurface();
        return image;
    }

    // Copies the 40 x 40 block at (col, row) out of a sheet that is sheetW pixels wide, row by
    // row; the cell must lie wholly inside the sheet.
    static std::vector<uint32_t> Cell(const std::vector<uint32_t>& sheet, int sheetW, int col,
                                      int row) {
        std::vector<uint32_t> out(kCell * kCell);
        for (int y = 0; y < kCell; ++y)
            for (int x = 0; x < kCell; ++x)
                out[y * kCell + x] =
                    sheet[static_cast<size_t>(row * kCell + y) * sheetW + col * kCell + x];
        return out;
    }

    // The screen after drawing, on a patterned background so that blends show.
    std::vector<uint32_t> Draw(const std::function<void(Graphics&)>& draw, const Color& color,
                               int mode) {
        // Fills the screen with 20 x 20 blocks of varying colour, so that a wrong blend or a wrong
        // additive sum changes visible pixels; for example, the block at (40, 20) gets (120, 100,
        // 164).
        Graphics g(&screen.ScreenImage());
        for (int y = 0; y < TestScreen::kHeight; y += 20)
            for (int x = 0; x < TestScreen::kWidth; x += 20) {
                g.SetColor(Color((x * 3) & 255, (y * 5) & 255, ((x + y) * 7) & 255));
                g.FillRect(x, y, 20, 20);
            }
        g.SetColor(color);
        // White leaves colourizing off, so the "soft" and "colour-keyed" kinds draw untinted.
        g.SetColorizeImages(!(color == Color::White));
        g.SetDrawMode(mode);
        draw(g);
        // Returns a copy of the pixels, because the next Draw repaints the same screen.
        const uint32_t* p = screen.Pixels();
        return std::vector<uint32_t>(p, p + TestScreen::kWidth * TestScreen::kHeight);
    }
};

TEST_F(SheetCell, ThroughItsClipEqualsTheCellAsAnImage) {
    auto* ships = static_cast<DDImage*>(GameArt::Get().Load("goodship"));
    ASSERT_NE(ships, nullptr);
    const int w = ships->GetWidth(), h = ships->GetHeight();
    const std::vector<uint32_t> soft(ships->GetBits(), ships->GetBits() + w * h);
    std::vector<uint32_t> hard = soft;
    // Builds the colour-keyed variant: pixels with alpha of 128 or more become fully opaque, and
    // all others become 0; 0x80xxxxxx turns into 0xFFxxxxxx, while 0x7Fxxxxxx turns into 0.
    for (uint32_t& p : hard) p = (p >> 24) >= 128 ? p | 0xFF000000u : 0;

    const struct {
        const char* what;
        const std::vector<uint32_t>* pixels;
        Color color;
        int mode;
    } kinds[] = {
        {"soft", &soft, Color::White, DRAWMODE_NORMAL},
        {"colour-keyed", &hard, Color::White, DRAWMODE_NORMAL},
        {"tinted", &soft, Color(0, 0, 0, 125), DRAWMODE_NORMAL},
        {"additive", &soft, Color::White, DRAWMODE_ADDITIVE},
        {"additive tinted", &hard, Color(255, 255, 255, 100), DRAWMODE_ADDITIVE},
    };
    // Places on the screen: inside, and cut by each edge.
    const int places[][2] = {{300, 200}, {-15, 100}, {620, 30}, {200, -22}, {90, 465}};
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.what);
        auto sheet = Make(*kind.pixels, w, h);
        // Both variants must come out with transparency, so both paths draw through the
        // transparent blitters.
        ASSERT_EQ(sheet->hasTrans, true);
        // The chosen cells need a sheet at least 16 cells wide and 8 high.
        for (int col : {0, 5, 15})
            for (int row : {0, 3, 7})
                for (const auto& place : places) {
                    auto cell = Make(Cell(*kind.pixels, w, col, row), kCell, kCell);
                    const int x = place[0], y = place[1];
                    auto clipped = Draw(
                        [&](Graphics& g) {
                            Graphics c(g);
                            // Only the cell's place is inside the clip, and the whole sheet is
                            // shifted back by the cell's offset so that exactly that cell lands
                            // there.
                            c.ClipRect(x, y, kCell, kCell);
                            c.DrawImage(sheet.get(), x - col * kCell, y - row * kCell);
                        },
                        kind.color, kind.mode);
                    auto own = Draw([&](Graphics& g) { g.DrawImage(cell.get(), x, y); }, kind.color,
                                    kind.mode);
                    // Stops at the first mismatch and names the cell and place, since later cases
                    // would repeat the same failure.
                    ASSERT_EQ(clipped, own)
                        << "cell " << col << "," << row << " at " << x << "," << y;
                }
    }
}

}  // namespace
}  // namespace Vela
