// HighScoreReplays: which entries of the high-score tables have a recorded game to watch.
// The journals of the games in the tables are kept in the folder "high-score-replays/" of
// the per-user data folder, and the index "hiscores-replays.txt" beside "hiscores.dat"
// says which file belongs to which entry:
//
//   saltreach-high-score-replays 1
//   day 45678                          the day today's entry was made (GetDayNum)
//   today 1250 1 1765630000-3fa2.replay Ann      slot, score, today's sea (0/1), file, name
//   1 4100 0 1765500000-01c3.replay Bob
//
// An entry counts only while the tables hold the same name and score in its place, so
// tables changed behind the index's back never offer another game's replay.
#pragma once

#include <string>

#include "game/shell/HighScoreFile.h"

namespace Vela {

struct HighScoreReplay {
    std::string file;  // in the replay folder; empty for none
    int score = 0;
    std::string name;
    bool dailySea = false;

    bool operator==(const HighScoreReplay&) const = default;
};

struct HighScoreReplays {
    // Slots 0..4 are the all-time places, slot TODAY today's best.
    static constexpr int TODAY = HIGH_SCORE_PLACES;
    static constexpr int SLOTS = HIGH_SCORE_PLACES + 1;
    HighScoreReplay slots[SLOTS];

    bool operator==(const HighScoreReplays&) const = default;

    // The replay of a table row (0..4, or TODAY) when the tables still show its game.
    const HighScoreReplay* For(int slot, const HighScoreTables& tables) const;
    // A new game entered the tables: today's best when `today`, and the all-time place
    // `place` (1..5, 0 for none), which moves the places below it down.
    void Enter(const HighScoreReplay& game, bool today, int place);
};

// The index file's text; today's slot is stamped with `day`.
std::string SerializeHighScoreReplays(const HighScoreReplays& replays, int day);
// Reads an index; today's slot is dropped when it was written on another day than
// `today`. Lines that are damaged (a bad slot or score, a file name with a "/") are
// skipped; false when the text is not an index at all.
bool ParseHighScoreReplays(const std::string& text, int today, HighScoreReplays& replays);

}  // namespace Vela
