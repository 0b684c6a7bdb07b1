// The tutorial's picture: the wooden panel with the step's three lines, the NEXT
// button and the arrow that shows the square the step asks for.
#include "fonts/ImageFont.h"
#include "game/board/Board.h"
#include "game/board/BoardHost.h"
#include "game/board/BoardResources.h"
#include "game/board/GameIds.h"
#include "game/board/TutorialText.h"
#include "graphics/Graphics.h"

namespace Vela {

// A framed box from the nine cells of the wooden frame image.
void Board::DrawTutorialBox(int x, int y, int w, int h, Graphics* g) {
    g->DrawImageBox(TRect<int>(x, y, w, h), Art().images[IMAGE_DIALOGWOOD]);
}

bool Board::GetTutorialArrow(int& col, int& row) const {
    col = shipCol;
    row = shipRow;
    switch (tutorialStep) {
        case TUTORIAL_STEP_MOVE_SOUTH:
        case TUTORIAL_STEP_LINE_UP:
            row += 1;
            return true;
        case TUTORIAL_STEP_FIRE:
        case TUTORIAL_STEP_FIRE_AGAIN:
            return true;
        case TUTORIAL_STEP_MOVE_EAST:
            col += 1;
            return true;
        case TUTORIAL_STEP_SOUTH_EAST_1:
        case TUTORIAL_STEP_SOUTH_EAST_2:
        case TUTORIAL_STEP_SOUTH_EAST_3:
        case TUTORIAL_STEP_SOUTH_EAST_4:
            col += 1;
            row += 1;
            return true;
        default:
            return false;
    }
}

// Drawn in the sea's shifted coordinates, over the sea and under the scores.
void Board::DrawTutorialPanel(Graphics* g) {
    g->SetColor(Color::White);
    DrawTutorialBox(0, 0, width - 4, 84, g);
    int step =
        tutorialStep >= 0 && tutorialStep < TUTORIAL_STEPS ? tutorialStep : TUTORIAL_STEPS - 1;
    if (Art().tutFont) {
        g->SetFont(Art().tutFont);
        g->SetColor(Color(255, 255, 0));
        g->DrawString(gTutorialStr1[step], 12, 22);
        g->DrawString(gTutorialStr2[step], 12, 43);
        g->DrawString(gTutorialStr3[step], 12, 64);
    }
    g->SetColor(Color::White);
    if (IsTutorialNextStep(tutorialStep))
        g->DrawImage(Art().images[IMAGE_NEXT], GetXAt(8) + 2, GetYAt(2) + 4);
    int col, row;
    if (phase == PHASE_PLAYER && GetTutorialArrow(col, row))
        DrawArrow(shipCol, shipRow, col, row, true, g);
}

}  // namespace Vela
