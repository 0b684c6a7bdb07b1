// Journals: a game played by commands, written, read back and replayed headless gives
// the same game; however the updates between commands fall; and a damaged or foreign
// file is refused with one clear reason.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/board/Chance.h"
#include "game/board/GameJournal.h"
#include "support/JournalBot.h"

namespace Vela {
namespace {

// The game's own streams (the rest of the board tests draw from the C library).
struct OwnChance {
    ScopedChanceSource rules{ChanceStream::Rules, nullptr};
    ScopedChanceSource cosmetic{ChanceStream::Cosmetic, nullptr};
};

// Plays the journal again on a board of our own, keeping the record it writes.
std::vector<unsigned char> RecordOfGame(const GameJournal& journal) {
    SilentBoardHost host(journal);
    Board board(&host);
    for (const JournalCommand& c : journal.commands) {
        // Each command is given only once the board awaits input, within 20000 updates; a board
        // that never waits or refuses a command fails the test, and the loop goes on.
        EXPECT_TRUE(board.RunUntilAwaiting(20000));
        EXPECT_TRUE(board.ExecuteCommand(c));
    }
    // Runs on after the last command, so the record holds the end of the game.
    board.RunUntilAwaiting(20000);
    return board.record.data;
}

// For each skill, a bot game is checked three ways: text round trip, headless replay, and a board
// driven straight by the commands.
TEST(Journal, APlayedGameSurvivesWritingReadingAndReplaying) {
    OwnChance own;
    for (int skill = 1; skill <= 3; ++skill) {
        SCOPED_TRACE("skill " + std::to_string(skill));
        const GameJournal played = JournalBot::PlayGame(1000 + skill, skill, 12, 0.08);
        // The game must reach at least level 2, so the check covers play past the first level.
        ASSERT_GE(played.result.level, 2);
        GameJournal read;
        std::string error;
        // The parser's reason is printed if the text the journal wrote is refused.
        ASSERT_TRUE(GameJournal::Parse(played.Serialize(), read, error)) << error;
        EXPECT_EQ(read, played);

        const ReplayOutcome replay = ReplayJournal(read);
        EXPECT_EQ(replay.error, "");
        EXPECT_EQ(replay.result, played.result);
        EXPECT_TRUE(replay.Matches(played));
        // The headless replay must write exactly the record that a board fed the same commands
        // writes.
        EXPECT_EQ(replay.record, RecordOfGame(played));
    }
}

// Replays with 1, 37 and 500 idle updates between commands are each compared with the run that has
// none; result and record must be identical.
TEST(Journal, IdleUpdatesBetweenCommandsChangeNothing) {
    OwnChance own;
    for (int skill = 1; skill <= 3; ++skill) {
        const GameJournal played = JournalBot::PlayGame(77 + skill, skill, 11, 0.1);
        const ReplayOutcome first = ReplayJournal(played, 0);
        ASSERT_EQ(first.error, "");
        for (int idle : {1, 37, 500}) {
            const ReplayOutcome again = ReplayJournal(played, idle);
            EXPECT_EQ(again.error, "") << idle;
            EXPECT_EQ(again.result, first.result) << "skill " << skill << ", idle " << idle;
            EXPECT_EQ(again.record, first.record) << "skill " << skill << ", idle " << idle;
        }
    }
}

TEST(Journal, AClaimedResultTheCommandsDoNotGiveDoesNotMatch) {
    OwnChance own;
    GameJournal played = JournalBot::PlayGame(5, 2, 4, 0.05);
    // The honest journal matches first, so the two failures below come from the edits alone.
    ASSERT_TRUE(ReplayJournal(played).Matches(played));
    GameJournal boasted = played;
    boasted.result.score += 10;
    // Only the claimed score changed, and the replay's result no longer agrees with it.
    EXPECT_FALSE(ReplayJournal(boasted).Matches(boasted));
    GameJournal otherSea = played;
    // The same commands on the sea of another seed do not give the claimed result.
    otherSea.seed += 1;
    const ReplayOutcome other = ReplayJournal(otherSea);
    EXPECT_FALSE(other.Matches(otherSea));
}

TEST(Journal, ACommandTheGameCannotTakeIsNamed) {
    OwnChance own;
    // A journal with only seed, skill and one command, each check replacing the command list.
    GameJournal journal;
    journal.seed = 3;
    journal.skill = 1;
    // The ship starts at (5, 5): (7, 7) is two squares away, and nothing is to be dug.
    journal.commands = {JournalBot::Command(JOURNAL_SAIL, 7, 7)};
    // The reason counts commands from 1.
    EXPECT_EQ(ReplayJournal(journal).error,
              "command 1 does not fit the game: the ship cannot sail to that square");
    journal.commands = {JournalBot::Command(JOURNAL_DIG, 1, 1)};
    EXPECT_EQ(ReplayJournal(journal).error,
              "command 1 does not fit the game: there is nothing to dig now");
    journal.commands = {JournalBot::Command(JOURNAL_CONTINUE)};
    EXPECT_EQ(ReplayJournal(journal).error,
              "command 1 does not fit the game: the level is not over");
}

TEST(Journal, DamagedOrForeignFilesAreRefusedWithTheirReason) {
    GameJournal journal;
    // A seed wider than 32 bits, so the parser must keep the full 64-bit value.
    journal.seed = 12345678901234ULL;
    journal.skill = 2;
    journal.programVersion = "1.2.3";
    journal.startTime = 1765584000;
    journal.result = GameResult{true, 3, 420, 9};
    for (int i = 0; i < 40; ++i)
        journal.Record(JournalBot::Command(i % 3 == 0 ? JOURNAL_FIRE : JOURNAL_SAIL, i % 11, 3));
    const std::string good = journal.Serialize();
    // Replaces the first occurrence only; each from string must occur in good, or replace throws
    // on npos.
    auto replace = [&good](const std::string& from, const std::string& to) {
        std::string text = good;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    struct Case {
        std::string text;
        std::string error;
    };
    // Each damaged text must be refused with exactly its reason. Truncation is tried before the
    // seed line, in the last four characters and inside the command lines; the 23-digit seed
    // overflows 64 bits; a command count one too high or too low is caught either way.
    const std::vector<Case> cases = {
        {"", "the file is empty"},
        {"\x89PNG\r\n\x1a\n", "it is not a Saltreach game journal"},
        {"saltreach journal x\n", "it is not a Saltreach game journal"},
        {replace("journal 1", "journal 2"),
         "it was written by a newer version of Saltreach (journal format 2)"},
        {good.substr(0, good.find("seed")), "the file is truncated"},
        {good.substr(0, good.size() - 4), "the file is truncated"},
        {good.substr(0, good.find("end") - 10), "the file is truncated"},
        {replace("skill 2", "skill 4"), "it names skill level 4, which the game does not have"},
        {replace("skill 2", "skill -1"), "line 3 has no valid skill"},
        {replace("seed 1", "seed x"), "line 4 has no valid seed"},
        {replace("seed 12345678901234", "seed 99999999999999999999999"),
         "line 4 has no valid seed"},
        {replace("result over", "result won"), "its result line is damaged"},
        {replace("daily 0\n", ""), "line 5 should give the daily"},
        {replace("commands 40", "commands 41"), "the file is truncated (40 of 41 commands)"},
        {replace("commands 40", "commands 39"), "it holds more commands than it says"},
        {replace("\nF", "\nQ"), "unknown command 'Q'"},
        {replace("Sbd", "Szd"), "a command names a square off the sea"},
        {replace("end\n", "end\ntrailing\n"), "there is text after its end"},
    };
    for (const Case& c : cases) {
        GameJournal out;
        std::string error;
        // The expected reason is printed when a text is wrongly accepted.
        EXPECT_FALSE(GameJournal::Parse(c.text, out, error)) << c.error;
        EXPECT_EQ(error, c.error);
    }
    GameJournal out;
    std::string error;
    // The untouched text must still parse and give back an equal journal.
    EXPECT_TRUE(GameJournal::Parse(good, out, error)) << error;
    EXPECT_EQ(out, journal);
    // Windows line ends read the same.
    std::string crlf;
    // Every "\n" becomes "\r\n".
    for (char ch : good) crlf += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
    // out and error are reused here; only acceptance is checked.
    EXPECT_TRUE(GameJournal::Parse(crlf, out, error)) << error;
}

}  // namespace
}  // namespace Vela
