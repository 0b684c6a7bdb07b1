// Arrows and hints: the move arrows, the aiming crosshairs that slide out along the
// broadside lines, the beginners' enemy step arrows, and the start hint.
#include <algorithm>
#include <cstdlib>

#include "fonts/ImageFont.h"
#include "framework/widgets/TextHelpers.h"
#include "game/board/Board.h"
#include "game/board/BoardDrawLayers.h"
#include "game/board/BoardHost.h"
#include "game/board/BoardResources.h"
#include "game/board/GameIds.h"
#include "graphics/Graphics.h"

namespace Vela {

namespace {

constexpr int kCrosshairPulse = 200;  // updates of one red-orange-red pulse
constexpr int kEnemyArrowCell = 14;
constexpr int kAimPulse = 60;  // updates of one bright-dim-bright pulse of the aim square

int Sign(double v) {
    return v > 0 ? 1 : (v < 0 ? -1 : 0);
}

// Where a move arrow sits in its square, by direction [dx + 1][dy + 1].
constexpr int kArrowOffset[3][3][2] = {
    {{4, 4}, {0, 4}, {4, -4}},   // up-left, left, down-left
    {{4, 0}, {0, 0}, {4, -4}},   // up, (the ship), down
    {{0, 4}, {-4, 4}, {0, -4}},  // up-right, right, down-right
};

// The start hint's arrow walks around the ship at (5, 5), one square at a time.
struct HintStop {
    int until;  // first update of the next stop
    int col;
    int row;
};
constexpr HintStop kHintStops[] = {{88, 4, 4},  {175, 5, 4}, {262, 6, 4}, {349, 6, 5},
                                   {436, 6, 6}, {523, 5, 6}, {610, 4, 6}};

}  // namespace

void Board::DrawArrow(int fromCol, int fromRow, int col, int row, bool withEnemyArrows,
                      Graphics* g) {
    if (!OnBoard(col, row) || !OnBoard(fromCol, fromRow) || !CanMoveTo(col, row))
        return;
    const int dx = col - fromCol;
    const int dy = row - fromRow;
    if (std::abs(dx) > 1 || std::abs(dy) > 1)
        return;  // not next to the ship: no arrow, and no enemy arrows either
    const int x = GetXAt(col);
    const int y = GetYAt(row);
    if (dx == 0 && dy == 0) {
        DrawCrosshairs(fromCol, fromRow, g);
    } else {
        const int* offset = kArrowOffset[dx + 1][dy + 1];
        Graphics clipped(*g);
        clipped.ClipRect(x, y, SQUARE_SIZE, SQUARE_SIZE);
        clipped.DrawImage(Art().arrowImages[dx + 1][dy + 1], x + offset[0], y + offset[1]);
    }
    if (withEnemyArrows)
        DrawEnemyArrows(col, row, g);
}

// One crosshair on each broadside line the guns can reach, sliding out from the ship
// three pixels per update of hovering, as far as the cannonballs would fly.
void Board::DrawCrosshairs(int fromCol, int fromRow, Graphics* g) {
    const int x = GetXAt(fromCol);
    const int y = GetYAt(fromRow);
    const int t = 2 * (updateCnt % kCrosshairPulse);
    const int green = t >= 200 ? 455 - t : t + 55;
    const bool tutorial = app->TutorialMode();
    // Updates of hovering past the delay; never negative, so a crosshair never
    // slides the wrong way from the ship.
    const int k = std::max(hover[fromCol][fromRow] - (tutorial ? 0 : hoverDelay), 0);
    Image* crosshair = BoardLayers::BoardImage(*this, IMAGE_CROSSHAIR);
    Graphics tinted(*g);
    BoardLayers::Tint(&tinted, Color(255, green, 0));
    for (int i = -1; i <= 1; ++i) {
        for (int j = -1; j <= 1; ++j) {
            const int n = (i == 0 && j == 0)
                              ? 0
                              : CannonLife(fromCol, fromRow, shipHeading, fromCol + i, fromRow + j);
            if (n <= 0)
                continue;
            const int u = std::min(3 * k, SQUARE_SIZE * n);
            BoardLayers::DrawClipped(&tinted, crosshair,
                                     TRect<int>(x + i * u, y + j * u, SQUARE_SIZE, SQUARE_SIZE),
                                     x + i * u + 8, y + j * u + 8);
        }
    }
}

void Board::DrawEnemyArrows(int col, int row, Graphics* g) {
    if (level > 5 || app->SkillLevel() != 1 || app->TutorialMode())
        return;
    Image* arrows = BoardLayers::BoardImage(*this, IMAGE_ENEMYARROWS);
    for (const Enemy* e : enemies) {
        const int ex = Sign(col - e->x);
        const int ey = Sign(row - e->y);
        const int x = GetXAt(static_cast<int>(e->x) + ex);
        const int y = GetYAt(static_cast<int>(e->y) + ey);
        BoardLayers::DrawClipped(
            g, arrows,
            TRect<int>(x - kEnemyArrowCell * ex + 12, y - kEnemyArrowCell * ey + 12,
                       kEnemyArrowCell, kEnemyArrowCell),
            x - 2, y - 2);
    }
}

namespace BoardLayers {

// A pulsing gold frame two pixels wide inside the square's cell.
void DrawAimSquare(Board& board, Graphics* g) {
    int col = 0, row = 0;
    if (!board.GetAimSquare(col, row))
        return;
    // The bonus field lies one square in from the sea's corner.
    const int shift = board.bonusLevel ? 1 : 0;
    const int x = Board::GetXAt(col + shift);
    const int y = Board::GetYAt(row + shift);
    if (!board.bonusLevel)
        board.DrawArrow(board.shipCol, board.shipRow, col, row, true, g);
    const int t = board.updateCnt % kAimPulse;
    const int alpha = 200 + 55 * (t < kAimPulse / 2 ? t : kAimPulse - t) / (kAimPulse / 2);
    Graphics lit(*g);
    lit.SetColor(Color(255, 240, 40, alpha));
    lit.DrawRect(x + 1, y + 1, SQUARE_SIZE - 3, SQUARE_SIZE - 3);
    lit.DrawRect(x + 2, y + 2, SQUARE_SIZE - 5, SQUARE_SIZE - 5);
}

void DrawHoverArrows(Board& board, Graphics* g) {
    for (int col = 0; col < BOARD_SQUARES; ++col)
        for (int row = 0; row < BOARD_SQUARES; ++row)
            if (board.hover[col][row] > board.hoverDelay)
                board.DrawArrow(board.shipCol, board.shipRow, col, row, true, g);
}

void StartHintSquare(int updateCnt, int& col, int& row) {
    col = 4;
    row = 5;
    for (const HintStop& stop : kHintStops) {
        if (updateCnt < stop.until) {
            col = stop.col;
            row = stop.row;
            return;
        }
    }
}

int UpdatesToNextHintSquare(int updateCnt) {
    for (const HintStop& stop : kHintStops)
        if (updateCnt < stop.until)
            return stop.until - updateCnt;
    return Widget::kNoPictureDue;
}

void DrawStartHint(Board& board, Graphics* g) {
    const int top = Board::GetYAt(2);
    board.DrawTutorialBox(Board::GetXAt(3) - 4, top - 5, Board::GetXAt(5) + 12, top + 10, g);
    if (board.Art().tutFont != nullptr) {
        g->SetFont(board.Art().tutFont);
        g->SetColor(Color(255, 255, 0));
        WriteCenteredLine(g, board.width, top + 20, "This is your ship.  Click on");
        WriteCenteredLine(g, board.width, top + 37, "an adjacent square to move");
        WriteCenteredLine(g, board.width, top + 54, "there or click on your ship");
        WriteCenteredLine(g, board.width, top + 71, "to fire broadsides!");
    }
    int col = 0, row = 0;
    StartHintSquare(board.updateCnt, col, row);
    board.DrawArrow(5, 5, col, row, false, g);
}

}  // namespace BoardLayers
}  // namespace Vela
