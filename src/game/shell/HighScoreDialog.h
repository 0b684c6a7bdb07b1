// HighScoreDialog: today's best and the all-time top five, as read from the high-score
// file by a HighScoreWidget of its own that is never shown.
#pragma once

#include "game/shell/SRDialog.h"

namespace Vela {

class HighScoreWidget;

class HighScoreDialog : public SRDialog {
public:
    explicit HighScoreDialog(SRApp* app);
    ~HighScoreDialog() override;

    int GetPreferredHeight(int width) override;
    void Draw(Graphics* g) override;

    HighScoreWidget* highScoreWidget = nullptr;
};

}  // namespace Vela
