// RecordScoreDialog: asks for the player's name after a score that earns a place. The
// field starts with the last name entered, all selected, so typing replaces it; OK or
// Return records the score, CANCEL records nothing. The field is as wide as the widest name
// it takes; a letter more is refused with a sound and a red frame. A row of letters under
// the field types with the arrows and Enter alone (or a pad).
#pragma once

#include <string>

#include "framework/widgets/EditListener.h"
#include "game/shell/SRDialog.h"

namespace Vela {

class EditWidget;
class LetterPicker;

class RecordScoreDialog : public SRDialog, public EditListener {
public:
    // The widest name, in pixels of the name font.
    static constexpr int NAME_MAX_PIXELS = 104;
    // The field holds the widest name with the text's margins and the cursor after it.
    static constexpr int NAME_FIELD_WIDTH = NAME_MAX_PIXELS + 9;
    // Updates the field's frame shows red after a refused character.
    static constexpr int FULL_CUE_UPDATES = 50;

    RecordScoreDialog(SRApp* app, const std::string& message);
    ~RecordScoreDialog() override;

    // The framework's height plus room for the name field and its label.
    int GetPreferredHeight(int width) override;
    void Resize(int x, int y, int width, int height) override;
    using Widget::Resize;
    void AddedToManager(WidgetManager* manager) override;
    void RemovedFromManager(WidgetManager* manager) override;
    void Draw(Graphics* g) override;
    // Return in the name field acts like OK.
    void EditWidgetText(int id, const std::string& text) override;
    // A letter past the widest name: the error sound, and the frame shows red a moment.
    void EditWidgetFull(int id) override;
    void Update() override;
    int UpdatesUntilPictureDue() const override;
    // The field's frame, from the editbox image, around r (dialog coordinates).
    void DrawEditBox(Graphics* g, const TRect<int>& r);

    EditWidget* nameEdit = nullptr;
    LetterPicker* letterPicker = nullptr;
    // Updates left of the red frame.
    int fullCue = 0;
};

}  // namespace Vela
