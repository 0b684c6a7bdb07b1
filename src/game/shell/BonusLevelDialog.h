// BonusLevelDialog: the treasure-island instructions shown before a bonus level,
// with a box the player ticks to stop seeing them. The application reads the box
// when the dialog's button reports.
#pragma once

#include "framework/widgets/CheckboxListener.h"
#include "game/shell/SRDialog.h"

namespace Vela {

class Checkbox;

class BonusLevelDialog : public SRDialog, public CheckboxListener {
public:
    explicit BonusLevelDialog(SRApp* app);
    ~BonusLevelDialog() override;

    void AddedToManager(WidgetManager* manager) override;
    void RemovedFromManager(WidgetManager* manager) override;
    void Resize(int x, int y, int width, int height) override;
    using Widget::Resize;
    void Draw(Graphics* g) override;
    int GetPreferredHeight(int width) override;
    void ButtonPress(int id) override;

    // Ticked: do not show the instructions again. Starts ticked exactly when the
    // player has already switched them off.
    Checkbox* dontShowBox = nullptr;
};

}  // namespace Vela
