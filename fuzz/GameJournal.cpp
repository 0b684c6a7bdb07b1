// Fuzz target: the game journal reader on arbitrary bytes. A journal it accepts writes
// back to text that reads to the same journal, and a short one replays (headless) to a
// result or a named misfit, never a crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/board/GameJournal.h"
#include "platform/null/NullPlatform.h"

using namespace Vela;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    InstallNullPlatform();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    GameJournal journal;
    std::string error;
    if (!GameJournal::Parse(text, journal, error)) {
        if (error.empty())
            __builtin_trap();
        return 0;
    }
    GameJournal again;
    if (!GameJournal::Parse(journal.Serialize(), again, error) || !(again == journal))
        __builtin_trap();
    // Each command may run a whole turn; a few dozen keep the target fast.
    if (journal.commands.size() <= 40)
        ReplayJournal(journal);
    return 0;
}
