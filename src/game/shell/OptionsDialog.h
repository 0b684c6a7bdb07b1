// OptionsDialog: music and effects volume sliders (applied while the thumb moves), the
// Fullscreen and Custom Cursors boxes (applied by DONE), the Help, High Scores and Controls
// buttons, the link to the project's web address (the version instead when the build has
// none), and the conveniences of play: the Safe Moves box and the animation speed button,
// applied at once.
#pragma once

#include <array>

#include "framework/widgets/CheckboxListener.h"
#include "framework/widgets/SliderListener.h"
#include "game/shell/SRDialog.h"

namespace Vela {

class Checkbox;
class DialogButton;
class Slider;

class OptionsDialog : public SRDialog, public SliderListener, public CheckboxListener {
public:
    enum SliderId { MUSIC_SLIDER = 0, SFX_SLIDER = 1 };
    enum BoxId { FULLSCREEN_BOX = 0, CURSORS_BOX = 1, SAFE_MOVES_BOX = 2 };
    enum ButtonId {
        HELP_BUTTON = 0,
        HIGH_SCORES_BUTTON = 2,
        WEB_BUTTON = 3,
        CONTROLS_BUTTON = 4,
        SPEED_BUTTON = 5
    };
    // The speed button's label for each animation speed.
    static const char* SpeedLabel(int speed);

    explicit OptionsDialog(SRApp* app);
    ~OptionsDialog() override;

    int GetPreferredHeight(int width) override;
    void SetColor(int index, const Color& color) override;
    void Resize(int x, int y, int width, int height) override;
    using Widget::Resize;
    void AddedToManager(WidgetManager* manager) override;
    void RemovedFromManager(WidgetManager* manager) override;
    void Draw(Graphics* g) override;
    void ButtonPress(int id) override;
    void ButtonDepress(int id) override;
    void SliderVal(int id, double value) override;
    void SliderSettled(int id, double value) override;
    void CheckboxChecked(int id, bool checked) override;

    Slider* musicSlider = nullptr;
    Slider* sfxSlider = nullptr;
    Checkbox* fullscreenBox = nullptr;
    Checkbox* cursorsBox = nullptr;
    Checkbox* safeMovesBox = nullptr;
    // Turns through normal, fast and instant.
    DialogButton* speedButton = nullptr;
    DialogButton* helpButton = nullptr;
    DialogButton* highScoresButton = nullptr;
    DialogButton* controlsButton = nullptr;
    // Null when there is no web address.
    DialogButton* webButton = nullptr;

private:
    DialogButton* MakeButton(int id, const char* label);
    // The controls that join and leave the widget manager with the dialog.
    std::array<Widget*, 10> Members() const;
};

}  // namespace Vela
