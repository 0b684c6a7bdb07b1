// The bonus level's instructions: the wooden frame, the rules and the
// do-not-show-again box.
#include "game/shell/BonusLevelDialog.h"

#include <iterator>

#include "fonts/ImageFont.h"
#include "framework/widgets/Checkbox.h"
#include "framework/widgets/WidgetManager.h"
#include "game/shell/SRApp.h"
#include "graphics/Graphics.h"

namespace Vela {

namespace {

// The seven rule lines, drawn in this order, each at the baseline with the same index in
// kRuleBaselines.
const char* const kRules[] = {
    "On this bonus level you try to uncover the buried",
    "treasure chest. But watch out for pirate graves!",
    "Their ghosts don't take kindly to being disturbed.",
    "When you click on a spot to dig, a number will show",
    "you how many pirate graves are adjacent to it. Use",
    "this info to avoid them! Find the treasure before",
    "stumbling onto a grave and you'll score a bonus!",
};
// Baselines are in the dialog's own coordinates; the larger gap from 215 to 245 splits the rules
// into a paragraph of three lines and one of four.
const int kRuleBaselines[] = {175, 195, 215, 245, 265, 285, 305};
// Keeps both tables the same length, so Draw can index them with one counter.
static_assert(std::size(kRules) == std::size(kRuleBaselines));

}  // namespace

BonusLevelDialog::BonusLevelDialog(SRApp* app)
    : SRDialog(app, app->images[IMAGE_DIALOG], app->images[IMAGE_OPTIONSBUTTON], DIALOG_BONUS_LEVEL,
               true, "Bonus Level", "", "Click here to Start!", 3) {
    SetButtonFont(app->font2);
    SetLinesFont(app->font2);
    SetHeaderFont(app->font1);
    dontShowBox = new Checkbox(app->images[IMAGE_UNCHECKED], app->images[IMAGE_CHECKED], 0, this);
    // While bonusNag is set the instructions still show, so the box starts unticked; a player who
    // switched them off sees it ticked.
    dontShowBox->checked = !app->bonusNag;
}

BonusLevelDialog::~BonusLevelDialog() {
    // The dialog owns the box, which the constructor made with new.
    delete dontShowBox;
}

void BonusLevelDialog::AddedToManager(WidgetManager* manager) {
    Dialog::AddedToManager(manager);
    // The box is a separate widget, so it joins the same manager as the dialog; RemovedFromManager
    // takes it out again.
    manager->AddWidget(dontShowBox);
}

void BonusLevelDialog::RemovedFromManager(WidgetManager* manager) {
    Dialog::RemovedFromManager(manager);
    manager->RemoveWidget(dontShowBox);
}

void BonusLevelDialog::Resize(int newX, int newY, int newWidth, int newHeight) {
    Dialog::Resize(newX, newY, newWidth, newHeight);
    // The box goes 95 pixels right of and 320 below the dialog's corner, in screen coordinates, at
    // 20 by 20.
    dontShowBox->Resize(newX + 95, newY + 320, 20, 20);
}

int BonusLevelDialog::GetPreferredHeight(int width) {
    (void)width;
    return 430;
}

void BonusLevelDialog::ButtonPress(int id) {
    PressWithClick(id);
}

void BonusLevelDialog::Draw(Graphics* g) {
    DrawWoodFrame(g);
    DrawCentredLine(g, app->titleFont, Color::White, "WELCOME TO", 105);
    DrawCentredLine(g, app->titleFont, Color::White, "TREASURE ISLAND!", 135);
    for (size_t i = 0; i < std::size(kRules); ++i)
        DrawCentredLine(g, app->tutFont, Color(255, 194, 0), kRules[i], kRuleBaselines[i]);
    // The label sits 28 pixels right of the box's left edge and 14 below its top. Subtracting x
    // and y turns the box's screen position into the dialog coordinates that Draw uses.
    DrawLine(g, app->tutFont, Color(255, 255, 0), "Do not show this screen again",
             dontShowBox->x - x + 28, dontShowBox->y - y + 14);
}

}  // namespace Vela
