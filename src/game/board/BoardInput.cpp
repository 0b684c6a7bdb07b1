// Board input: mouse to square, moves and broadsides by click, hover counters, the
// keys and the pad through the player's bindings, with presses queued for the player's
// turn. The tutorial's filter of clicks (and of keys) lives with the tutorial.
#include <algorithm>
#include <cstdlib>
#include <utility>

#include "framework/widgets/WidgetManager.h"
#include "game/board/Board.h"
#include "game/board/BoardHost.h"
#include "game/board/GameIds.h"

namespace Vela {

namespace {

constexpr int kBonusField = 9;

bool IsDirection(int action) {
    return action >= ACTION_NORTH && action <= ACTION_NORTH_WEST;
}

// The sailing action of a direction, or -1 for none.
int DirectionAction(int dx, int dy) {
    for (int action = ACTION_NORTH; action <= ACTION_NORTH_WEST; ++action)
        if (ActionInfo(action).dx == dx && ActionInfo(action).dy == dy)
            return action;
    return -1;
}

}  // namespace

void Board::SetAppCursor(int cursor) {
    app->SetCursor(cursor);
}

void Board::MouseDown(int x, int y, int clickCount) {
    (void)clickCount;
    if (!takesPlayerInput)
        return;
    mouseX = x;
    mouseY = y;
    if (paused) {
        SetPaused(false);
        return;
    }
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
    if (!takesPlayerInput) {
        SetAppCursor(0);
        return;
    }
    mouseX = x;
    mouseY = y;
    if (app->TutorialMode()) {
        if (IsTutorialNextStep(tutorialStep))
            SetAppCursor(InNextBox(x, y, false) ? 1 : 0);
        else
            SetAppCursor(bonusLevel ? CURSOR_SHOVEL : 0);
        return;
    }
    aimShown = false;  // the mouse aims now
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

bool Board::PadCounts() const {
    return takesPlayerInput && app->GetDialogCount() == 0 && !app->HelpShown() &&
           (!app->TutorialMode() || TutorialTakesActions());
}

bool Board::TakesKeys() const {
    return PadCounts() && !bonusLevel;
}

bool Board::ActionHeld(int action) const {
    if (!widgetManager)
        return false;
    for (int key : app->Bindings().Keys(action))
        if (widgetManager->keyDown[key])
            return true;
    return false;
}

// As the keys are held together: Up and Right make north-east, Left and Right cancel.
// The pad's direction joins them.
void Board::HeldDirection(int& dx, int& dy) const {
    bool east = padDx > 0, west = padDx < 0, north = padDy<0, south = padDy> 0;
    for (int action = ACTION_NORTH; action <= ACTION_NORTH_WEST; ++action) {
        if (!ActionHeld(action))
            continue;
        const GameActionInfo& info = ActionInfo(action);
        east = east || info.dx > 0;
        west = west || info.dx < 0;
        south = south || info.dy > 0;
        north = north || info.dy < 0;
    }
    dx = (east ? 1 : 0) - (west ? 1 : 0);
    dy = (south ? 1 : 0) - (north ? 1 : 0);
}

// In the tutorial a key or the pad acts only when it fits the step, as a click must.
void Board::ActOn(int action) {
    const bool tutorial = app->TutorialMode();
    if (action == ACTION_FIRE) {
        if (tutorial && !TutorialClickFits(0, 0, true))
            return;
        shipBlink = false;
        PrepareCannons();
        return;
    }
    const GameActionInfo& info = ActionInfo(action);
    const int destCol = shipCol + info.dx, destRow = shipRow + info.dy;
    if (!IsDirection(action) || !OnBoard(destCol, destRow) || !CanMoveTo(destCol, destRow))
        return;
    if (tutorial && !TutorialClickFits(info.dx, info.dy, false))
        return;
    if (!RefuseUnsafeMove(info.dx, info.dy))
        StartMove(info.dx, info.dy, destCol);
}

void Board::ActionPressed(int action) {
    if (!IsDirection(action) && action != ACTION_FIRE)
        return;
    if (bonusLevel) {
        if (!PadCounts())
            return;
        aimShown = true;
        if (action == ACTION_FIRE)
            BonusClick(bonusAimCol, bonusAimRow);
        else
            MoveBonusAim(ActionInfo(action).dx, ActionInfo(action).dy);
        return;
    }
    if (TakesKeys())
        pendingAction = action;
}

void Board::MoveBonusAim(int dx, int dy) {
    bonusAimCol = std::clamp(bonusAimCol + dx, 0, kBonusField - 1);
    bonusAimRow = std::clamp(bonusAimRow + dy, 0, kBonusField - 1);
}

// Leaving the centre presses the direction taken. A D-pad's diagonal is two buttons, one
// a moment after the other: the second turns a press not yet carried out into the
// diagonal, and letting go of one of them presses nothing. A direction taken while a
// dialog or the help page has the pad is theirs, not held here.
void Board::SetPadDirection(int dx, int dy) {
    if (!PadCounts())
        dx = dy = 0;
    if (dx == padDx && dy == padDy)
        return;
    const bool fromCentre = padDx == 0 && padDy == 0;
    const bool toDiagonal = dx != 0 && dy != 0;
    padDx = dx;
    padDy = dy;
    const int action = DirectionAction(dx, dy);
    if (action < 0)
        return;
    aimShown = true;
    if (fromCentre || (toDiagonal && IsDirection(pendingAction)))
        ActionPressed(action);
}

void Board::SetPadFire(bool down) {
    padFireHeld = down && PadCounts();
    if (padFireHeld) {
        aimShown = true;
        ActionPressed(ACTION_FIRE);
    }
}

void Board::ReleasePad() {
    padDx = padDy = 0;
    padFireHeld = false;
}

bool Board::GetAimSquare(int& col, int& row) const {
    if (!aimShown || app->TutorialMode())
        return false;
    if (bonusLevel) {
        col = bonusAimCol;
        row = bonusAimRow;
        return true;
    }
    col = shipCol + padDx;
    row = shipRow + padDy;
    return OnBoard(col, row);
}

// Polled on even updates of the player's turn: a queued press first, else the keys and
// pad held now; a held key thus acts again at each turn. Keys held while the help page
// covers the board are not the board's: the ship would sail unseen beneath it.
void Board::ReadKeyboard() {
    if (!TakesKeys()) {
        pendingAction = -1;
        return;
    }
    if (const int pressed = std::exchange(pendingAction, -1); pressed >= 0) {
        ActOn(pressed);
        return;
    }
    // The tutorial takes one step a press: a held key does not run through its steps.
    if (app->TutorialMode())
        return;
    int dx = 0, dy = 0;
    HeldDirection(dx, dy);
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
    if (ActionHeld(ACTION_FIRE) || padFireHeld) {
        shipBlink = false;
        PrepareCannons();
    }
}

}  // namespace Vela
