// The new-danger warning dialog.
#include "game/shell/WarningDialog.h"

#include "fonts/ImageFont.h"
#include "framework/widgets/Checkbox.h"
#include "framework/widgets/WidgetManager.h"
#include "game/shell/SRApp.h"
#include "graphics/Graphics.h"

namespace Vela {

namespace {

// Draw checks type against this count, so a type outside 0..3 shows only the title and the
// checkbox label.
constexpr int kWarningTypes = 4;

// Rows are indexed by type and each holds exactly three lines, which Draw centres at y 145, 165
// and 185 (145 + 20 * line).
const char* const kWarningLines[kWarningTypes][3] = {
    {"Beware the Blue Buccaneer! This crazed", "corsair packs a punch with twin cannons",
     "of his own!"},
    {"Beware the Flying Dutchman! This deadly", "ghost ship will try to avoid your guns.",
     "Good luck tricking it!"},
    {"Beware the Sea Monster! This leviathan", "from the briny deep is invulnerable to",
     "your cannons! Steer clear!"},
    {"Ahoy, stormy seas ahead! The whirlpools", "will now appear and disappear at regular",
     "intervals. Watch the timing carefully!"},
};

}  // namespace

// The type is stored without a range check; Draw is what tolerates an unknown value.
WarningDialog::WarningDialog(SRApp* app, int type)
    : SRDialog(app, app->images[IMAGE_DIALOG], app->images[IMAGE_OPTIONSBUTTON], DIALOG_WARNING,
               true, "Warning", "", "Ready!", 3),
      type(type) {
    // The checkbox is owned here and freed in the destructor, but it only receives input once
    // AddedToManager registers it with the manager.
    dontShowBox = new Checkbox(app->images[IMAGE_UNCHECKED], app->images[IMAGE_CHECKED], 0, this);
}

WarningDialog::~WarningDialog() {
    delete dontShowBox;
}

int WarningDialog::GetPreferredHeight(int width) {
    (void)width;
    // The height is fixed at 310 whatever width is offered.
    return 310;
}

void WarningDialog::Resize(int x, int y, int width, int height) {
    Dialog::Resize(x, y, width, height);
    // The box sits 65 pixels right of and 200 below the dialog's corner; the label position in
    // Draw is derived from this.
    dontShowBox->Resize(x + 65, y + 200, 20, 20);
}

void WarningDialog::AddedToManager(WidgetManager* manager) {
    Dialog::AddedToManager(manager);
    manager->AddWidget(dontShowBox);
}

void WarningDialog::RemovedFromManager(WidgetManager* manager) {
    Dialog::RemovedFromManager(manager);
    // The box leaves the manager together with the dialog, so the manager holds no pointer to it
    // once the destructor deletes it.
    manager->RemoveWidget(dontShowBox);
}

void WarningDialog::ButtonPress(int id) {
    PressWithClick(id);
}

void WarningDialog::Draw(Graphics* g) {
    DrawWoodFrame(g);
    DrawCentredLine(g, app->titleFont, Color(255, 255, 255), "BEWARE!", 112);
    if (type >= 0 && type < kWarningTypes) {
        for (int line = 0; line < 3; ++line)
            DrawCentredLine(g, app->tutFont, Color(255, 194, 0), kWarningLines[type][line],
                            145 + 20 * line);
    }
    // The label is placed from the box, made relative to the dialog: with the dialog at x 100 the
    // box is at 165, so the label starts at 165 - 100 + 28 = 93.
    DrawLine(g, app->font2, Color(255, 255, 0), "Do not show this screen again",
             dontShowBox->x - x + 28, dontShowBox->y - y + 14);
}

}  // namespace Vela
