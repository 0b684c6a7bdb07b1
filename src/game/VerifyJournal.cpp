// saltreach --verify FILE: a recorded game replayed headless and compared with what its
// journal says it reached.
#include <cstdio>
#include <string>

#include "game/CommandLine.h"
#include "game/board/GameJournal.h"
#include "game/shell/JournalStore.h"

namespace Vela {

namespace {

// For example "level 3, score 120, 1 enemy sunk, game over". "enemy" is singular only for exactly
// one.
std::string Describe(const GameResult& result) {
    return "level " + std::to_string(result.level) + ", score " + std::to_string(result.score) +
           ", " + std::to_string(result.sunk) + (result.sunk == 1 ? " enemy" : " enemies") +
           " sunk" + (result.over ? ", game over" : ", game left unfinished");
}

}  // namespace

int VerifyJournalFile(const std::string& path) {
    GameJournal journal;
    std::string error;
    // A file that cannot be loaded and one that cannot be replayed both end with status 1 and the
    // same "Cannot replay" prefix.
    if (!JournalStore::Load(path, journal, error)) {
        std::fprintf(stderr, "Cannot replay %s: %s\n", path.c_str(), error.c_str());
        return 1;
    }
    const ReplayOutcome outcome = ReplayJournal(journal);
    if (!outcome.error.empty()) {
        std::fprintf(stderr, "Cannot replay %s: %s\n", path.c_str(), outcome.error.c_str());
        return 1;
    }
    // The replayed outcome is printed before the comparison, whether or not it matches.
    std::printf("Final level %d, score %d, %d enemies sunk.\n", outcome.result.level,
                outcome.result.score, outcome.result.sunk);
    // On a mismatch the message shows the journal's recorded result, so the two lines can be
    // compared.
    if (!outcome.Matches(journal)) {
        std::printf("This replay does not match the recorded score: the journal records %s.\n",
                    Describe(journal.result).c_str());
        return 1;
    }
    std::printf("The replay matches the recorded game (%s).\n", Describe(journal.result).c_str());
    return 0;
}

}  // namespace Vela
