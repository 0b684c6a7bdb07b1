// The name entry for a new high score.
#include "game/shell/RecordScoreDialog.h"

#include "fonts/ImageFont.h"
#include "framework/widgets/EditWidget.h"
#include "framework/widgets/LetterPicker.h"
#include "framework/widgets/TextHelpers.h"
#include "framework/widgets/WidgetManager.h"
#include "game/shell/SRApp.h"
#include "graphics/Graphics.h"

namespace Vela {

namespace {

// The three cells sit side by side in the image, so the middle cell starts at source x 32 and the
// right end at source x 64.
constexpr int kCell = 32;  // the editbox image: left end, middle and right end cells
// Below the message: the label, the field, the letter row and the gap to the buttons.
constexpr int kFieldRoom = 106;
// Measured up from the dialog's bottom edge: the 24-pixel field spans 150 to 126 above it, leaving
// 16 pixels before the picker, which spans 110 to 82.
constexpr int kFieldAboveBottom = 150;
constexpr int kPickerAboveBottom = 110;
constexpr int kPickerWidth = 270;
constexpr int kPickerHeight = 28;
constexpr int kLabelAboveField = 16;
const Color kFullCueColor(255, 70, 50);

}  // namespace

RecordScoreDialog::RecordScoreDialog(SRApp* app, const std::string& message)
    : SRDialog(app, app->images[IMAGE_DIALOG], app->images[IMAGE_OPTIONSBUTTON],
               DIALOG_RECORD_SCORE, true, "High Score", message, "", 2) {
    SetButtonFont(app->font2);
    SetHeaderFont(app->font1);
    SetLinesFont(app->font2);
    SetColor(COLOR_LINES, Color(243, 180, 77));
    SetColor(COLOR_BUTTON_TEXT, Color(224, 183, 40));
    contentInsets = Insets(38, 38, 38, 38);

    // The dialog is the field's listener, so Return and an over-long name reach EditWidgetText and
    // EditWidgetFull.
    nameEdit = new EditWidget(0, this);
    nameEdit->SetFont(app->font2);
    nameEdit->SetColor(EditWidget::COLOR_BACKGROUND, Color(0, 0, 0, 0));
    nameEdit->SetColor(EditWidget::COLOR_OUTLINE, Color(0, 0, 0, 0));
    nameEdit->SetColor(EditWidget::COLOR_TEXT, Color(240, 240, 255, 255));
    nameEdit->SetColor(EditWidget::COLOR_SELECTION, Color(255, 255, 255, 255));
    nameEdit->SetColor(EditWidget::COLOR_SELECTED_TEXT, Color(0, 0, 0, 255));
    // A character that would push the text past this width is refused, and EditWidgetFull runs.
    nameEdit->maxPixels = NAME_MAX_PIXELS;
    nameEdit->SetText(app->lastScoreName);

    // The picker types into nameEdit, so the field's text and width limit cover its letters too.
    letterPicker = new LetterPicker(nameEdit);
    letterPicker->SetFont(app->font2);
}

RecordScoreDialog::~RecordScoreDialog() {
    delete letterPicker;
    delete nameEdit;
}

int RecordScoreDialog::GetPreferredHeight(int width) {
    return Dialog::GetPreferredHeight(width) + kFieldRoom;
}

void RecordScoreDialog::Resize(int x, int y, int width, int height) {
    Dialog::Resize(x, y, width, height);
    // Both controls are centred horizontally; with a width of 400 the field starts at x + (400 -
    // 113) / 2 = x + 143.
    nameEdit->Resize(x + (width - NAME_FIELD_WIDTH) / 2, y + height - kFieldAboveBottom,
                     NAME_FIELD_WIDTH, 24);
    letterPicker->Resize(x + (width - kPickerWidth) / 2, y + height - kPickerAboveBottom,
                         kPickerWidth, kPickerHeight);
}

void RecordScoreDialog::AddedToManager(WidgetManager* manager) {
    Dialog::AddedToManager(manager);
    manager->AddWidget(nameEdit);
    manager->AddWidget(letterPicker);
    // Focus goes to the field, so typing reaches the name without a click first.
    manager->SetFocus(nameEdit);
}

void RecordScoreDialog::RemovedFromManager(WidgetManager* manager) {
    Dialog::RemovedFromManager(manager);
    manager->RemoveWidget(nameEdit);
    manager->RemoveWidget(letterPicker);
}

void RecordScoreDialog::EditWidgetText(int id, const std::string& text) {
    (void)id, (void)text;
    // Return is passed to the application as a button depress with this id, so recording the score
    // follows the application's handler.
    app->ButtonDepress(DIALOG_RECORD_SCORE + 2000);
}

void RecordScoreDialog::EditWidgetFull(int id) {
    (void)id;
    app->PlaySample(SOUND_REFUSED);
    // Restarting the count on every refusal keeps the frame red for a full 50 updates after the
    // last one; MarkDirty redraws it red now.
    fullCue = FULL_CUE_UPDATES;
    MarkDirty();
}

// The full-field cue goes out when its count ends.
int RecordScoreDialog::UpdatesUntilPictureDue() const {
    return fullCue > 0 ? fullCue : SRDialog::UpdatesUntilPictureDue();
}

void RecordScoreDialog::Update() {
    SRDialog::Update();
    // The count only falls while positive, and the frame is redrawn once when it reaches zero, so
    // it returns to its own colours.
    if (fullCue > 0 && --fullCue == 0)
        MarkDirty();
}

void RecordScoreDialog::Draw(Graphics* g) {
    Dialog::Draw(g);
    // The field's screen position, minus the dialog's own, gives the dialog coordinates that
    // DrawEditBox expects.
    const TRect<int> field(nameEdit->x - x, nameEdit->y - y, nameEdit->width, nameEdit->height);
    // Colorizing happens on a copy, so the red tint never reaches the label drawn through g
    // afterwards.
    Graphics frame(*g);
    if (fullCue > 0) {
        frame.SetColorizeImages(true);
        frame.SetColor(kFullCueColor);
    }
    // The frame reaches 4 pixels past the field on every side: 113 by 24 becomes 121 by 32,
    // exactly one cell high.
    DrawEditBox(&frame, TRect<int>(field.x - 4, field.y - 4, field.width + 8, field.height + 8));
    // The label is centred over the field, which is narrower than it.
    g->SetFont(app->font2);
    g->SetColor(Color(255, 0, 0));
    WriteCenteredLine(g, width, field.y - kLabelAboveField, "Enter Your Name");
}

void RecordScoreDialog::DrawEditBox(Graphics* g, const TRect<int>& r) {
    Image* box = app->images[IMAGE_EDITBOX];
    g->DrawImage(box, r.x, r.y, TRect<int>(0, 0, kCell, kCell));
    g->DrawImage(box, r.x + r.width - kCell, r.y, TRect<int>(2 * kCell, 0, kCell, kCell));
    Graphics middle(*g);
    // The clip stops the last middle tile at the right end cell. With a width of 121, (121 - 32 -
    // 1) / 32 gives 2 tiles covering 64 pixels, and the 57-pixel clip cuts the second tile where
    // the right end begins.
    middle.ClipRect(r.x + kCell, r.y, r.width - 2 * kCell, kCell);
    for (int k = 0; k < (r.width - kCell - 1) / kCell; ++k)
        middle.DrawImage(box, r.x + kCell + kCell * k, r.y, TRect<int>(kCell, 0, kCell, kCell));
}

}  // namespace Vela
