// The sea under the ships: the backdrop, the level's fade, the grid, the whirlpools
// and the islands and wrecks with their frame clocks.
#include <algorithm>

#include "game/board/Board.h"
#include "game/board/BoardDrawLayers.h"
#include "game/board/GameIds.h"
#include "graphics/Graphics.h"

namespace Vela::BoardLayers {

namespace {

constexpr int kSidebarWidth = 173;
constexpr int kCell = 40;           // ships, whirlpools and wrecks
constexpr int kIslandCell = 42;     // islands overlap their square by 2 pixels at the top left
constexpr int kFadeInUpdates = 34;  // the last update of a level's fade-in
constexpr double kFadeInStep = 7.2857142857;  // 255 / 35 per update
constexpr int kWhirlStages = 15;              // appear and disappear frames are 0..15

}  // namespace

void DrawBackdrop(const Board& board, Graphics* g) {
    g->DrawImage(BoardImage(board, IMAGE_BACKDROP), 0, 0,
                 TRect<int>(kSidebarWidth, 0, board.width, board.height));
}

void ApplyFade(const Board& board, Graphics* g) {
    g->SetColor(Color::White);
    int alpha = -1;
    if (board.phase == PHASE_GAME_OVER)
        alpha = std::max(255 - (board.updateCnt - board.gameOverTick), 0);
    else if (board.updateCnt - board.levelStartTick <= kFadeInUpdates)
        alpha = static_cast<int>((board.updateCnt - board.levelStartTick) * kFadeInStep);
    if (alpha >= 0)
        Tint(g, Color(255, 255, 255, alpha));
}

void DrawGrid(const Board& board, Graphics* g) {
    g->DrawImage(BoardImage(board, IMAGE_GRID), 4, 0);
}

void DrawWhirlpools(const Board& board, Graphics* g) {
    Graphics additive(*g);
    additive.SetDrawMode(DRAWMODE_ADDITIVE);
    for (const Whirlpool* w : board.whirlpools) {
        const int t = w->timer;
        int id = -1;
        int frame = 0;
        if (t < 0 || (w->active && t > kWhirlStages)) {
            id = IMAGE_WHIRL;
            frame = w->frame;
        } else if (t <= kWhirlStages) {
            id = w->active ? IMAGE_WHIRLAPPEAR : IMAGE_WHIRLDISAPPEAR;
            frame = t;
        }
        // Not active and past its disappearing frames: gone.
        if (id >= 0)
            DrawCell(&additive, BoardImage(board, id), Board::GetXAt(w->col), Board::GetYAt(w->row),
                     kCell, kCell, 0, frame);
    }
}

void DrawIslandsAndWrecks(const Board& board, Graphics* g) {
    Image* islands = BoardImage(board, IMAGE_ISLANDS);
    Image* rubble = BoardImage(board, IMAGE_RUBBLE);
    const int tick = board.updateCnt;
    for (int col = 0; col < BOARD_SQUARES; ++col) {
        for (int row = 0; row < BOARD_SQUARES; ++row) {
            const int x = Board::GetXAt(col);
            const int y = Board::GetYAt(row);
            const int look = board.islands[col][row];
            if (look != 0) {
                const int f = (tick / 14 + col + row) % 4;
                DrawClipped(g, islands, TRect<int>(x - 2, y - 2, kIslandCell, kIslandCell),
                            x - kIslandCell * f - 2, y - kIslandCell * look + 40);
            } else if (board.wrecks[col][row] != 0) {
                DrawCell(g, rubble, x, y, kCell, kCell, (tick / 30 + col + row) % 12, 0);
            }
        }
    }
}

}  // namespace Vela::BoardLayers
