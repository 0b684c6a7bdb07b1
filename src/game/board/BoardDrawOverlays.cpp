// Pictures over the whole board, outside the sea's shift: the extra-life banner and
// the game-over picture.
#include "fonts/ImageFont.h"
#include "framework/widgets/TextHelpers.h"
#include "game/board/Board.h"
#include "game/board/BoardDrawLayers.h"
#include "game/board/BoardHost.h"
#include "game/board/BoardResources.h"
#include "game/board/GameIds.h"
#include "graphics/Graphics.h"

namespace Vela::BoardLayers {

namespace {

constexpr int kBannerFadeUpdates = 20;     // the banner fades out over its last updates
constexpr double kBannerFadeStep = 12.75;  // 255 / 20

}  // namespace

void DrawExtraLifeBanner(const Board& board, Graphics* g) {
    if (board.extraLifeTimer <= 0)
        return;
    // The banner draws through a copy, so its colour, tint and font never leak back into g.
    Graphics banner(*g);
    banner.SetColor(Color::White);
    // The tint applies only in the last 20 updates; before that the banner shows at full strength.
    if (board.extraLifeTimer <= kBannerFadeUpdates)
        Tint(&banner,
             Color(255, 255, 255, static_cast<int>(board.extraLifeTimer * kBannerFadeStep)));
    banner.DrawImage(BoardImage(board, IMAGE_BONUSSHIP), board.width / 2 - 63,
                     board.height / 2 - 73);
    // Without the font the banner is only the picture, with no caption.
    if (board.Art().font1 != nullptr) {
        banner.SetFont(board.Art().font1);
        banner.SetColor(Color(255, 255, 0));
        WriteCenteredLine(&banner, board.width, board.height / 2 + 63, "EXTRA LIFE!");
    }
}

void DrawGameOverPicture(const Board& board, Graphics* g) {
    Graphics picture(*g);
    // Clears any tint on the copy, so the picture shows untinted whatever tint g carries.
    TintOff(&picture);
    picture.DrawImage(BoardImage(board, IMAGE_GAMEOVER), board.width / 2 - 132,
                      board.height / 2 - 75);
}

// A timer from 1 to 9 is off and 10 to 19 is on, and so on alternately.
void DrawThreatFlash(const Board& board, Graphics* g) {
    // Four blinks, on for 10 updates and off for 10.
    if (board.threatFlashTimer <= 0 || (board.threatFlashTimer / 10) % 2 == 0)
        return;
    // A translucent fill inside each threatening square, then a solid outline over it one pixel in
    // from the cell's edge.
    g->SetColor(Color(255, 40, 20, 120));
    for (const Board::Square& s : board.threatSquares)
        g->FillRect(Board::GetXAt(s.col) + 1, Board::GetYAt(s.row) + 1, SQUARE_SIZE - 2,
                    SQUARE_SIZE - 2);
    g->SetColor(Color(255, 90, 60));
    for (const Board::Square& s : board.threatSquares)
        g->DrawRect(Board::GetXAt(s.col) + 1, Board::GetYAt(s.row) + 1, SQUARE_SIZE - 3,
                    SQUARE_SIZE - 3);
}

}  // namespace Vela::BoardLayers
