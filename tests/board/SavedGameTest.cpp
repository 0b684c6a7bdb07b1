// The save file's format: a busy game comes back field by field, and every file that is not
// a whole save of this version is refused with a reason, never read half or out of range.
#include "game/board/SavedGame.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "FakeGameApp.h"
#include "game/board/Chance.h"

namespace Vela {
namespace {

// A game with something in every part: ships under way, cannonballs, whirlpools in all
// states, a bonus field half dug, a record.
SavedGame BusyGame() {
    // Every part of the state is set away from a plain SavedGame, so a field that the writer or
    // reader loses shows up in the == checks of the round-trip test. The impossible-file cases
    // below each start from these values and change one of them.
    SavedGame game;
    Sea& sea = game.sea;
    sea.level = 27;
    sea.levelSkill = 3;
    sea.phase = PHASE_ENEMY_MOVE;
    sea.score = 12345;
    sea.lives = 2;
    sea.levelSunk = 4;
    sea.totalSunk = 80;
    sea.treasuresFound = 2;
    sea.islands[3][4] = 2;
    sea.islands[7][1] = 1;
    sea.wrecks[6][6] = 1;
    // x and y stay whole numbers: the impossible-file cases set x to 3.5 and expect the refusal
    // "an enemy between squares".
    Enemy* moving = NewEnemy(ENEMY_GHOST_SHIP, 4, 5, 6, 3);
    moving->x = 3;
    moving->y = 4;
    moving->step = 18;
    moving->guns[2][1] = 9;
    sea.enemies.push_back(moving);
    sea.enemies.push_back(NewEnemy(ENEMY_SEA_MONSTER, 9, 9));
    // Two whirlpools here; the "five whirlpools" case adds three more, and five is refused as out
    // of range.
    sea.whirlpools.push_back(new Whirlpool{0, 0, 3, -1, false});
    sea.whirlpools.push_back(new Whirlpool{10, 10, 15, 400, true});
    sea.projectiles.push_back(new Projectile{1, 11, 5, 1, 0, 1, 30, -2});
    sea.shipCol = 5;
    sea.shipRow = 6;
    // The goal (6, 7) is one square from the ship at (5, 6); moving shipDestCol to 7 puts it two
    // squares away, which the reader refuses.
    sea.shipDestCol = 6;
    sea.shipDestRow = 7;
    sea.shipHeading = sea.shipTargetHeading = 6;
    sea.shipStep = 14;
    sea.shipFrame = 901;
    // This must not be after updateCnt (4000): 4001 is refused as "a time in the future".
    sea.levelStartTick = 100;
    sea.bonusGrid[0][0] = 3;
    // The values 3, 100 and -2 are accepted here, while the cases below show 50 is refused.
    sea.bonusGrid[8][8] = 100;
    sea.bonusGrid[4][4] = -2;
    sea.lastDigCol = 0;
    sea.lastDigRow = 8;
    sea.tutorialStep = 9;
    sea.randomState = 0x0123456789ABCDEFull;
    sea.dist[2][3] = 99;
    game.updateCnt = 4000;
    game.skillLevel = 3;
    game.tutorialMode = false;
    game.extraLifeTimer = 33;
    game.hoverDelay = 60;
    game.playedMillis = 654321;
    game.record = {1, 2, 3, 250, 0};
    // Position 37 is accepted, while 41 is refused as past the end of this five-element record.
    game.recordBitPos = 37;
    return game;
}

// Besides ==, the enemy's position is checked directly. Writing the read game again must give the
// same bytes, so the format has only one way to write a given game.
TEST(SavedGameFormat, ABusyGameComesBackFieldByField) {
    const SavedGame game = BusyGame();
    SavedGame read;
    std::string reason;
    // On failure, the reader's reason for refusing is printed.
    ASSERT_TRUE(ReadSavedGame(WriteSavedGame(game), read, &reason)) << reason;
    EXPECT_TRUE(read.sea == game.sea);
    EXPECT_TRUE(read == game);
    EXPECT_EQ(read.sea.enemies.size(), 2u);
    EXPECT_EQ(read.sea.enemies[0]->x, 3.0);
    EXPECT_EQ(WriteSavedGame(read), WriteSavedGame(game)) << "written again, byte for byte";
}

// Each proper prefix, down to the empty string, must be refused and must come with a non-empty
// reason.
TEST(SavedGameFormat, EveryShorterFileIsRefused) {
    const std::string whole = WriteSavedGame(BusyGame());
    for (size_t length = 0; length < whole.size(); ++length) {
        SavedGame read;
        std::string reason;
        EXPECT_FALSE(ReadSavedGame(whole.substr(0, length), read, &reason)) << length;
        EXPECT_FALSE(reason.empty());
    }
}

// Flipping bit 0x10 of one byte at a time covers every position in the file, so a single changed
// byte anywhere must be refused. No reason is asked for here.
TEST(SavedGameFormat, EveryChangedByteIsRefused) {
    const std::string whole = WriteSavedGame(BusyGame());
    for (size_t at = 0; at < whole.size(); ++at) {
        std::string changed = whole;
        changed[at] = static_cast<char>(changed[at] ^ 0x10);
        SavedGame read;
        EXPECT_FALSE(ReadSavedGame(changed, read)) << "byte " << at;
    }
}

// Files whose checksum is right but whose content the game could never have written: a
// newer format, values out of range, things that do not fit together.
TEST(SavedGameFormat, SealedButImpossibleFilesAreRefused) {
    // name labels the failure; edit changes a fresh busy game; reason is the exact refusal text
    // expected.
    struct Case {
        const char* name;
        std::function<void(SavedGame&)> edit;
        const char* reason;
    };
    const Case cases[] = {
        {"phase past the last", [](SavedGame& g) { g.sea.phase = PHASE_GAME_OVER + 1; },
         "a value out of range"},
        {"enemy off the sea", [](SavedGame& g) { g.sea.enemies[1]->col = 11; },
         "a value out of range"},
        {"enemy of no kind", [](SavedGame& g) { g.sea.enemies[0]->kind = ENEMY_KIND_COUNT; },
         "a value out of range"},
        {"skill 4", [](SavedGame& g) { g.skillLevel = 4; }, "a value out of range"},
        {"negative score", [](SavedGame& g) { g.sea.score = -5; }, "a value out of range"},
        {"five whirlpools",
         [](SavedGame& g) {
             for (int i = 0; i < 3; ++i) g.sea.whirlpools.push_back(new Whirlpool{});
         },
         "a value out of range"},
        {"ship afloat at -1",
         [](SavedGame& g) {
             g.sea.shipCol = -1;
             // The ship is marked afloat, so the off-sea check applies to it.
             g.sea.shipSunk = false;
         },
         "a ship afloat off the sea"},
        {"ship two squares from its goal", [](SavedGame& g) { g.sea.shipDestCol = 7; },
         "a ship sailing more than one square"},
        {"enemy between squares", [](SavedGame& g) { g.sea.enemies[0]->x = 3.5; },
         "an enemy between squares"},
        {"bonus square 50", [](SavedGame& g) { g.sea.bonusGrid[1][1] = 50; },
         "a value out of range"},
        {"record position past the end", [](SavedGame& g) { g.recordBitPos = 41; },
         "a record position past its end"},
        {"a level begun in the future", [](SavedGame& g) { g.sea.levelStartTick = 4001; },
         "a time in the future"},
    };
    // Each case starts from its own BusyGame, so edits never build on one another. The file is
    // made by WriteSavedGame, so only the content is wrong and never the checksum.
    for (const Case& c : cases) {
        SavedGame game = BusyGame();
        c.edit(game);
        SavedGame read;
        std::string reason;
        EXPECT_FALSE(ReadSavedGame(WriteSavedGame(game), read, &reason)) << c.name;
        EXPECT_EQ(reason, c.reason) << c.name;
    }
}

TEST(SavedGameFormat, ForeignAndNewerFilesAreRefused) {
    std::string whole = WriteSavedGame(BusyGame());
    SavedGame read;
    std::string reason;
    std::string newer = whole;
    // The test treats byte 7 as the version number. One past SAVED_GAME_VERSION must give the
    // "newer version" reason, not a checksum refusal.
    newer[7] = static_cast<char>(SAVED_GAME_VERSION + 1);
    EXPECT_FALSE(ReadSavedGame(newer, read, &reason));
    EXPECT_EQ(reason, "saved by a newer version of the game");
    // A foreign header in front of a whole save, a trailing extra byte and an empty string are
    // each refused.
    EXPECT_FALSE(ReadSavedGame("hiscores\n" + whole, read, &reason));
    EXPECT_EQ(reason, "not a saved game");
    EXPECT_FALSE(ReadSavedGame(whole + "x", read, &reason)) << "a byte too many";
    EXPECT_FALSE(ReadSavedGame("", read, &reason));
}

}  // namespace
}  // namespace Vela

