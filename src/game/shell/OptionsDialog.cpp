// The options dialog.
#include "game/shell/OptionsDialog.h"

#include "fonts/ImageFont.h"
#include "framework/widgets/Checkbox.h"
#include "framework/widgets/DialogButton.h"
#include "framework/widgets/Slider.h"
#include "framework/widgets/WidgetManager.h"
#include "game/shell/SRApp.h"
#include "graphics/Graphics.h"

namespace Vela {

// The sliders and boxes start from the app's current settings and share one track, thumb and check
// image pair. Every widget made here is deleted in the destructor through Members.
OptionsDialog::OptionsDialog(SRApp* app)
    : SRDialog(app, app->images[IMAGE_DIALOG], app->images[IMAGE_OPTIONSBUTTON], DIALOG_OPTIONS,
               true, "Options", "", "DONE", 3) {
    Image* track = app->images[IMAGE_SLIDERTRACK];
    Image* thumb = app->images[IMAGE_SLIDERTHUMB];
    musicSlider = new Slider(track, thumb, MUSIC_SLIDER, this);
    musicSlider->SetValue(app->GetMusicVolume());
    sfxSlider = new Slider(track, thumb, SFX_SLIDER, this);
    sfxSlider->SetValue(app->GetSfxVolume());

    Image* unchecked = app->images[IMAGE_UNCHECKED];
    Image* checked = app->images[IMAGE_CHECKED];
    fullscreenBox = new Checkbox(unchecked, checked, FULLSCREEN_BOX, this);
    fullscreenBox->checked = !app->isWindowed;
    cursorsBox = new Checkbox(unchecked, checked, CURSORS_BOX, this);
    cursorsBox->checked = app->customCursorsEnabled;
    safeMovesBox = new Checkbox(unchecked, checked, SAFE_MOVES_BOX, this);
    safeMovesBox->checked = app->safeMoves;
    speedButton = MakeButton(SPEED_BUTTON, SpeedLabel(app->animationSpeed));

    helpButton = MakeButton(HELP_BUTTON, "Help");
    highScoresButton = MakeButton(HIGH_SCORES_BUTTON, "High Scores");
    controlsButton = MakeButton(CONTROLS_BUTTON, "Controls");
    // Without a web address there is nothing to link to: the version takes the link's place.
    if (!app->webAddress.empty())
        webButton = MakeButton(WEB_BUTTON, "Saltreach on the web");
}

// All ten members are deleted here; a null webButton makes its delete do nothing.
OptionsDialog::~OptionsDialog() {
    for (Widget* member : Members()) delete member;
}

// The font is set only when font2 is loaded; otherwise the button keeps its own.
DialogButton* OptionsDialog::MakeButton(int id, const char* label) {
    auto* button = new DialogButton(app->images[IMAGE_OPTIONSBUTTON], id, this);
    button->label = label;
    if (app->font2)
        button->SetFont(app->font2);
    return button;
}

// A fixed set of ten, in which webButton may be null; callers that use a member must check it
// first.
std::array<Widget*, 10> OptionsDialog::Members() const {
    return {musicSlider, sfxSlider,  fullscreenBox,    cursorsBox,     safeMovesBox,
            speedButton, helpButton, highScoresButton, controlsButton, webButton};
}

// Any value other than fast or instant, including one out of range, is shown as Normal.
const char* OptionsDialog::SpeedLabel(int speed) {
    switch (speed) {
        case ANIMATION_FAST:
            return "Animation: Fast";
        case ANIMATION_INSTANT:
            return "Animation: Instant";
        default:
            return "Animation: Normal";
    }
}

// The height is fixed and does not depend on the width.
int OptionsDialog::GetPreferredHeight(int width) {
    (void)width;
    return 399;
}

// The button-text colour also reaches the labels of the five buttons made here; every other index
// goes only to Dialog.
void OptionsDialog::SetColor(int index, const Color& color) {
    Dialog::SetColor(index, color);
    if (index == COLOR_BUTTON_TEXT) {
        for (DialogButton* button :
             {helpButton, highScoresButton, controlsButton, webButton, speedButton}) {
            if (button)
                button->SetColor(DialogButton::COLOR_LABEL, color);
        }
    }
}

// The button rows are placed from the top of DONE: the three-button row sits 68 px above it and
// the web button 34 px above. If width minus the insets minus 12 is 360, then third is 120. Help
// takes 114 px. High Scores starts at left+114 and is 135 px wide, ending at left+249, which is
// where Controls begins.
void OptionsDialog::Resize(int x, int y, int width, int height) {
    Dialog::Resize(x, y, width, height);
    const int left = contentInsets.left;
    const int right = contentInsets.right;
    const int third = (width - left - right - 12) / 3;
    // With no yes button, the bottom edge of the content stands in for DONE's top.
    const int doneTop = yesButton ? yesButton->y : y + height - contentInsets.bottom;
    helpButton->Resize(x + left, doneTop - 68, third - 6, 34);
    highScoresButton->Resize(x + left + third - 6, doneTop - 68, third + 15, 34);
    // Controls fills the rest of the row.
    const int controlsLeft = left + 2 * third + 9;
    controlsButton->Resize(x + controlsLeft, doneTop - 68, width - right - controlsLeft, 34);
    if (webButton)
        webButton->Resize(x + left, doneTop - 34, width - left - right, 34);
    // The sliders and boxes sit at fixed offsets from the dialog's corner; the sliders span the
    // width less 192.
    musicSlider->Resize(x + 152, y + 123, width - 192, 32);
    sfxSlider->Resize(x + 152, y + 155, width - 192, 32);
    fullscreenBox->Resize(x + 48, y + 193, 20, 20);
    cursorsBox->Resize(x + 176, y + 193, 20, 20);
    safeMovesBox->Resize(x + 48, y + 232, 20, 20);
    speedButton->Resize(x + 170, y + 225, width - 170 - right, 34);
}

void OptionsDialog::AddedToManager(WidgetManager* manager) {
    Dialog::AddedToManager(manager);
    for (Widget* member : Members()) {
        if (member)
            manager->AddWidget(member);
    }
}

void OptionsDialog::RemovedFromManager(WidgetManager* manager) {
    Dialog::RemovedFromManager(manager);
    for (Widget* member : Members()) {
        if (member)
            manager->RemoveWidget(member);
    }
}

void OptionsDialog::Draw(Graphics* g) {
    DrawWoodFrame(g);
    DrawLine(g, app->font1, Color(255, 0, 0), "~OPTIONS~", 100, 115);
    const Color yellow(255, 255, 0);
    g->SetColorizeImages(true);
    DrawLine(g, app->font2, yellow, "Music", 48, 143);
    DrawLine(g, app->font2, yellow, "Sound Fx", 48, 175);
    // The labels are placed from each box's position relative to the dialog, 28 px to its right
    // and 14 px down, so they move with the boxes in Resize.
    DrawLine(g, app->font2, yellow, "Fullscreen", fullscreenBox->x - x + 28,
             fullscreenBox->y - y + 14);
    DrawLine(g, app->font2, yellow, "Custom Cursors", cursorsBox->x - x + 28,
             cursorsBox->y - y + 14);
    DrawLine(g, app->font2, yellow, "Safe Moves", safeMovesBox->x - x + 28,
             safeMovesBox->y - y + 14);
    if (!webButton) {
        // The version line goes where the web button would be, 10 px above DONE's top. That top is
        // relative to the dialog here, unlike in Resize.
        const int doneTop = yesButton ? yesButton->y - y : height - contentInsets.bottom;
        DrawCentredLine(g, app->font2, yellow, "Version " + app->productVersion, doneTop - 10);
    }
    g->SetColorizeImages(false);
}

void OptionsDialog::ButtonPress(int id) {
    PressWithClick(id);
}

void OptionsDialog::ButtonDepress(int id) {
    // The base Dialog handles the press first, then this dialog runs the action for the id.
    Dialog::ButtonDepress(id);
    switch (id) {
        case HELP_BUTTON:
            app->DoHelp();
            break;
        case HIGH_SCORES_BUTTON:
            app->DoHighScoreDialog();
            break;
        case CONTROLS_BUTTON:
            app->DoControls();
            break;
        case WEB_BUTTON:
            app->OpenURL(app->webAddress, false);
            break;
        case SPEED_BUTTON:
            // The speed cycles and wraps from the last speed back to 0. The label is refreshed
            // with a full redraw because its text changes length.
            app->animationSpeed = (app->animationSpeed + 1) % ANIMATION_SPEED_COUNT;
            speedButton->label = SpeedLabel(app->animationSpeed);
            speedButton->MarkDirtyFull();
            break;
        default:
            break;
    }
}

// The volume is applied on every change while the slider moves, not only when it settles.
void OptionsDialog::SliderVal(int id, double value) {
    if (id == MUSIC_SLIDER)
        app->SetMusicVolume(value);
    else if (id == SFX_SLIDER)
        app->SetSfxVolume(value);
}

// The new effects volume is heard at once, in a sample at that volume.
void OptionsDialog::SliderSettled(int id, double value) {
    (void)value;
    if (id == SFX_SLIDER)
        app->PlaySample(SOUND_BOOM);
}

void OptionsDialog::CheckboxChecked(int id, bool checked) {
    // Safe moves takes effect at once.
    if (id == SAFE_MOVES_BOX)
        app->safeMoves = checked;
    // Without a windowed mode the box cannot be unticked: explain why and tick it again.
    if (id == FULLSCREEN_BOX && !checked && app->windowedModeUnavailable) {
        app->DoColorDepthExplination();
        fullscreenBox->SetChecked(true);
    }
}

}  // namespace Vela
