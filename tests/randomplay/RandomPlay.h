// RandomPlay: the real game application on the null platform (no window system, no audio
// device), fed random input from a seed: clicks weighted toward the controls and the
// board, keys, focus changes, window exposes, full-screen toggles and quit requests. The
// rules' invariants are checked after every update; a broken one is reported with the seed
// and the index of the event that led to it. A confirmed quit ends the application; the
// files it leaves must load, and the next application runs on them.
#pragma once

#include <cstdint>
#include <map>
#include <random>
#include <set>
#include <string>

namespace Vela {

class Board;
class RandomPlayApp;

class RandomPlay {
public:
    RandomPlay(uint32_t seed, long events);

    // Plays until every event has been sent or an invariant broke. False on a failure,
    // described by Failure().
    bool Run();
    const std::string& Failure() const { return failure; }

    // The screens and dialogs met (a name each) and how often, and totals of the run.
    const std::map<std::string, long>& Visited() const { return visited; }
    // The event before which each was first met.
    const std::map<std::string, long>& FirstSeen() const { return firstSeen; }
    long EventsSent() const { return eventIndex; }
    long UpdatesRun() const { return updates; }
    int ApplicationsRun() const { return applications; }

private:
    void RunOneApplication();
    // Called once per pass of the main loop, where the platform delivers its events.
    void OnPass();
    // Sends one event (or none, when the player watches) and returns the number of passes
    // to wait before the next.
    int SendEvent();
    int RandomPause();
    // No event, just waiting for the given number of passes.
    int Watch(int passes);
    // Half of the games are played with care (broadsides at enemies in the line of fire,
    // otherwise away from them), so that games last into the bonus levels; the others
    // end soon, so that the high scores and their name entry are reached too.
    bool PlaysCarefully() const;
    bool Frozen() const;
    int PlayWell();
    // The game-over pause and the high-score screen opening, which a player watches.
    bool WatchesTheGameEnd() const;
    void ClickAControl();
    void ClickTheBoard();
    // The square next to the ship, free to sail to, farthest from (or nearest to) the
    // nearest enemy.
    void NeighbourByEnemyDistance(const Board& board, bool farthest, int& col, int& row);
    bool BoardWaits() const;
    void ClickAnywhere();
    void MoveOrDrag();
    void PressAKey();
    void ChangeFocus();
    void ToggleFullScreen();

    void CheckInvariants();
    void CheckBoard(const Board& board);
    void CheckTurnEnds(const Board& board);
    void CheckDialogs();
    void CheckFilesLoad();
    void NoteScreens();
    void Fail(const std::string& what);

    int Pick(int below) { return std::uniform_int_distribution<int>(0, below - 1)(random); }
    void Click(int x, int y);
    void ClickSquare(const Board& board, int col, int row);

    uint32_t seed;
    long events;
    std::mt19937 random;
    RandomPlayApp* app = nullptr;
    long eventIndex = 0;
    long updates = 0;
    int idlePasses = 0;
    long passesSinceDraw = 0;
    int applications = 0;
    bool active = true;
    bool inputStarted = false;
    std::string failure;
    std::map<std::string, long> visited;
    std::map<std::string, long> firstSeen;
    std::set<int> dialogsSeen;

    // The game the score belongs to: a new board or a new start time is a new game.
    const Board* scoredBoard = nullptr;
    unsigned scoredGameStart = 0;
    int lastScore = 0;
    int gameSkill = 0;
    bool gameIsTutorial = false;
    bool carefulGame = false;
    bool eventSent = false;
    // The board whose turn is under way, and its update count when the turn began.
    const Board* turnBoard = nullptr;
    int turnStart = 0;
};

}  // namespace Vela
