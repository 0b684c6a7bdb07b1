// Fuzz target: the saved-game reader on arbitrary bytes. What it accepts, written back,
// is the same file and reads again to the same game.
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/board/SavedGame.h"

using namespace Vela;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string bytes(reinterpret_cast<const char*>(data), size);
    SavedGame game;
    std::string reason;
    if (!ReadSavedGame(bytes, game, &reason)) {
        if (reason.empty())
            __builtin_trap();
        return 0;
    }
    std::string again = WriteSavedGame(game);
    SavedGame reread;
    if (!ReadSavedGame(again, reread) || !(reread == game))
        __builtin_trap();
    return 0;
}
