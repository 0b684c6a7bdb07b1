// The level-complete dialog.
#include "game/shell/NextLevelDialog.h"

#include <string>
#include <vector>

#include "fonts/ImageFont.h"
#include "game/board/Board.h"
#include "game/shell/HighScoreWidget.h"
#include "game/shell/SRApp.h"
#include "graphics/Graphics.h"
#include "graphics/Image.h"

namespace Vela {

namespace {

const Color kLineColor(255, 194, 0);
const Color kHighlightColor(255, 255, 0);
const Color kNextRankColor(211, 152, 0);
const Color kExtraShipColor(255, 255, 0);
constexpr int kHeight = 320;
constexpr int kExtraShipHeight = 44;  // the extra-ship line between the rank and the button
constexpr int kExtraShipBaseline = 262;

// One run of the line's text; highlighted runs are drawn a second time in the highlight colour.
struct Piece {
    std::string text;
    bool highlight = false;
};

// Draws the pieces as one line centred on areaWidth, then the highlighted pieces again
// over their places in the highlight colour.
void DrawHighlightedLine(Graphics* g, int areaWidth, const std::vector<Piece>& pieces, int y) {
    std::string whole;
    for (const Piece& piece : pieces) whole += piece.text;
    const int x = (areaWidth - g->StringWidth(whole)) / 2;
    g->SetColor(kLineColor);
    g->DrawString(whole, x, y);
    g->SetColor(kHighlightColor);
    // Each highlighted piece starts at the width of all the text before it. For {"Pirates Sunk: ",
    // "7"}, the "7" is redrawn at x + StringWidth("Pirates Sunk: ").
    std::string before;
    for (const Piece& piece : pieces) {
        if (piece.highlight)
            g->DrawString(piece.text, x + g->StringWidth(before), y);
        before += piece.text;
    }
}

}  // namespace

// extraShip is read once, when the dialog is made, and is false when there is no board. The height
// chosen from it therefore stays fixed while the dialog is open.
NextLevelDialog::NextLevelDialog(SRApp* app)
    : SRDialog(app, app->images[IMAGE_DIALOG], app->images[IMAGE_OPTIONSBUTTON], DIALOG_NEXT_LEVEL,
               true, "Next Level", "", "Click here to start next level!", 3),
      extraShip(app->board && app->board->extraLifeTimer > 0) {}

int NextLevelDialog::GetPreferredHeight(int width) {
    (void)width;
    // 320, or 364 when the extra-ship line is shown.
    return extraShip ? kHeight + kExtraShipHeight : kHeight;
}

// Without a board the rate falls back to 10.
int NextLevelDialog::BonusRate() const {
    return app->board ? app->board->LevelBonusRate() : 10;
}

void NextLevelDialog::ButtonPress(int id) {
    PressWithClick(id);
}

// Without a board, only the frame is drawn.
void NextLevelDialog::Draw(Graphics* g) {
    DrawWoodFrame(g);
    const Board* board = app->board;
    if (!board)
        return;
    DrawCentredLine(g, app->titleFont, Color(255, 255, 255),
                    "LEVEL " + std::to_string(board->level) + " COMPLETE", 115);

    g->SetFont(app->mediumFont);
    const int sunk = board->levelSunk;
    // With 7 pirates sunk at rate 10, the line reads "Pirates Sunk: 7 Bonus Points: 70", with 7
    // and 70 in the highlight colour.
    DrawHighlightedLine(g, width,
                        {{"Pirates Sunk: "},
                         {std::to_string(sunk), true},
                         {" Bonus Points: "},
                         {std::to_string(sunk * BonusRate()), true}},
                        160);
    DrawHighlightedLine(g, width, {{"Your Rank: "}, {GetRankName(board->score), true}}, 192);
    // Past the last rank there is no next one to show.
    int k = GetRankIndex(board->score);
    if (k < RANK_CUTOFF_COUNT)
        DrawCentredLine(g, app->mediumFont, kNextRankColor,
                        "Next rank at " + std::to_string(gRankCutoffs[k]), 224);
    if (extraShip)
        DrawExtraShip(g);
}

// The reserve-ship icon on each side of the banner's words.
void NextLevelDialog::DrawExtraShip(Graphics* g) {
    const std::string text = "EXTRA LIFE!";
    DrawCentredLine(g, app->font1, kExtraShipColor, text, kExtraShipBaseline);
    Image* icon = app->images[IMAGE_EXTRALIFE];
    if (!icon)
        return;
    // Each icon sits 12 px clear of its end of the text. iconY puts the icon's bottom 4 px below
    // the text's baseline.
    const int half = g->StringWidth(text) / 2;
    const int iconY = kExtraShipBaseline - icon->GetHeight() + 4;
    g->DrawImage(icon, width / 2 - half - 12 - icon->GetWidth(), iconY);
    g->DrawImage(icon, width / 2 + half + 12, iconY);
}

}  // namespace Vela
