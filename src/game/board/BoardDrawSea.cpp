// The sea under the ships: the backdrop, the level's fade, the grid, the whirlpools
// and the islands and wrecks with their frame clocks.
#include <algorithm>
#include <vector>

#include "game/board/Board.h"
#include "game/board/BoardDrawLayers.h"
#include "game/board/GameIds.h"
#include "game/board/SeaCache.h"
#include "graphics/Graphics.h"
#include "graphics/RectCover.h"

namespace Vela::BoardLayers {

namespace {

constexpr int kSidebarWidth = 173;
constexpr int kCell = 40;           // ships, whirlpools and wrecks
constexpr int kIslandCell = 42;     // islands overlap their square by 2 pixels at the top left
constexpr int kFadeInUpdates = 34;  // the last update of a level's fade-in
constexpr double kFadeInStep = 7.2857142857;  // 255 / 35 per update
constexpr int kWhirlStages = 15;              // appear and disappear frames are 0..15
constexpr int kGridX = 4;

}  // namespace

void DrawBackdrop(const Board& board, Graphics* g) {
    g->DrawImage(BoardImage(board, IMAGE_BACKDROP), 0, 0,
                 TRect<int>(kSidebarWidth, 0, board.width, board.height));
}

int FadeAlpha(const Board& board) {
    if (board.phase == PHASE_GAME_OVER)
        return std::max(255 - (board.updateCnt - board.gameOverTick), 0);
    if (board.updateCnt - board.levelStartTick <= kFadeInUpdates)
        return static_cast<int>((board.updateCnt - board.levelStartTick) * kFadeInStep);
    return -1;
}

void ApplyFade(const Board& board, Graphics* g) {
    g->SetColor(Color::White);
    const int alpha = FadeAlpha(board);
    if (alpha >= 0)
        Tint(g, Color(255, 255, 255, alpha));
}

void DrawGrid(const Board& board, Graphics* g) {
    g->DrawImage(BoardImage(board, IMAGE_GRID), kGridX, 0);
}

Image* ComposeSea(const Board& board, SeaCache& cache) {
    return cache.Get(BoardImage(board, IMAGE_BACKDROP), kSidebarWidth,
                     BoardImage(board, IMAGE_GRID), kGridX, kSeaShift, board.width, board.height);
}

// Outside the background animations the composed picture is the backdrop with the grid
// over it. Under each animation the backdrop is put back first and the grid drawn again
// after it, once per pixel, so that the pixels come out as the separate layers make them.
void DrawComposedSea(const Board& board, Image* composed, Graphics* g, Graphics* sea) {
    g->DrawImage(composed, 0, 0);
    const std::vector<TRect<int>> stirred = DisjointCover(AnimBounds(board, true));
    for (const TRect<int>& area : stirred) {
        Graphics under(*g);
        under.ClipRect(area.x, area.y + kSeaShift, area.width, area.height);
        DrawBackdrop(board, &under);
    }
    DrawAnims(board, sea, true);
    for (const TRect<int>& area : stirred) {
        Graphics over(*sea);
        over.ClipRect(area);
        DrawGrid(board, &over);
    }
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
                const int f = (tick / kIslandFrameUpdates + col + row) % 4;
                DrawClipped(g, islands, TRect<int>(x - 2, y - 2, kIslandCell, kIslandCell),
                            x - kIslandCell * f - 2, y - kIslandCell * look + 40);
            } else if (board.wrecks[col][row] != 0) {
                DrawCell(g, rubble, x, y, kCell, kCell,
                         (tick / kWreckFrameUpdates + col + row) % 12, 0);
            }
        }
    }
}

}  // namespace Vela::BoardLayers
