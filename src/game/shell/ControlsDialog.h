// ControlsDialog: the Controls page of the options. It lists the player's actions with
// their keys and pad controls; choosing an action and pressing a key binds that key to
// it, unless another action holds it; "Restore defaults" gives the game's keys back.
#pragma once

#include <array>
#include <string>

#include "game/board/KeyBindings.h"
#include "game/shell/SRDialog.h"

namespace Vela {

class DialogButton;

class ControlsDialog : public SRDialog {
public:
    static constexpr int DEFAULTS_BUTTON = ACTION_COUNT;

    explicit ControlsDialog(SRApp* app);
    ~ControlsDialog() override;

    int GetPreferredHeight(int width) override;
    void SetColor(int index, const Color& color) override;
    void Resize(int x, int y, int width, int height) override;
    using Widget::Resize;
    void AddedToManager(WidgetManager* manager) override;
    void RemovedFromManager(WidgetManager* manager) override;
    void Draw(Graphics* g) override;
    void ButtonPress(int id) override;
    void ButtonDepress(int id) override;

    // True while an action waits for its new key; the application then hands every key
    // pressed to KeyChosen first.
    bool Waiting() const { return waitingAction >= 0; }
    // The key pressed for the waiting action: bound, or refused with the reason shown
    // (the action then waits on). Escape stops waiting and keeps the old keys.
    void KeyChosen(int keyCode);

    std::array<DialogButton*, ACTION_COUNT> rows = {};
    DialogButton* defaultsButton = nullptr;
    int waitingAction = -1;
    std::string message;  // the line under the list: what to do, or what happened

private:
    DialogButton* MakeButton(int id, const std::string& label);
    std::string KeysText(int action) const;
};

}  // namespace Vela
