// Saving the game on quitting survives being killed at any moment: the saved-game file
// always reads back as the old save, the new one or none, never as a game that loads wrong.
#include <gtest/gtest.h>

#include <filesystem>

#include "game/shell/SavedGameFile.h"
#include "shell/ShellTestSupport.h"
#include "support/KilledSaves.h"

namespace Vela {
namespace {

// Save number k: k in two places, so that a mix of two saves shows, and a game record long
// enough that a kill often lands in the middle of writing it. A tutorial game, whose
// saves carry no journal to play back.
SavedGame SaveNumber(int k) {
    SavedGame game;
    game.tutorialMode = true;
    game.sea.shipCol = game.sea.shipRow = game.sea.shipDestCol = game.sea.shipDestRow = 5;
    game.sea.score = k;
    game.playedMillis = static_cast<unsigned>(k);
    game.record.assign(64 * 1024, static_cast<unsigned char>(k));
    game.recordBitPos = 8 * static_cast<int>(game.record.size());
    return game;
}

// The save number the file holds as the next start reads it; 0 for none, -1 for a file
// that is not one whole save.
int SaveInFile(const std::string& path) {
    SavedGame game;
    switch (SavedGameFile(path).Load(game)) {
        case SavedGameFile::Found::NOTHING:
            return 0;
        case SavedGameFile::Found::SET_ASIDE:
            return -1;
        case SavedGameFile::Found::GAME:
            break;
    }
    const int k = game.sea.score;
    return game == SaveNumber(k) ? k : -1;
}

class SavedGameCrashTest : public ShellTest {};

TEST_F(SavedGameCrashTest, KilledSavesLeaveTheOldSaveTheNewOneOrNone) {
    const std::string path = PathOf("savedgame");
    KilledSaves test;
    test.path = path;
    test.seed = 20261213;
    test.saveForever = [&path](int first) {
        SavedGameFile file(path);
        for (int k = first;; ++k) file.Write(SaveNumber(k));
    };
    test.loadVersion = [&path] { return SaveInFile(path); };
    KilledSavesOutcome outcome = RunKilledSaves(test);
    EXPECT_EQ(outcome.kills, 200);
    EXPECT_GT(outcome.advanced, 0) << "some saves should have finished between kills";
    EXPECT_GT(outcome.caughtMidSave, 0) << "some kills should have landed during a save";
    RecordProperty("CaughtMidSave", outcome.caughtMidSave);
    EXPECT_FALSE(std::filesystem::exists(path + ".bad")) << "no save was ever set aside";
}

}  // namespace
}  // namespace Vela
