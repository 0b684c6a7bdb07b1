// The journal folder: names that sort by start, atomic writes that replace the same
// game's file, pruning that keeps the newest twenty and every linked game, and loading
// that names what is wrong with a file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game/shell/JournalStore.h"
#include "support/TempFolder.h"

namespace Vela {
namespace {

// The start time and the seed decide the file name, so journals that share both go to the same
// file.
GameJournal JournalStarting(long long startTime, uint64_t seed) {
    GameJournal journal;
    journal.seed = seed;
    journal.skill = 2;
    journal.programVersion = "1.0.0";
    journal.startTime = startTime;
    return journal;
}

// The file name is built from the start time and the seed, so a later save of the same game
// replaces the file, and the file holds the newer score.
TEST(JournalStore, NamesSortByStartAndTheSameGameIsWrittenOnce) {
    EXPECT_EQ(JournalStore::FileNameFor(JournalStarting(1765621500, 42)),
              "game-20251213-102500-42.journal");
    ScratchDir dir;
    JournalStore store(dir.path + "journals/");
    std::string error;
    GameJournal game = JournalStarting(1765621500, 42);
    ASSERT_TRUE(store.Save(game, error)) << error;
    game.result.score = 90;
    ASSERT_TRUE(store.Save(game, error)) << error;
    ASSERT_EQ(store.List().size(), 1u);
    GameJournal read;
    ASSERT_TRUE(JournalStore::Load(store.PathOf(store.List()[0]), read, error)) << error;
    EXPECT_EQ(read, game);
}

// Twenty-six games start an hour apart, so their names sort in start order. Linking games 0 and 3
// keeps those two plus the newest twenty, games 6 to 25, so four are removed: 1, 2, 4 and 5. A
// file that is not a journal is left alone.
TEST(JournalStore, PruningKeepsTheNewestTwentyAndEveryLinkedGame) {
    ScratchDir dir;
    JournalStore store(dir.path);
    std::string error;
    std::vector<std::string> names;
    for (int i = 0; i < 26; ++i) {
        const GameJournal game = JournalStarting(1700000000 + 3600LL * i, 7);
        ASSERT_TRUE(store.Save(game, error)) << error;
        names.push_back(JournalStore::FileNameFor(game));
    }
    std::ofstream(dir.path + "notes.txt") << "not a journal";
    EXPECT_EQ(store.Prune({names[0], names[3]}), 4);
    std::vector<std::string> expected = {names[0], names[3]};
    expected.insert(expected.end(), names.begin() + 6, names.end());
    EXPECT_EQ(store.List(), expected);
    EXPECT_TRUE(std::filesystem::exists(dir.path + "notes.txt"));
    // With no games linked, games 0 and 3 are beyond the newest twenty and go, which leaves
    // exactly kKeptGames.
    EXPECT_EQ(store.Prune({}), 2);
    EXPECT_EQ(store.List().size(), JournalStore::kKeptGames);
}

TEST(JournalStore, LoadingSaysWhatIsWrong) {
    ScratchDir dir;
    // The file holds only header lines and ends before any body, so loading it reports a truncated
    // file.
    std::ofstream(dir.path + "cut.journal") << "saltreach journal 1\nprogram 1.0\nskill 2\n";
    struct Case {
        std::string path;
        std::string error;
    };
    // The missing file reports the system's own message text, while a folder and a truncated file
    // get the store's own wording.
    const Case cases[] = {
        {dir.path + "missing.journal", "No such file or directory"},
        {dir.path, "it is a folder"},
        {dir.path + "cut.journal", "the file is truncated"},
    };
    for (const Case& c : cases) {
        GameJournal journal;
        std::string error;
        EXPECT_FALSE(JournalStore::Load(c.path, journal, error)) << c.path;
        EXPECT_EQ(error, c.error);
    }
}

}  // namespace
}  // namespace Vela
