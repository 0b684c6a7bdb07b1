// Pausing the game on the board: the keys that pause and resume it, the pause on losing
// the focus, and the music that fades low while the game waits.
#include <algorithm>

#include "game/board/Board.h"
#include "game/shell/SRApp.h"

namespace Vela {

namespace {

// The music's share while paused, and how much the share moves per update (half a
// second from one end to the other).
constexpr double kPausedMusicShare = 0.25;
constexpr double kMusicDuckStep = 0.015;

}  // namespace

void SRApp::SetPaused(bool pause) {
    if (!board)
        return;
    board->SetPaused(pause);
}

void SRApp::TogglePause() {
    SetPaused(!IsPaused());
}

bool SRApp::IsPaused() const {
    return board && board->IsPaused();
}

void SRApp::DeactivateEvent() {
    VelaApp::DeactivateEvent();
    if (!shutdown)
        SetPaused(true);
}

bool SRApp::PauseKey(int keyCode) {
    if (!board || !board->CanPause())
        return false;
    if (keyBindings.ActionOf(keyCode) == ACTION_PAUSE) {
        TogglePause();
        return true;
    }
    // While paused any key resumes, unless a dialog is open: its keys stay its own.
    if (IsPaused() && GetDialogCount() == 0) {
        SetPaused(false);
        return true;
    }
    return false;
}

// Follows the board, which a click resumes by itself.
bool SRApp::MusicDuckMoving() const {
    return musicDuck != (IsPaused() ? kPausedMusicShare : 1.0);
}

void SRApp::FadeMusicDuck() {
    const double target = IsPaused() ? kPausedMusicShare : 1.0;
    if (musicDuck == target)
        return;
    if (musicDuck < target)
        musicDuck = std::min(musicDuck + kMusicDuckStep, target);
    else
        musicDuck = std::max(musicDuck - kMusicDuckStep, target);
    SetMusicVolume(musicVolume);
}

}  // namespace Vela
