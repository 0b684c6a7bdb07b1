// KilledSaves: the kill test every file the game writes goes through. A child process saves
// numbered versions of a file in a loop and is killed with SIGKILL at random moments; after
// each kill the file, loaded as the next start would load it, must hold a whole version, the
// last one known or a later one, and that load must leave no temporary beside it.
#pragma once

#include <functional>
#include <string>

namespace Vela {

struct KilledSaves {
    // Runs in the child: saves versions first, first + 1, … and never returns.
    std::function<void(int first)> saveForever;
    // Loads the file as a start would (clean-up included): the version it holds, or -1
    // when it is not one whole version. A missing file counts as version 0.
    std::function<int()> loadVersion;
    // The file whose temporaries are counted ("<name>.tmp-…" beside it).
    std::string path;
    int kills = 200;
    unsigned seed = 1;
    // The longest wait before a kill; the waits are drawn evenly from 0 to this.
    int maxDelayMicros = 4000;
};

struct KilledSavesOutcome {
    int kills = 0;
    // Kills after which the file held a newer version than before (saves completed).
    int advanced = 0;
    // Kills that found a temporary before the load cleaned it up (caught mid-save).
    int caughtMidSave = 0;
};

// Counts the temporaries of replacements of `path` beside it.
int TemporariesOf(const std::string& path);

// Runs the kills, reporting each broken promise as a test failure with the kill's number.
KilledSavesOutcome RunKilledSaves(const KilledSaves& test);

}  // namespace Vela
