// Fuzz target: the high-score file reader on arbitrary bytes. Whatever it takes from a
// file, written back, reads again completely and gives the same tables.
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/shell/HighScoreFile.h"

using namespace Vela;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const int today = 45000;
    std::string bytes(reinterpret_cast<const char*>(data), size);
    HighScoreTables tables;
    ParseHighScores(bytes, today, tables);

    std::string again = SerializeHighScores(tables, today);
    HighScoreTables reread;
    if (ParseHighScores(again, today, reread) != HighScoreFileState::COMPLETE ||
        !(reread == tables))
        __builtin_trap();
    return 0;
}
