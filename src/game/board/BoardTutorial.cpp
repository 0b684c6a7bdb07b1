// The tutorial's rules: its fixed board, the click filter that lets each step take
// only its own action, the NEXT box, the scripted crimson pirate and the button
// that ends the tutorial with a real game.
#include <cstdlib>

#include "fonts/ImageFont.h"
#include "framework/widgets/DialogButton.h"
#include "framework/widgets/WidgetManager.h"
#include "game/board/Board.h"
#include "game/board/BoardDrawLayers.h"
#include "game/board/BoardHost.h"
#include "game/board/BoardResources.h"
#include "game/board/GameIds.h"
#include "game/board/TutorialNextBox.h"
#include "graphics/Image.h"

namespace Vela {

namespace {

// The ids the board's own controls report to it.
constexpr int kStartButtonId = 1;
constexpr int kNextBoxId = 2;

}  // namespace

void Board::DoInitTutorial() {
    ResetShipForLevel();
    for (int c = 0; c < BOARD_SQUARES; ++c)
        for (int r = 0; r < BOARD_SQUARES; ++r) wrecks[c][r] = islands[c][r] = 0;
    islands[6][5] = 2;
    islands[7][8] = 1;
    islands[4][3] = 1;
    for (int col : {0, 10}) {
        Whirlpool* w = new Whirlpool;
        w->col = col;
        w->row = 10;
        w->frame = static_cast<int>(CosmeticRandom() % 16);
        whirlpools.push_back(w);
    }
    AddEnemy(ENEMY_RED_PIRATE, 2, 5);
    AddEnemy(ENEMY_RED_PIRATE, 7, 2);
    AddEnemy(ENEMY_RED_PIRATE, 8, 5);
    AddEnemy(ENEMY_CRIMSON_PIRATE, 3, 2);
    phase = PHASE_PLAYER;
    tutorialStep = TUTORIAL_STEP_WELCOME;
}

bool Board::IsTutorialNextStep(int step) {
    return step == TUTORIAL_STEP_WELCOME || step == TUTORIAL_STEP_CANNON_SIDES ||
           step == TUTORIAL_STEP_BASICS_DONE || step == TUTORIAL_STEP_EXTRA_SHIPS ||
           step == TUTORIAL_STEP_OPTIONS;
}

// The NEXT box lies in widget coordinates, below the panel; clicks count from a
// few pixels higher than the hand cursor shows.
bool Board::InNextBox(int x, int y, bool forClick) const {
    int top = forClick ? GetYAt(2) - 4 : GetYAt(2);
    return x >= GetXAt(8) + 4 && x <= GetXAt(8) + 114 && y >= top && y <= GetYAt(2) + 39;
}

void Board::TutorialNextClick(int x, int y) {
    if (InNextBox(x, y, true))
        TurnTutorialPage();
}

void Board::TurnTutorialPage() {
    if (!IsTutorialNextStep(tutorialStep))
        return;
    if (++tutorialStep == TUTORIAL_STEP_START)
        CreateStartButton();
    SyncNextBox();
}

bool Board::TutorialTakesActions() const {
    return !IsTutorialNextStep(tutorialStep) && tutorialStep < TUTORIAL_STEP_START;
}

bool Board::ClaimsNavigationKey(NavigationAction action) {
    return IsDirection(action) && !paused && !(app->TutorialMode() && !TutorialTakesActions());
}

// The ring's stop lies round the NEXT picture, which is drawn in the sea's coordinates.
void Board::SyncNextBox() {
    const bool wanted = app->TutorialMode() && IsTutorialNextStep(tutorialStep) && widgetManager &&
                        visible && !paused && !app->HelpShown();
    const bool shown = nextBox && nextBox->widgetManager;
    if (wanted == shown)
        return;
    if (!wanted) {
        nextBox->widgetManager->RemoveWidget(nextBox);
        return;
    }
    if (!nextBox)
        nextBox = new TutorialNextBox(kNextBoxId, this);
    const Image* next = Art().images[IMAGE_NEXT];
    constexpr int kMargin = 3;
    const int imageWidth = next ? next->GetWidth() : 112,
              imageHeight = next ? next->GetHeight() : 24;
    nextBox->Resize(x + GetXAt(8) + 2 - kMargin,
                    y + BoardLayers::kSeaShift + GetYAt(2) + 4 - kMargin, imageWidth + 2 * kMargin,
                    imageHeight + 2 * kMargin);
    widgetManager->AddWidget(nextBox);
    widgetManager->PutInfront(nextBox, this);
}

// A fitting click advances the step before it acts; moving south also lights the
// square the ship sails to.
bool Board::TutorialClickFits(int dx, int dy, bool onShip) {
    bool fits = false;
    switch (tutorialStep) {
        case TUTORIAL_STEP_MOVE_SOUTH:
        case TUTORIAL_STEP_LINE_UP:
            fits = dx == 0 && dy == 1;
            break;
        case TUTORIAL_STEP_FIRE:
        case TUTORIAL_STEP_FIRE_AGAIN:
            fits = onShip;
            break;
        case TUTORIAL_STEP_MOVE_EAST:
            fits = dx == 1 && dy == 0;
            break;
        case TUTORIAL_STEP_SOUTH_EAST_1:
        case TUTORIAL_STEP_SOUTH_EAST_2:
        case TUTORIAL_STEP_SOUTH_EAST_3:
        case TUTORIAL_STEP_SOUTH_EAST_4:
            fits = dx == 1 && dy == 1;
            break;
        default:
            break;
    }
    if (!fits)
        return false;
    if (tutorialStep == TUTORIAL_STEP_MOVE_SOUTH || tutorialStep == TUTORIAL_STEP_LINE_UP) {
        ClearArrows();
        if (OnBoard(shipCol, shipRow + 1))
            hover[shipCol][shipRow + 1] = 1;
    }
    ++tutorialStep;
    return true;
}

// The crimson pirate's steps in the tutorial, by the step the player is at.
void Sea::TutorialCrimsonStep(int& dx, int& dy) const {
    switch (tutorialStep) {
        case TUTORIAL_STEP_FIRE:
            dx = 0;
            dy = 1;
            break;
        case TUTORIAL_STEP_CANNON_SIDES:
        case TUTORIAL_STEP_SOUTH_EAST_1:
        case TUTORIAL_STEP_SOUTH_EAST_2:
        case TUTORIAL_STEP_SOUTH_EAST_3:
        case TUTORIAL_STEP_SOUTH_EAST_4:
            dx = 1;
            dy = 1;
            break;
        case TUTORIAL_STEP_LINE_UP:
            dx = -1;
            dy = 1;
            break;
        case TUTORIAL_STEP_FIRE_AGAIN:
            dx = -1;
            dy = 0;
            break;
        default:
            dx = 0;
            dy = 0;
            break;
    }
}

// The tutorial's last step: a button that starts a real game, in front of the board. It
// sits near the bottom unless the player's ship is there; then just under the text panel.
void Board::CreateStartButton() {
    if (startButton)
        return;
    DialogButton* button = new DialogButton(Art().images[IMAGE_DBUTTONWOOD], kStartButtonId, this);
    constexpr int kButtonHeight = 34;
    constexpr int kUnderPanel = BoardLayers::kSeaShift + 84 + 8;
    const Rect ship(GetXAt(shipCol), BoardLayers::kSeaShift + GetYAt(shipRow), SQUARE_SIZE,
                    SQUARE_SIZE);
    Rect place(55, height - 83, width - 122, kButtonHeight);
    if (place.Intersects(ship))
        place.y = kUnderPanel;
    button->Resize(x + place.x, y + place.y, place.width, place.height);
    if (Art().font2)
        button->SetFont(Art().font2);
    button->label = "Click here to start playing!";
    int colors[1][3] = {{255, 228, 55}};
    button->SetColors(colors, 1);
    startButton = button;
    if (widgetManager) {
        widgetManager->AddWidget(button);
        widgetManager->PutInfront(button, this);
    }
}

void Board::ButtonDepress(int id) {
    if (id == kNextBoxId) {
        TurnTutorialPage();
        return;
    }
    if (id != kStartButtonId)
        return;
    app->SetTutorialDone();
    app->NewGame();
}

}  // namespace Vela
