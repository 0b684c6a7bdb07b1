// SavedGame: a game in progress as the save file keeps it: the Sea (the rules' whole
// state), what the board keeps beside it that the game goes on with (its update count,
// the game record, the game's length so far) and the application's settings it was
// played at. WriteSavedGame and ReadSavedGame turn it into the file's bytes and back.
#pragma once

#include <string>
#include <vector>

#include "game/board/GameJournal.h"
#include "game/board/Sea.h"

namespace Vela {

struct SavedGame {
    Sea sea;
    // The board's update counter: the sea's ticks (level start, bonus, game over) count in it.
    int updateCnt = 0;
    int skillLevel = 1;
    bool tutorialMode = false;
    int extraLifeTimer = 0;
    int hoverDelay = 0;
    // Milliseconds the game has been played, pauses left out.
    unsigned playedMillis = 0;
    // The game record so far and its write position.
    std::vector<unsigned char> record;
    int recordBitPos = 0;
    // The player's commands so far, with the game's seed: the game played again from
    // them must come to this sea (SavedGamePlaysBack).
    GameJournal journal;
    // The level-complete notice was up: the level waits for the player to go on.
    bool levelHandedOver = false;

    bool operator==(const SavedGame&) const = default;
};

// The format's version. A reader refuses a file of a newer version.
constexpr int SAVED_GAME_VERSION = 1;

// The file's bytes: "SRSAVE" and two bytes of version, the length of the body (four bytes),
// the body, and a CRC-32 over everything before it. Numbers are big-endian.
std::string WriteSavedGame(const SavedGame& game);

// Reads the bytes of a save file into game. False, with a short reason, for anything that
// is not a whole save of this or an older version: truncated, damaged (the checksum), of a
// newer version, or holding a value the game could never reach. game is then unusable.
bool ReadSavedGame(const std::string& bytes, SavedGame& game, std::string* reason = nullptr);

// Whether the saved game is what its journal gives when played again from its seed: the
// same level, score, enemies sunk and game record. A save edited to hold more than its play
// could have won fails (with a reason). Tutorial games keep no journal and pass.
bool SavedGamePlaysBack(const SavedGame& game, std::string* reason = nullptr);

}  // namespace Vela
