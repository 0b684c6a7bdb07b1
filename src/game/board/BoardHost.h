// BoardHost: what the board and its neighbours (pirate, sidebar, board drawing) ask of
// the game application, as functions only. The game application implements it; board
// tests implement it with a recording fake. Keeping it here lets the board sit below
// the game shell: nothing under game/board includes the shell.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>

#include "game/board/Chance.h"
#include "game/board/KeyBindings.h"

namespace Vela {

class Board;
class Pirate;
class Widget;
struct BoardResources;

class BoardHost {
public:
    virtual ~BoardHost() = default;

    // --- Sound and music ---
    virtual void PlaySample(int id) = 0;
    virtual void PlaySample(int id, int pan) = 0;
    // Switches the music to a module position, fading or at once.
    virtual void DoMusic(int position, bool fade) = 0;

    // --- Game flow: what the board hands over ---
    // The level is won and over (its bonus added, its effects played out). The
    // application shows the level-complete notice; the answer to it starts the next
    // level (Board::DoNextLevel).
    virtual void LevelWon() = 0;
    virtual void DoGameOver() = 0;
    virtual void DoBonusLevel() = 0;
    virtual void DoWarning(int type) = 0;
    virtual void NewGame() = 0;

    // --- A new game's start: the seed of its chance, its start time, the daily sea ---
    struct GameStart {
        uint64_t seed = 0;
        long long startTime = 0;  // seconds since 1970
        bool dailySea = false;
    };
    // Asked once by each new board. A replay answers with its journal's.
    virtual GameStart NewGameStart() {
        return GameStart{FreshGameSeed(), static_cast<long long>(std::time(nullptr)), false};
    }

    // --- Game settings ---
    // The player's keys; the defaults unless the host keeps its own.
    virtual const KeyBindings& Bindings() const {
        static const KeyBindings defaults = KeyBindings::Defaults();
        return defaults;
    }
    virtual int SkillLevel() const = 0;
    virtual bool TutorialMode() const = 0;
    // The tutorial is over: what follows is a real game at the first skill level.
    virtual void SetTutorialDone() = 0;
    // A game has started: the next intro is not the first one any more.
    virtual void SetFirstIntroDone() = 0;
    // The player's conveniences: moves that certainly lose the ship are refused, and the
    // sailing and explosions play at a speed (ANIMATION_NORMAL, _FAST or _INSTANT).
    virtual bool SafeMoves() const { return false; }
    virtual int AnimationSpeed() const { return 0; }

    // --- What the board draws with, complete once loading has completed ---
    virtual const BoardResources& Resources() const = 0;

    // --- The talking pirate, null before loading completes ---
    virtual Pirate* GetPirate() const = 0;
    // Whether the pirate is on the screen for the board's sake (speaking or fading).
    virtual bool PirateShown() const = 0;
    virtual void SetPirateShown(bool shown) = 0;

    // --- Framework services the board uses ---
    virtual int GetDialogCount() = 0;
    virtual void SafeDeleteWidget(Widget* widget) = 0;
    virtual void SetCursor(int cursorNum) = 0;
    virtual std::string GetProductName() const = 0;
    virtual std::string GetProductVersion() const = 0;

    // --- What the sidebar and the pirate look at ---
    // The game being played, or null; the sidebar shows no game without one.
    virtual Board* CurrentBoard() const { return nullptr; }
    // True while the help screen covers the board; the pirate is not drawn then.
    virtual bool HelpShown() const { return false; }
    // A word the sidebar shows under the skill marker about the game on the board (that it
    // is a replay, or today's sea); empty for none.
    virtual std::string SidebarNotice() const { return std::string(); }
};

}  // namespace Vela
