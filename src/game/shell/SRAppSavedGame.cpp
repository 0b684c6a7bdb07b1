// A game kept between runs: saved when the application quits during a game, offered by
// the intro, continued, or given up for a new game.
#include "base/Diagnostics.h"
#include "game/board/Board.h"
#include "game/shell/IntroScreen.h"
#include "game/shell/SRApp.h"
#include "game/shell/SavedGameFile.h"

namespace Vela {

void SRApp::Shutdown() {
    if (!shutdown) {
        SaveGameOnQuit();
        SaveJournal();
    }
    VelaApp::Shutdown();
}

SavedGameFile SRApp::SavedFile() const {
    return savedGamePath.empty() ? SavedGameFile() : SavedGameFile(savedGamePath);
}

void SRApp::SaveGameOnQuit() {
    // A finished game is off the screen, waiting for the high scores; a replay's board
    // is a recorded game, not the player's.
    if (!board || replay || !board->widgetManager || board->phase == PHASE_GAME_OVER)
        return;
    board->SetPaused(false);
    settlingForSave = true;
    bool settled = board->Settle();
    settlingForSave = false;
    if (!settled) {
        OutputDebugString("The game did not come to rest between two turns; it is not saved\n");
        return;
    }
    if (board->phase == PHASE_GAME_OVER)
        SavedFile().Remove();
    else
        SavedFile().Write(board->SaveGame());
}

void SRApp::LookForSavedGame() {
    savedGame.reset();
    auto game = std::make_unique<SavedGame>();
    switch (SavedFile().Load(*game)) {
        case SavedGameFile::Found::GAME:
            savedGame = std::move(game);
            break;
        case SavedGameFile::Found::SET_ASIDE:
            savedGameSetAside = true;
            break;
        case SavedGameFile::Found::NOTHING:
            break;
    }
}

void SRApp::ContinueSavedGame() {
    if (!savedGame)
        return;
    std::unique_ptr<SavedGame> game = std::move(savedGame);
    // A save is taken up once; quitting the game played on from it saves it anew.
    SavedFile().Remove();
    savedGameSetAside = false;
    skillLevel = game->skillLevel;
    tutorialMode = game->tutorialMode;
    ClearScreensForGame();
    ShowBoard(new Board(this, *game));
    board->ResumeSavedGame();
}

void SRApp::ConfirmAbandonSavedGame(std::function<void()> then) {
    afterAbandon = std::move(then);
    DoDialog(DIALOG_ABANDON_SAVE, true, "New Game", "Abandon the saved game?", "", 1);
}

void SRApp::AbandonSavedGame() {
    KillDialog(DIALOG_ABANDON_SAVE);
    savedGame.reset();
    SavedFile().Remove();
    std::function<void()> then = std::move(afterAbandon);
    afterAbandon = nullptr;
    if (then)
        then();
}

}  // namespace Vela
