// GameJournal: what the player commanded in one game, with what is needed to play it
// again: the game's seed, skill level, program version, start time and whether it was
// the daily sea. The board records each command as it executes it (Board::journal), so
// a journal holds no mouse positions or timings: a command is carried out when the
// board is ready for it, however many updates passed before it.
//
//   Commands: JOURNAL_SAIL (col, row) sail to a neighbouring square; JOURNAL_WHIRLPOOL
//   (col, row) the same, onto an active whirlpool; JOURNAL_FIRE a broadside;
//   JOURNAL_DIG (col, row) a dig on the bonus field (0..8); JOURNAL_CONTINUE on to the
//   next level (after the level-complete notice, or leaving a finished bonus level).
//
// Serialize() writes the text format described in README.md ("Files"); Parse() reads
// it back and refuses truncated, newer, damaged or impossible files with a message
// that completes "Cannot replay FILE: …". ReplayJournal plays a journal on a board
// with no window and no sound and reports where the game ended.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Vela {

enum JournalCommandKind : unsigned char {
    JOURNAL_SAIL = 'S',
    JOURNAL_WHIRLPOOL = 'W',
    JOURNAL_FIRE = 'F',
    JOURNAL_DIG = 'D',
    JOURNAL_CONTINUE = 'C',
};

struct JournalCommand {
    unsigned char kind = JOURNAL_FIRE;
    signed char col = 0;  // the target square, for the kinds that have one
    signed char row = 0;

    bool HasSquare() const;
    bool operator==(const JournalCommand&) const = default;
};

// Where a game stood when its journal was written, or where its replay stopped.
struct GameResult {
    bool over = false;  // the game was lost (else it was left during play)
    int level = 0;
    int score = 0;
    int sunk = 0;

    bool operator==(const GameResult&) const = default;
};

class GameJournal {
public:
    static constexpr int kFormatVersion = 1;
    // Far beyond any game: a 200-level game makes about 3000 commands.
    static constexpr size_t kMaxCommands = 1000000;

    uint64_t seed = 0;
    int skill = 1;
    std::string programVersion;
    long long startTime = 0;  // seconds since 1970, as the game record's header has it
    bool dailySea = false;
    std::vector<JournalCommand> commands;
    GameResult result;

    void Record(const JournalCommand& command) { commands.push_back(command); }

    std::string Serialize() const;
    // False with `error` set (and `out` unspecified) for a file that cannot be replayed.
    static bool Parse(const std::string& text, GameJournal& out, std::string& error);

    bool operator==(const GameJournal&) const = default;
};

// What a replay gives: where the game ended and its game record's bytes. `error` is
// empty when every command fitted the game; otherwise it says which did not.
struct ReplayOutcome {
    GameResult result;
    std::vector<unsigned char> record;
    std::string error;

    bool Matches(const GameJournal& journal) const {
        return error.empty() && result == journal.result;
    }
};

// Plays the journal on a board with no window and no sound, at full speed, with
// `idleUpdates` extra updates before each command (the outcome does not depend on it).
ReplayOutcome ReplayJournal(const GameJournal& journal, int idleUpdates = 0);

}  // namespace Vela
