// Board input: mouse to square, moves and broadsides by click, hover counters,
// the tutorial's click filter, the keyboard table and the start button.
#include <cstdlib>

#include "fonts/ImageFont.h"
#include "framework/widgets/DialogButton.h"
#include "framework/widgets/WidgetManager.h"
#include "game/board/Board.h"
#include "game/shell/SRApp.h"

namespace Vela {

namespace {

// Tutorial steps that wait for a click on NEXT.
bool IsNextStep(int step) { return step == 0 || step == 3 || step == 11 || step == 12 || step == 13; }

const int kLeftKeys[] = {37, 35, 36, 97, 100, 103};
const int kRightKeys[] = {39, 33, 34, 99, 102, 105};
const int kUpKeys[] = {38, 36, 33, 103, 104, 105};
const int kDownKeys[] = {40, 35, 34, 97, 98, 99};
const int kFireKeys[] = {32, 101, 96, 45};

template <size_t N>
constexpr int Count(const int (&)[N]) { return static_cast<int>(N); }

} // namespace

bool Board::InNextBox(int x, int y, bool forClick) const
{
    int top = forClick ? GetYAt(2) - 4 : GetYAt(2);
    return x >= GetXAt(8) + 4 && x <= GetXAt(8) + 114 && y >= top && y <= GetYAt(2) + 39;
}

void Board::SetAppCursor(int cursor) { app->SetCursor(cursor); }

// The tutorial accepts only the action its step asks for; a fitting click
// advances the step before it acts.
bool Board::TutorialClickFits(int dx, int dy, bool onShip)
{
    bool fits = false;
    switch (tutorialStep) {
    case 1: case 9: fits = dx == 0 && dy == 1; break;
    case 2: case 10: fits = onShip; break;
    case 4: fits = dx == 1 && dy == 0; break;
    case 5: case 6: case 7: case 8: fits = dx == 1 && dy == 1; break;
    default: break;
    }
    if (!fits)
        return false;
    if (tutorialStep == 1 || tutorialStep == 9) {
        ClearArrows();
        if (OnBoard(shipCol, shipRow + 1))
            hover[shipCol][shipRow + 1] = 1;
    }
    ++tutorialStep;
    return true;
}

void Board::MouseDown(int x, int y, int clickCount)
{
    (void)clickCount;
    mouseX = x;
    mouseY = y;
    if (app->tutorialMode && IsNextStep(tutorialStep)) {
        if (InNextBox(x, y, true) && ++tutorialStep == 14)
            CreateStartButton();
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
    if (app->tutorialMode && !TutorialClickFits(dx, dy, onShip))
        return;
    if ((dx != 0 || dy != 0) && OnBoard(shipCol + dx, shipRow + dy) && CanMoveTo(shipCol + dx, shipRow + dy)) {
        startHint = false;
        StartMove(dx, dy, shipCol);
    } else if (onShip) {
        startHint = false;
        shipBlink = false;
        PrepareCannons();
    }
}

void Board::MouseMove(int x, int y)
{
    Widget::MouseMove(x, y);
    mouseX = x;
    mouseY = y;
    if (app->tutorialMode) {
        if (IsNextStep(tutorialStep))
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

void Board::MouseUp(int x, int y)
{
    (void)x;
    (void)y;
}

void Board::MouseDrag(int x, int y) { Widget::MouseDrag(x, y); }

void Board::UpdateArrows()
{
    for (auto& column : hover)
        for (int& count : column)
            if (count > 0)
                ++count;
}

void Board::ClearArrows()
{
    for (auto& column : hover)
        for (int& count : column)
            count = 0;
}

bool Board::KeyHeld(const int* keys, int count) const
{
    if (!widgetManager)
        return false;
    for (int i = 0; i < count; ++i)
        if (widgetManager->keyDown[keys[i]])
            return true;
    return false;
}

// Polled on even updates of the player's turn; a held key acts again next turn.
void Board::ReadKeyboard()
{
    if (app->GetDialogCount() != 0 || app->tutorialMode || bonusLevel)
        return;
    int dx = (KeyHeld(kRightKeys, Count(kRightKeys)) ? 1 : 0) - (KeyHeld(kLeftKeys, Count(kLeftKeys)) ? 1 : 0);
    int dy = (KeyHeld(kDownKeys, Count(kDownKeys)) ? 1 : 0) - (KeyHeld(kUpKeys, Count(kUpKeys)) ? 1 : 0);
    int destCol = shipCol + dx, destRow = shipRow + dy;
    if ((dx != 0 || dy != 0) && OnBoard(destCol, destRow) && CanMoveTo(destCol, destRow)) {
        StartMove(dx, dy, destCol);
        return;
    }
    if (KeyHeld(kFireKeys, Count(kFireKeys))) {
        shipBlink = false;
        PrepareCannons();
    }
}

// The tutorial's last step: a button that starts a real game, in front of the board.
void Board::CreateStartButton()
{
    if (startButton)
        return;
    auto image = app->imagesByName.find("dbuttonwood");
    DialogButton* button = new DialogButton(image == app->imagesByName.end() ? nullptr : image->second, 1, this);
    button->Resize(x + 55, y + height - 83, width - 122, 34);
    if (app->font2)
        button->SetFont(app->font2);
    button->label = "Click here to start playing!";
    int colors[1][3] = {{255, 228, 55}};
    button->SetColors(colors, 1);
    startButton = button;
    if (widgetManager) {
        widgetManager->AddWidget(button);
        widgetManager->PutInfront(button, this);
    }
}

void Board::ButtonDepress(int id)
{
    if (id != 1)
        return;
    app->tutorialMode = false;
    app->skillLevel = 1;
    app->NewGame();
}

} // namespace Vela
