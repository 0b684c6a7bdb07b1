// A seeded board, with the game's art, drawn into the game's screen at its place
// right of the sidebar; and the pixel comparisons the drawing tests make.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "BoardTestSupport.h"
#include "DrawTestSupport.h"
#include "graphics/MemoryImage.h"
#include "graphics/Rect.h"

namespace Vela {

using Picture = std::vector<uint32_t>;  // a copy of the whole screen, 0xAABBGGRR

struct DrawFixture : BoardFixture {
    static constexpr int kBoardX = 173;
    static constexpr int kSeaShift = 12;
    TestScreen screen;

    void SetUp() override {
        GameArt& art = GameArt::Get();
        ASSERT_TRUE(art.Complete()) << "missing art:" << art.missing;
        art.InstallInto(app);
    }

    // A new game at the given skill, placed where the game puts it.
    Board& MakeDrawnBoard(int skill = 2, unsigned seed = 1, bool tutorial = false) {
        Board& b = MakeBoard(skill, seed, tutorial);
        b.Resize(kBoardX, 0, 467, 480);
        return b;
    }

    // The board drawn over a black screen.
    Picture Render() {
        screen.Clear();
        screen.DrawWidget(*board);
        const uint32_t* p = screen.Pixels();
        return Picture(p, p + TestScreen::kWidth * TestScreen::kHeight);
    }

    // The screen rectangle of square (col, row) as drawn: right of the sidebar, 12 down.
    static TRect<int> SquareOnScreen(int col, int row) {
        return TRect<int>(kBoardX + Board::GetXAt(col), kSeaShift + Board::GetYAt(row), SQUARE_SIZE,
                          SQUARE_SIZE);
    }

    // An image of one packed 0xAABBGGRR colour, to stand in for a picture of the game.
    static std::unique_ptr<MemoryImage> SolidImage(int w, int h, uint32_t pixel) {
        auto image = std::make_unique<MemoryImage>(nullptr);
        image->SetBits(std::vector<uint32_t>(static_cast<size_t>(w) * h, pixel).data(), w, h);
        return image;
    }

    // How many pixels of the rectangle differ between two pictures.
    static int Differing(const Picture& a, const Picture& b, const TRect<int>& r) {
        int count = 0;
        for (int y = r.y; y < r.y + r.height; ++y)
            for (int x = r.x; x < r.x + r.width; ++x) {
                const size_t i = static_cast<size_t>(y) * TestScreen::kWidth + x;
                count += ((a[i] ^ b[i]) & 0xFFFFFF) != 0;
            }
        return count;
    }

    static int Differing(const Picture& a, const Picture& b) {
        return Differing(a, b, TRect<int>(0, 0, TestScreen::kWidth, TestScreen::kHeight));
    }
};

}  // namespace Vela
