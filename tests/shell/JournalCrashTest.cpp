// Writing a game's journal survives being killed at any moment: the journal file always
// reads back as the old journal, the new one or none, never as one that replays wrong.
#include <gtest/gtest.h>

#include <filesystem>

#include "game/shell/JournalStore.h"
#include "shell/ShellTestSupport.h"
#include "support/KilledSaves.h"

namespace Vela {
namespace {

// Journal number k: k as its score and in its length, and long enough that a kill often
// lands in the middle of writing it. The same seed and start, so every one of them goes
// to the same file.
GameJournal JournalNumber(int k) {
    GameJournal journal;
    journal.seed = 20261213;
    journal.skill = 2;
    journal.programVersion = "1.0.0";
    journal.startTime = 1765584000;
    for (int i = 0; i < 20000 + k % 100; ++i)
        journal.Record(JournalCommand{JOURNAL_SAIL, static_cast<signed char>(i % 11),
                                      static_cast<signed char>(k % 11)});
    journal.result.level = 1 + k % 50;
    journal.result.score = k;
    return journal;
}

// The journal number the file holds after the store's next clean-up (the next game's
// journal makes one); 0 for none, -1 for a file that is not one whole journal.
int JournalInFile(const JournalStore& store, const std::string& path) {
    store.Prune({});
    if (!std::filesystem::exists(path))
        return 0;
    GameJournal journal;
    std::string error;
    if (!JournalStore::Load(path, journal, error))
        return -1;
    const int k = journal.result.score;
    return journal == JournalNumber(k) ? k : -1;
}

class JournalCrashTest : public ShellTest {};

TEST_F(JournalCrashTest, KilledWritesLeaveTheOldJournalTheNewOneOrNone) {
    const JournalStore store(PathOf("journals/"));
    const std::string path = store.PathOf(JournalStore::FileNameFor(JournalNumber(1)));
    KilledSaves test;
    test.path = path;
    test.seed = 20261214;
    test.saveForever = [&store](int first) {
        std::string error;
        for (int k = first;; ++k) store.Save(JournalNumber(k), error);
    };
    test.loadVersion = [&store, &path] { return JournalInFile(store, path); };
    KilledSavesOutcome outcome = RunKilledSaves(test);
    EXPECT_EQ(outcome.kills, 200);
    EXPECT_GT(outcome.advanced, 0) << "some writes should have finished between kills";
    EXPECT_GT(outcome.caughtMidSave, 0) << "some kills should have landed during a write";
    RecordProperty("CaughtMidSave", outcome.caughtMidSave);
}

}  // namespace
}  // namespace Vela
