// Board input: mouse to square, moves and broadsides by click, hover counters and
// the keyboard table. The tutorial's filter of clicks lives with the tutorial.
#include <cstdlib>

#include "framework/widgets/WidgetManager.h"
#include "game/board/Board.h"
#include "game/board/BoardHost.h"
#include "game/board/GameIds.h"

namespace Vela {

namespace {

template <size_t N>
constexpr int Count(const int (&)[N]) {
    return static_cast<int>(N);
}

}  // namespace

void Board::SetAppCursor(int cursor) {
    app->SetCursor(cursor);
}

void Board::MouseDown(int x, int y, int clickCount) {
    (void)clickCount;
    mouseX = x;
    mouseY = y;
    if (app->TutorialMode() && IsTutorialNextStep(tutorialStep)) {
        TutorialNextClick(x, y);
        return;
    }
    if (bonusLevel) {
        BonusClick(GetColAt(x - 5) - 1, GetColAt(y - 18) - 1);
        return;
    }
    if ((phase != PHASE_PLAYER && phase != PHASE_RESPAWN) || shipSunk)
        return;
    int c = GetColAt(x), r = GetRowAt(y);
    int dx = 0, dy = 0;
    if (std::abs(r - shipRow) <= 1)
        dx = (c == shipCol - 1) ? -1 : (c == shipCol + 1) ? 1 : 0;
    if (std::abs(c - shipCol) <= 1)
        dy = (r == shipRow - 1) ? -1 : (r == shipRow + 1) ? 1 : 0;
    bool onShip = c == shipCol && r == shipRow;
    if (app->TutorialMode() && !TutorialClickFits(dx, dy, onShip))
        return;
    if ((dx != 0 || dy != 0) && OnBoard(shipCol + dx, shipRow + dy) &&
        CanMoveTo(shipCol + dx, shipRow + dy)) {
        if (RefuseUnsafeMove(dx, dy))
            return;
        startHint = false;
        StartMove(dx, dy, shipCol);
    } else if (onShip) {
        startHint = false;
        shipBlink = false;
        PrepareCannons();
    }
}

void Board::MouseMove(int x, int y) {
    Widget::MouseMove(x, y);
    mouseX = x;
    mouseY = y;
    if (app->TutorialMode()) {
        if (IsTutorialNextStep(tutorialStep))
            SetAppCursor(InNextBox(x, y, false) ? 1 : 0);
        else
            SetAppCursor(bonusLevel ? CURSOR_SHOVEL : 0);
        return;
    }
    int c = GetColAt(x), r = GetRowAt(y);
    if (OnBoard(c, r) && hover[c][r] == 0) {
        ClearArrows();
        hover[c][r] = 1;
    }
    SetAppCursor(bonusLevel ? CURSOR_SHOVEL : 0);
}

void Board::MouseUp(int x, int y) {
    (void)x;
    (void)y;
}

void Board::MouseDrag(int x, int y) {
    Widget::MouseDrag(x, y);
}

void Board::UpdateArrows() {
    for (auto& column : hover)
        for (int& count : column)
            if (count > 0)
                ++count;
}

void Board::ClearArrows() {
    for (auto& column : hover)
        for (int& count : column) count = 0;
}

bool Board::KeyHeld(const int* keys, int count) const {
    if (!widgetManager)
        return false;
    for (int i = 0; i < count; ++i)
        if (widgetManager->keyDown[keys[i]])
            return true;
    return false;
}

// Polled on even updates of the player's turn; a held key acts again next turn.
// Keys held while the help page covers the board are not the board's: the ship
// would sail unseen beneath it.
void Board::ReadKeyboard() {
    if (app->GetDialogCount() != 0 || app->TutorialMode() || bonusLevel || app->HelpShown())
        return;
    int dx = (KeyHeld(BOARD_KEYS_RIGHT, Count(BOARD_KEYS_RIGHT)) ? 1 : 0) -
             (KeyHeld(BOARD_KEYS_LEFT, Count(BOARD_KEYS_LEFT)) ? 1 : 0);
    int dy = (KeyHeld(BOARD_KEYS_DOWN, Count(BOARD_KEYS_DOWN)) ? 1 : 0) -
             (KeyHeld(BOARD_KEYS_UP, Count(BOARD_KEYS_UP)) ? 1 : 0);
    int destCol = shipCol + dx, destRow = shipRow + dy;
    if ((dx != 0 || dy != 0) && OnBoard(destCol, destRow) && CanMoveTo(destCol, destRow)) {
        // A refused move is asked once while its keys stay held, not at every poll.
        const bool askedAlready = keyMoveRefused && refusedCol == shipCol &&
                                  refusedRow == shipRow && refusedDx == dx && refusedDy == dy;
        if (askedAlready)
            return;
        if (RefuseUnsafeMove(dx, dy)) {
            keyMoveRefused = true;
            refusedCol = shipCol, refusedRow = shipRow, refusedDx = dx, refusedDy = dy;
            return;
        }
        keyMoveRefused = false;
        StartMove(dx, dy, destCol);
        return;
    }
    keyMoveRefused = false;
    if (KeyHeld(BOARD_KEYS_FIRE, Count(BOARD_KEYS_FIRE))) {
        shipBlink = false;
        PrepareCannons();
    }
}

}  // namespace Vela
