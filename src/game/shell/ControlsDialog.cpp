// The Controls page.
#include "game/shell/ControlsDialog.h"

#include "fonts/ImageFont.h"
#include "framework/widgets/DialogButton.h"
#include "framework/widgets/KeyCode.h"
#include "framework/widgets/WidgetManager.h"
#include "game/shell/SRApp.h"
#include "graphics/Graphics.h"

namespace Vela {

namespace {

// Row i's button starts at kRowsTop + i * kRowPitch, so row 3 starts at 110 + 66 = 176; a height
// one less than the pitch leaves a one-pixel gap between rows.
constexpr int kRowsTop = 110;
constexpr int kRowPitch = 22;
constexpr int kRowHeight = 21;
constexpr int kLabelWidth = 130;
// kKeysLeft and kPadLeft are the x offsets of the Keys and Pad columns from the content's left
// inset.
constexpr int kKeysLeft = 138;  // from the content's left edge
constexpr int kPadLeft = 354;
// Shown whenever no action waits for a key: at the start and after Escape.
const char* const kIdleMessage = "Choose an action, then press its new key.";

}  // namespace

ControlsDialog::ControlsDialog(SRApp* app)
    : SRDialog(app, app->images[IMAGE_DIALOG], app->images[IMAGE_OPTIONSBUTTON], DIALOG_CONTROLS,
               true, "Controls", "", "DONE", 3),
      message(kIdleMessage) {
    // Button ids are the action numbers, so ButtonDepress treats any id from 0 to ACTION_COUNT - 1
    // as an action to rebind; DEFAULTS_BUTTON is ACTION_COUNT, just past them.
    for (int action = 0; action < ACTION_COUNT; ++action)
        rows[action] = MakeButton(action, ActionInfo(action).label);
    defaultsButton = MakeButton(DEFAULTS_BUTTON, "Restore defaults");
}

ControlsDialog::~ControlsDialog() {
    for (DialogButton* row : rows) delete row;
    delete defaultsButton;
}

DialogButton* ControlsDialog::MakeButton(int id, const std::string& label) {
    auto* button = new DialogButton(app->images[IMAGE_OPTIONSBUTTON], id, this);
    button->label = label;
    // Without font2 the button keeps the font it was built with.
    if (app->font2)
        button->SetFont(app->font2);
    return button;
}

int ControlsDialog::GetPreferredHeight(int width) {
    (void)width;
    return 472;
}

void ControlsDialog::SetColor(int index, const Color& color) {
    Dialog::SetColor(index, color);
    if (index != COLOR_BUTTON_TEXT)
        return;
    // Only the button-text colour is passed on, so the row labels and the defaults button match
    // the DONE button.
    for (DialogButton* row : rows) row->SetColor(DialogButton::COLOR_LABEL, color);
    defaultsButton->SetColor(DialogButton::COLOR_LABEL, color);
}

void ControlsDialog::Resize(int x, int y, int width, int height) {
    Dialog::Resize(x, y, width, height);
    const int left = x + contentInsets.left;
    for (int action = 0; action < ACTION_COUNT; ++action)
        rows[action]->Resize(left, y + kRowsTop + action * kRowPitch, kLabelWidth, kRowHeight);
    // The defaults button sits 34 pixels above the DONE button's top, or above the content's
    // bottom when there is no yes button, and spans the content's width.
    const int doneTop = yesButton ? yesButton->y : y + height - contentInsets.bottom;
    defaultsButton->Resize(left, doneTop - 34, width - contentInsets.left - contentInsets.right,
                           30);
}

void ControlsDialog::AddedToManager(WidgetManager* manager) {
    Dialog::AddedToManager(manager);
    for (DialogButton* row : rows) manager->AddWidget(row);
    manager->AddWidget(defaultsButton);
}

void ControlsDialog::RemovedFromManager(WidgetManager* manager) {
    Dialog::RemovedFromManager(manager);
    for (DialogButton* row : rows) manager->RemoveWidget(row);
    manager->RemoveWidget(defaultsButton);
}

std::string ControlsDialog::KeysText(int action) const {
    // The waiting action shows a prompt instead of its current keys.
    if (action == waitingAction)
        return "press a key...";
    std::string text;
    for (int code : app->keyBindings.Keys(action))
        text += (text.empty() ? "" : ", ") + KeyName(code);
    return text;
}

void ControlsDialog::Draw(Graphics* g) {
    DrawWoodFrame(g);
    DrawCentredLine(g, app->font1, Color(255, 0, 0), "~CONTROLS~", 90);
    const int left = contentInsets.left;
    const Color yellow(255, 255, 0);
    const Color gold(255, 194, 0);
    // The fonts are images, so colourising is on for the text and switched off again before Draw
    // returns.
    g->SetColorizeImages(true);
    DrawLine(g, app->tutFont, gold, "Keys", left + kKeysLeft, kRowsTop - 6);
    DrawLine(g, app->tutFont, gold, "Pad", left + kPadLeft, kRowsTop - 6);
    for (int action = 0; action < ACTION_COUNT; ++action) {
        // The text baseline is 16 pixels below the row button's top, level with the button's
        // label.
        const int baseline = kRowsTop + action * kRowPitch + 16;
        const Color& keysColor = action == waitingAction ? Color::White : yellow;
        DrawLine(g, app->tutFont, keysColor, KeysText(action), left + kKeysLeft, baseline);
        DrawLine(g, app->tutFont, yellow, ActionInfo(action).padButton, left + kPadLeft, baseline);
    }
    // The message goes 8 pixels above the defaults button, turned from screen to dialog
    // coordinates by subtracting y.
    const int messageBaseline = defaultsButton->y - y - 8;
    DrawCentredLine(g, app->tutFont, Color::White, message, messageBaseline);
    g->SetColorizeImages(false);
}

void ControlsDialog::ButtonPress(int id) {
    PressWithClick(id);
}

void ControlsDialog::ButtonDepress(int id) {
    Dialog::ButtonDepress(id);
    // Pressing a row starts the wait; pressing another row while waiting only moves the wait to
    // that action.
    if (id >= 0 && id < ACTION_COUNT) {
        waitingAction = id;
        message = std::string("Press the new key for ") + ActionInfo(id).label +
                  " (Escape keeps the old one).";
    } else if (id == DEFAULTS_BUTTON) {
        waitingAction = -1;
        // Replaces every binding at once and ends any pending wait.
        app->keyBindings = KeyBindings::Defaults();
        message = "The game's own keys are back.";
    }
}

void ControlsDialog::KeyChosen(int keyCode) {
    // Keys that arrive while no action waits are ignored.
    if (!Waiting())
        return;
    const int action = waitingAction;
    // Escape is tested before Rebind, so it is never bound and always ends the wait.
    if (keyCode == KEYCODE_ESCAPE) {
        waitingAction = -1;
        message = kIdleMessage;
        return;
    }
    // holder is read only in the KEY_TAKEN case, where it names the action that already has the
    // key.
    int holder = -1;
    switch (app->keyBindings.Rebind(action, keyCode, &holder)) {
        case KeyBindings::REBOUND:
            waitingAction = -1;
            message = std::string(ActionInfo(action).label) + " is now " + KeyName(keyCode) + ".";
            break;
        // In both refusals waitingAction stays set, so the next key goes to the same action.
        case KeyBindings::KEY_TAKEN:
            message = KeyName(keyCode) + " is already " + ActionInfo(holder).label +
                      ". Press another key.";
            break;
        case KeyBindings::KEY_RESERVED:
            message = KeyName(keyCode) + " is kept for the menus. Press another key.";
            break;
    }
}

}  // namespace Vela
