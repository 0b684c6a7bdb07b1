// ReplayDirector: plays a recorded game on a board in the window at the pace the player
// sets. Each update step it advances the board as often as the speed asks (not at all
// while paused), and gives the board the journal's next command whenever the board waits
// for one, as the player's click or key once did. When the journal is used up, or a
// command no longer fits the game, it reports the end to the application.
#pragma once

#include <cstddef>
#include <string>

#include "game/board/GameJournal.h"

namespace Vela {

class Board;
class ReplayBoard;
class SRApp;

class ReplayDirector {
public:
    // The speeds the keys 1 to 4 choose: board updates per update step.
    static constexpr int kSpeeds[4] = {1, 2, 4, 8};
    // How long the level-complete notice stays up at 1x before the replay goes on.
    static constexpr int kNoticeUpdates = 150;

    ReplayDirector(SRApp* app, GameJournal journal);

    // One update step of the replay's board: advances it as the pace asks.
    void Advance(ReplayBoard& board);
    // The replay's keys: Space, Right, 1-4 (also on the keypad) and Escape. True when the
    // key was one of them (it then goes no further).
    bool KeyDown(int keyCode);
    // The level-complete notice was answered by the player: go on at once.
    void SkipNotice() { noticeLeft = 0; }

    // "REPLAY 2x", "REPLAY PAUSED", "REPLAY END" for the sidebar.
    std::string Notice() const;

    const GameJournal& Journal() const { return journal; }
    int Speed() const { return kSpeeds[speedIndex]; }
    bool Paused() const { return paused; }
    bool Stepping() const { return stepping; }
    bool Finished() const { return finished; }
    // Commands given to the board so far.
    std::size_t CommandsGiven() const { return next; }
    // Why the replay stopped early: a command that did not fit, or a board that never
    // waited; empty otherwise.
    const std::string& Error() const { return error; }

private:
    // One board update, after giving the board a command if it waits for one.
    void UpdateOnce(ReplayBoard& board);
    void GiveCommandIfWaiting(Board& board);
    void Finish(const std::string& why);

    SRApp* app = nullptr;
    GameJournal journal;
    std::size_t next = 0;
    int speedIndex = 0;
    bool paused = false;
    // Right arrow: the replay runs until one more command has been given and the board
    // waits again, then pauses.
    bool stepping = false;
    std::size_t stepTarget = 0;
    int noticeLeft = -1;  // updates the level-complete notice still stays; -1 none shown
    int idleUpdates = 0;  // updates since the board last took a command or waited
    bool finished = false;
    std::string error;
};

}  // namespace Vela
