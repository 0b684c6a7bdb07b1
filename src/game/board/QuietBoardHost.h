// QuietBoardHost: the part of a game application that a board nobody watches needs
// nothing from: no sound, music, dialogs, warnings, pirate, cursor or change of screen.
// Hosts of such boards say only what the game itself needs (skill, resources, start).
#pragma once

#include "game/board/BoardHost.h"

namespace Vela {

class QuietBoardHost : public BoardHost {
public:
    void PlaySample(int) override {}
    void PlaySample(int, int) override {}
    void DoMusic(int, bool) override {}
    void LevelWon() override {}
    void DoGameOver() override {}
    void DoBonusLevel() override {}
    void DoWarning(int) override {}
    void NewGame() override {}
    void SetTutorialDone() override {}
    void SetFirstIntroDone() override {}
    Pirate* GetPirate() const override { return nullptr; }
    bool PirateShown() const override { return false; }
    void SetPirateShown(bool) override {}
    int GetDialogCount() override { return 0; }
    void SafeDeleteWidget(Widget*) override {}
    void SetCursor(int) override {}
};

}  // namespace Vela
