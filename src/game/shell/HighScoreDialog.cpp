// The high-score tables dialog.
#include "game/shell/HighScoreDialog.h"

#include "fonts/ImageFont.h"
#include "game/shell/HighScoreWidget.h"
#include "game/shell/SRApp.h"
#include "graphics/Graphics.h"

namespace Vela {

namespace {

// Headings and their rules are yellow, the entries red.
const Color kTitleColor(255, 255, 0);
const Color kEntryColor(255, 0, 0);

std::string EntryText(const std::string& name, int score) {
    // A name ABC with score 1200 gives "ABC 1200".
    return name + " " + std::to_string(score);
}

}  // namespace

HighScoreDialog::HighScoreDialog(SRApp* app)
    : SRDialog(app, app->images[IMAGE_DIALOG], app->images[IMAGE_OPTIONSBUTTON], DIALOG_HIGH_SCORES,
               true, "HIGH SCORES", "", "DONE", 3) {
    SetButtonFont(app->font2);
    SetHeaderFont(app->titleFont);
    SetLinesFont(app->font2);
    SetColor(COLOR_BUTTON_TEXT, Color(224, 183, 40));
    // 38-pixel insets on all four sides.
    contentInsets = Insets(38, 38, 38, 38);
    // The widget is used only for its tables; the dialog never adds it to a manager and deletes it
    // with itself.
    highScoreWidget = new HighScoreWidget(app);
}

HighScoreDialog::~HighScoreDialog() {
    delete highScoreWidget;
}

int HighScoreDialog::GetPreferredHeight(int width) {
    (void)width;
    return 342;
}

void HighScoreDialog::Draw(Graphics* g) {
    SRDialog::Draw(g);
    const HighScoreTables& tables = highScoreWidget->tables;
    // An 80-pixel rule, one pixel high, centred under a heading.
    auto rule = [this, g](int y) {
        g->SetColor(kTitleColor);
        g->FillRect(width / 2 - 40, y, 80, 1);
    };

    DrawCentredLine(g, app->font2, kTitleColor, "TODAY'S", 96);
    rule(99);
    DrawCentredLine(
        g, app->font2, kEntryColor,
        tables.todayScore < 1 ? "- Empty -" : EntryText(tables.todayName, tables.todayScore), 121);
    DrawCentredLine(g, app->font2, kTitleColor, "ALL TIME", 155);
    rule(158);
    // The all-time places are 17 pixels apart from baseline 180; unlike today's entry, each is
    // drawn with whatever name and score it holds.
    for (int i = 0; i < HIGH_SCORE_PLACES; ++i)
        DrawCentredLine(g, app->font2, kEntryColor,
                        EntryText(tables.allTimeNames[i], tables.allTimeScores[i]), 180 + 17 * i);
}

}  // namespace Vela
