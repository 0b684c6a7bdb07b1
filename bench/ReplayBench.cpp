// Replaying a recorded game headless, as `saltreach --verify` does: a game played by the
// tests' player to level 50 at the easiest skill, replayed from its journal. Counters:
// the level it reached, its commands, and the journal's size in bytes.
#include <benchmark/benchmark.h>

#include "game/board/Chance.h"
#include "game/board/GameJournal.h"
#include "support/JournalBot.h"

using namespace Vela;

namespace {

void BM_ReplayFiftyLevelGame(benchmark::State& state) {
    const GameJournal journal = JournalBot::PlayGame(2026, 1, 50, 0.0, 100000, true);
    for (auto _ : state) {
        ReplayOutcome outcome = ReplayJournal(journal);
        benchmark::DoNotOptimize(outcome);
        if (!outcome.Matches(journal))
            state.SkipWithError("the replay does not match its journal");
    }
    state.counters["level"] = journal.result.level;
    state.counters["commands"] = static_cast<double>(journal.commands.size());
    state.counters["journal_bytes"] = static_cast<double>(journal.Serialize().size());
}
BENCHMARK(BM_ReplayFiftyLevelGame)->Unit(benchmark::kMillisecond);

}  // namespace
