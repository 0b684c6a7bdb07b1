// NextLevelDialog: the level-complete notice — the level, the pirates sunk and their
// bonus, the player's rank and the score of the next rank — with one button that starts
// the next level.
#pragma once

#include "game/shell/SRDialog.h"

namespace Vela {

class NextLevelDialog : public SRDialog {
public:
    explicit NextLevelDialog(SRApp* app);

    int GetPreferredHeight(int width) override;
    void Draw(Graphics* g) override;
    void ButtonPress(int id) override;

    // The level bonus per pirate sunk: 10, or 5 up to level 9 at skill level 1.
    int BonusRate() const;
};

}  // namespace Vela