namespace Vela {
namespace {

// A few turns of a real game on its own chance: sail to the first open neighbour, fire,
// sail again, each turn played to its end.
SavedGame SaveAfterSomeTurns(FakeGameApp& app, std::unique_ptr<Board>& board) {
    app.skillLevel = 2;
    app.tutorialMode = false;
    board = std::make_unique<Board>(&app);
    app.board = board.get();
    // Plays at most six turns and stops early once the board awaits anything but a move.
    for (int turn = 0; turn < 6 && board->AwaitingCommand() == Board::Awaiting::Move; ++turn) {
        JournalCommand command;
        command.kind = JOURNAL_FIRE;
        // Even turns look for the first open neighbour in kSteps order (straight steps before
        // diagonals), skipping corners. Odd turns, and even turns with no open neighbour, keep the
        // fire command.
        for (int d = 0; d < 8 && turn % 2 == 0; ++d) {
            static const int kSteps[8][2] = {{1, 0}, {0, 1},  {-1, 0}, {0, -1},
                                             {1, 1}, {-1, 1}, {1, -1}, {-1, -1}};
            int col = board->shipCol + kSteps[d][0], row = board->shipRow + kSteps[d][1];
            if (Sea::OnBoard(col, row) && !Sea::IsCorner(col, row) && board->CanMoveTo(col, row)) {
                command = JournalCommand{JOURNAL_SAIL, static_cast<signed char>(col),
                                         static_cast<signed char>(row)};
                break;
            }
        }
        // Each command must be accepted. Settle then plays the turn to its end before the next
        // command is chosen.
        EXPECT_TRUE(board->ExecuteCommand(command));
        board->Settle();
    }
    return board->SaveGame();
}

TEST(SavedGamePlayBack, ASaveMustBeWhatItsJournalPlaysTo) {
    ScopedChanceSource ownRules(ChanceStream::Rules, nullptr);
    FakeGameApp app;
    std::unique_ptr<Board> board;
    const SavedGame saved = SaveAfterSomeTurns(app, board);
    // At least three commands means at least three turns were played, so dropping one still leaves
    // a journal to replay.
    ASSERT_GE(saved.journal.commands.size(), 3u);
    std::string reason;
    EXPECT_TRUE(SavedGamePlaysBack(saved, &reason)) << reason;

    struct Case {
        const char* name;
        std::function<void(SavedGame&)> edit;
    };
    // Each edit makes the saved state and its journal disagree: the state changes while the
    // journal stays, or the journal changes while the state stays.
    const Case edits[] = {
        {"points added", [](SavedGame& g) { g.sea.score += 500; }},
        {"a level skipped", [](SavedGame& g) { g.sea.level += 1; }},
        {"a record changed", [](SavedGame& g) { g.record.back() ^= 1; }},
        {"a command dropped", [](SavedGame& g) { g.journal.commands.pop_back(); }},
        {"another seed", [](SavedGame& g) { g.journal.seed ^= 1; }},
    };
    for (const Case& c : edits) {
        // A copy, so every edit starts from the untouched save.
        SavedGame edited = saved;
        c.edit(edited);
        EXPECT_FALSE(SavedGamePlaysBack(edited, &reason)) << c.name;
    }
    // board is destroyed before app when the test returns, so app must not keep a pointer to it.
    app.board = nullptr;
}

}  // namespace
}  // namespace Vela
