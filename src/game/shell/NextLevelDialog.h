// NextLevelDialog: the level-complete notice — the level, the pirates sunk and their
// bonus, the player's rank and the score of the next rank — with one button that starts
// the next level. An extra ship won as the level ended (its banner on the board would lie
// beneath) is shown in the dialog, which then grows to hold it.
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

    // The board's extra-ship banner was showing when the dialog opened.
    bool extraShip = false;

private:
    void DrawExtraShip(Graphics* g);
};

}  // namespace Vela
