// The high-score tables (today's best and the all-time top five) and their file,
// "hiscores.dat": big-endian integers, names without terminator, a check value per
// entry. Reading treats the file as untrusted.
//
// After the six entries may follow the games' journals: "JRNL", then for today's entry
// and the five all-time entries in order a length-prefixed journal file name (empty
// for none), written only when some entry has one. Files without it read as before.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>

namespace Vela {

constexpr int HIGH_SCORE_PLACES = 5;
// Longest name the file may hold; the reader refuses longer lengths as damage.
constexpr int HIGH_SCORE_NAME_MAX = 255;
// Mixed into every entry's check value.
constexpr uint32_t HIGH_SCORE_CHECK_MASK = 0x0093D6A1;

struct HighScoreTables {
    std::string todayName;
    int todayScore = 0;  // 0: nobody has scored today
    std::string allTimeNames[HIGH_SCORE_PLACES] = {"Anvers", "Brisk", "Corran", "Dunmore",
                                                   "Farrow"};
    int allTimeScores[HIGH_SCORE_PLACES] = {1000, 900, 800, 700, 600};
    // The journal file (a name in the journal folder) of each entry's game; empty for none.
    std::string todayJournal;
    std::string allTimeJournals[HIGH_SCORE_PLACES];

    bool operator==(const HighScoreTables&) const = default;
};

// What reading a high-score file found.
enum class HighScoreFileState {
    MISSING,   // no file: the tables keep what they held
    COMPLETE,  // every field read, nothing left over
    DAMAGED,   // short, over-long or garbled: the fields before the damage were taken
};

// score XOR the mask, then XOR (byte × 17) for each name byte taken as a signed 8-bit value.
int32_t HighScoreCheckValue(const std::string& name, int32_t score);

// The day number stored in the file: day of the year (0..365) + years since 1900 × 366,
// in the local calendar, of `when` (seconds since 1970).
int HighScoreDayNum(std::time_t when);

// Reads the file image `bytes` over `tables`. Today's entry is taken only when the file
// was written on day `today` and its check value holds; each all-time entry is taken,
// its score replaced by score % 256 when its check value is wrong. Reading stops at the
// first length that is negative, above HIGH_SCORE_NAME_MAX or past the end.
HighScoreFileState ParseHighScores(const std::string& bytes, int today, HighScoreTables& tables);

// The file image of `tables`, stamped with day number `day`.
std::string SerializeHighScores(const HighScoreTables& tables, int day);

// Reads `path` into `contents`; false when it does not exist or cannot be read.
bool ReadHighScoreBytes(const std::string& path, std::string& contents);

}  // namespace Vela
