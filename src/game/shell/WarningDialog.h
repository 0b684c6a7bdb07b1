// WarningDialog: the notice before the first level with a new danger (blue pirates, the
// ghost ship, the sea monster, timed whirlpools), with a box to stop that notice for good.
#pragma once

#include "framework/widgets/CheckboxListener.h"
#include "game/shell/SRDialog.h"

namespace Vela {

class Checkbox;

class WarningDialog : public SRDialog, public CheckboxListener {
public:
    // type: WARN_BLUE_PIRATE .. WARN_WHIRLPOOLS; any other type shows no lines.
    WarningDialog(SRApp* app, int type);
    ~WarningDialog() override;

    int GetPreferredHeight(int width) override;
    void Resize(int x, int y, int width, int height) override;
    using Widget::Resize;
    void AddedToManager(WidgetManager* manager) override;
    void RemovedFromManager(WidgetManager* manager) override;
    void Draw(Graphics* g) override;
    void ButtonPress(int id) override;

    int type = 0;
    // Ticked: do not show this warning again. Starts unticked.
    Checkbox* dontShowBox = nullptr;
};

}  // namespace Vela
