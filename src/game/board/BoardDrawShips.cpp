// The ships: the player's ship (sailing, riding a whirlpool, blinking under the start
// hint) and every enemy kind, each with the muzzle flashes of its broadsides.
#include <cstdlib>

#include "game/board/Board.h"
#include "game/board/BoardDrawLayers.h"
#include "game/board/EnemyKinds.h"
#include "game/board/GameIds.h"
#include "game/board/GhostSheet.h"
#include "graphics/Graphics.h"

namespace Vela::BoardLayers {

namespace {

constexpr int kCell = 40;
constexpr int kShipFrames = 8;
constexpr int kFlashW = 20;
constexpr int kFlashH = 28;
constexpr int kWakeW = 64;
constexpr int kWakeH = 32;

// A ship's picture: its sheet cell (heading, frame) in its 40 x 40 square.
void DrawShipCell(Graphics* g, Image* sheet, int x, int y, int heading, int frame) {
    DrawCell(g, sheet, x, y, kCell, kCell, heading, (frame / kShipFrameUpdates) % kShipFrames);
}

// The muzzle flashes of the guns [i][j] of a ship's table ([dx + 1][dy + 1]) for one j,
// placed from the corner (x0, y0) of the square the ship sails from. A countdown c
// shows flash frame 14 - c, sliding down by a pixel per update.
void DrawFlashes(Graphics* g, Image* blast, const int (&guns)[3][3], int j, int x0, int y0) {
    static constexpr int kRowOffset[3] = {-19, -11, -1};
    for (int i = 0; i < 3; ++i) {
        const int c = guns[i][j];
        if (c < 0)
            continue;
        const int u = 13 * (i - 1);
        const int y = y0 + c + kRowOffset[j];
        DrawClipped(g, blast, TRect<int>(x0 + u + 10, y, kFlashW, kFlashH),
                    x0 + u + kFlashW * c - 270, y);
    }
}

// Draws the flashes of the guns facing up (behind the hull on the screen), the hull,
// then the flashes of the others over it.
template <typename DrawHull>
void DrawWithFlashes(const Board& board, Graphics* g, const int (&guns)[3][3], int x0, int y0,
                     DrawHull drawHull) {
    Graphics additive(*g);
    additive.SetDrawMode(DRAWMODE_ADDITIVE);
    Image* blast = BoardImage(board, IMAGE_CANNONBLAST);
    DrawFlashes(&additive, blast, guns, 0, x0, y0);
    drawHull();
    DrawFlashes(&additive, blast, guns, 1, x0, y0);
    DrawFlashes(&additive, blast, guns, 2, x0, y0);
}

// The ship spinning down into a whirlpool or up out of one; coming up, a bright wake
// spreads around it first.
void DrawWhirlRide(const Board& board, Graphics* g, int x, int y) {
    if (board.phase == PHASE_WHIRL_OUT) {
        Graphics additive(*g);
        additive.SetDrawMode(DRAWMODE_ADDITIVE);
        const int frame = 15 - board.shipFrame / 2;
        DrawClipped(&additive, BoardImage(board, IMAGE_WAKEBRIGHT),
                    TRect<int>(x - 12, y + 4, kWakeW, kWakeH), x - 12 - kWakeW * frame, y + 4);
    }
    DrawClipped(g, BoardImage(board, IMAGE_GOODSHIPWHIRL), TRect<int>(x, y, kCell, kCell),
                Board::GetXAt(board.shipCol) - kCell * board.shipFrame,
                Board::GetYAt(board.shipRow));
}

// A ghostly ship: a pale, translucent copy of its shape over a soft glow, both bobbing
// together. Without the pale copy the shape is drawn dark and translucent instead.
void DrawGhost(const Board& board, Graphics* g, const Enemy& e, Image* sheet, Image* pale, int x,
               int y) {
    const int b = GhostBob(e.frame);
    Graphics glow(*g);
    glow.SetDrawMode(DRAWMODE_ADDITIVE);
    Tint(&glow, Color(255, 255, 255, 100));
    glow.DrawImage(BoardImage(board, IMAGE_LIGHT), x - 15, y - 19 + b);
    Graphics body(*g);
    body.SetDrawMode(DRAWMODE_NORMAL);
    if (pale == nullptr)
        Tint(&body, Color(0, 0, 0, 125));
    DrawShipCell(&body, pale != nullptr ? pale : sheet, x, y + b, e.heading, e.frame);
}

}  // namespace

int GhostBob(int frame) {
    int b = std::abs((frame / kGhostBobUpdates) % 16) - 4;
    return b > 4 ? 8 - b : b;
}

void DrawPlayerShip(const Board& board, Graphics* g) {
    if (board.shipCol < 0 || board.shipRow < 0)
        return;  // sunk: no ship until the next one comes
    const int x =
        Board::GetXAt(board.shipCol) + (board.shipDestCol - board.shipCol) * board.shipStep;
    const int y =
        Board::GetYAt(board.shipRow) + (board.shipDestRow - board.shipRow) * board.shipStep;
    if ((board.phase == PHASE_WHIRL_IN || board.phase == PHASE_WHIRL_OUT) &&
        board.shipHeading == 0) {
        DrawWhirlRide(board, g, x, y);
        return;
    }
    if (board.shipSunk || board.shipBlink)
        return;
    const bool hintBlinkOff = board.startHint && (board.updateCnt / kHintBlinkUpdates) % 2 == 1;
    const bool onWreck =
        Board::OnBoard(board.shipCol, board.shipRow) && board.wrecks[board.shipCol][board.shipRow];
    DrawWithFlashes(board, g, board.shipGuns, Board::GetXAt(board.shipCol),
                    Board::GetYAt(board.shipRow), [&] {
                        if (!hintBlinkOff && !onWreck)
                            DrawShipCell(g, BoardImage(board, IMAGE_GOODSHIP), x, y,
                                         board.shipHeading, board.shipFrame);
                    });
}

void DrawEnemies(const Board& board, Graphics* g, GhostSheet& ghostSheet) {
    for (const Enemy* e : board.enemies) {
        const int fromCol = static_cast<int>(e->x);
        const int fromRow = static_cast<int>(e->y);
        const int x0 = Board::GetXAt(fromCol);
        const int y0 = Board::GetYAt(fromRow);
        const int x = x0 + (e->col - fromCol) * e->step;
        const int y = y0 + (e->row - fromRow) * e->step;
        const EnemyKindInfo& kind = EnemyKindOf(e->kind);
        Image* sheet = BoardImage(board, kind.sheet);
        DrawWithFlashes(board, g, e->guns, x0, y0, [&] {
            if (kind.ghostly)
                DrawGhost(board, g, *e, sheet, ghostSheet.Get(sheet), x, y);
            else
                DrawShipCell(g, sheet, x, y, e->heading, e->frame);
        });
    }
}

}  // namespace Vela::BoardLayers
