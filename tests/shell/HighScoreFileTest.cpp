// The high-score file image: its byte layout, check values, day stamp, and what the
// reader does with tampered, truncated and garbled files.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

#include "game/shell/HighScoreFile.h"

namespace Vela {
namespace {

// The day number is years since 1900 times 366 plus the zero-based day of the year, as the cases
// in DayNumbersFollowTheLocalCalendar show; the file stamps this value, and the reader compares it
// with the day it is given.
constexpr int kToday = 126 * 366 + 345;  // 12 December 2026

// A fixture that cannot be opened reads as an empty string, so the golden test's size check fails
// instead of parsing nothing.
std::string ReadFixture(const std::string& name) {
    std::ifstream in(std::string(SALTREACH_TEST_DIR) + "shell/data/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The fourth name ends in a byte above 127, so the check value's signed-byte rule is exercised by
// every test using these tables.
HighScoreTables SampleTables() {
    HighScoreTables tables;
    tables.todayName = "Mara";
    tables.todayScore = 1234;
    const char* names[] = {"Quill", "Bess", "Jos\xe9", "O'Rourke", "Zed"};
    const int scores[] = {5200, 3100, 2750, 1999, 640};
    for (int i = 0; i < HIGH_SCORE_PLACES; ++i) {
        tables.allTimeNames[i] = names[i];
        tables.allTimeScores[i] = scores[i];
    }
    return tables;
}

// Offsets into the image of SampleTables(): where each entry starts.
size_t EntryOffset(const HighScoreTables& tables, int entry) {
    // The image starts with a 4-byte day stamp, then today's entry: a 2-byte name length, the
    // name, and 8 bytes of score and check value. With a 4-byte today name, entry 0 starts at 4 +
    // 2 + 4 + 8 = 18.
    size_t offset = 4 + 2 + tables.todayName.size() + 8;
    for (int i = 0; i < entry; ++i) offset += 2 + tables.allTimeNames[i].size() + 8;
    return offset;
}

// Writes the value most significant byte first, matching the file's order, so a patched field
// reads back as exactly that value.
void PutInt32(std::string& bytes, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = char(value >> (24 - 8 * i));
}

TEST(HighScoreFile, CheckValueMixesTheMaskAndEachSignedNameByte) {
    // Each name byte is multiplied by 17 and folded into the mask and score with XOR, so byte
    // order within the name does not change the result.
    EXPECT_EQ(HighScoreCheckValue("abc", 0),
              int32_t(0x0093D6A1 ^ (97 * 17) ^ (98 * 17) ^ (99 * 17)));
    EXPECT_EQ(HighScoreCheckValue("", 1000), int32_t(1000 ^ 0x0093D6A1));
    // A byte above 127 counts as negative: 0xE9 is -23.
    EXPECT_EQ(HighScoreCheckValue("\xe9", 5),
              int32_t(uint32_t(5 ^ 0x0093D6A1) ^ uint32_t(-23 * 17)));
}

TEST(HighScoreFile, TheGoldenFileReadsAndWritesBackByteForByte) {
    // Built by hand from the byte table: day 46461, "Mara" 1234 today, then Quill 5200,
    // Bess 3100, Jos\xe9 2750, O'Rourke 1999, Zed 640, each with its check value.
    std::string golden = ReadFixture("hiscores-golden.dat");
    // 4 stamp bytes + 14 for today + 15, 14, 14, 18, 13 for the five all-time entries = 92.
    ASSERT_EQ(golden.size(), 92u);
    HighScoreTables tables;
    EXPECT_EQ(ParseHighScores(golden, kToday, tables), HighScoreFileState::COMPLETE);
    EXPECT_EQ(tables, SampleTables());
    // Writing the parsed tables back must reproduce the fixture exactly, which pins the layout
    // down in both directions.
    EXPECT_EQ(SerializeHighScores(tables, kToday), golden);
}

TEST(HighScoreFile, AFullTableRoundTrips) {
    HighScoreTables written = SampleTables();
    // A name of exactly the maximum length, a negative score and an empty today entry are the edge
    // cases a round trip must keep.
    written.allTimeNames[0] = std::string(HIGH_SCORE_NAME_MAX, 'x');
    written.allTimeScores[4] = -7;
    written.todayName = "";
    written.todayScore = 0;
    HighScoreTables read;
    // A stale value in the destination shows that parsing overwrites today's entry even when the
    // file's entry is empty.
    read.todayName = "stale";
    ASSERT_EQ(ParseHighScores(SerializeHighScores(written, kToday), kToday, read),
              HighScoreFileState::COMPLETE);
    EXPECT_EQ(read, written);
}

TEST(HighScoreFile, AFileFromAnotherDayDropsOnlyTodaysEntry) {
    std::string yesterday = SerializeHighScores(SampleTables(), kToday - 1);
    HighScoreTables read;
    EXPECT_EQ(ParseHighScores(yesterday, kToday, read), HighScoreFileState::COMPLETE);
    EXPECT_EQ(read.todayName, "");
    EXPECT_EQ(read.todayScore, 0);
    HighScoreTables expected = SampleTables();
    for (int i = 0; i < HIGH_SCORE_PLACES; ++i) {
        EXPECT_EQ(read.allTimeNames[i], expected.allTimeNames[i]);
        EXPECT_EQ(read.allTimeScores[i], expected.allTimeScores[i]);
    }
}

TEST(HighScoreFile, ATamperedScoreKeepsItsLowByteWithItsSign) {
    const HighScoreTables tables = SampleTables();
    struct Case {
        int32_t stored;
        int shown;
    } cases[] = {{99999, 99999 % 256}, {-1000, -1000 % 256}, {256, 0}, {255, 255}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        std::string bytes = SerializeHighScores(tables, kToday);
        // Bess's score, without touching her check value.
        PutInt32(bytes, EntryOffset(tables, 1) + 2 + 4, uint32_t(c.stored));
        HighScoreTables read;
        EXPECT_EQ(ParseHighScores(bytes, kToday, read), HighScoreFileState::COMPLETE);
        EXPECT_EQ(read.allTimeNames[1], "Bess") << "the name is taken either way";
        // Instead of rejecting the entry, the reader keeps stored % 256 with the sign of the
        // stored value: 99999 gives 159, -1000 gives -232, and 256 gives 0.
        EXPECT_EQ(read.allTimeScores[1], c.shown);
        EXPECT_EQ(read.allTimeScores[0], 5200);
    }
    EXPECT_EQ(-1000 % 256, -232);
}

TEST(HighScoreFile, ATamperedTodayEntryIsDropped) {
    const HighScoreTables tables = SampleTables();
    std::string bytes = SerializeHighScores(tables, kToday);
    // Offset 10 is the score of today's entry, right after its 4-byte name. Unlike an all-time
    // entry, a mismatched today entry is dropped as a whole.
    PutInt32(bytes, 4 + 2 + 4, 99999);
    HighScoreTables read;
    EXPECT_EQ(ParseHighScores(bytes, kToday, read), HighScoreFileState::COMPLETE);
    EXPECT_EQ(read.todayScore, 0);
    EXPECT_EQ(read.todayName, "");
}

// Cut the file after every byte: the entries before the cut are taken, the rest keep
// their defaults, and the reader says the file is damaged.
TEST(HighScoreFile, EveryTruncationKeepsTheDefaultsForWhatIsMissing) {
    const HighScoreTables tables = SampleTables();
    const std::string bytes = SerializeHighScores(tables, kToday);
    const HighScoreTables defaults;
    for (size_t cut = 0; cut < bytes.size(); ++cut) {
        SCOPED_TRACE(cut);
        HighScoreTables read;
        // Even a cut of zero bytes, with no day stamp, is reported as damaged, never as complete.
        ASSERT_EQ(ParseHighScores(bytes.substr(0, cut), kToday, read), HighScoreFileState::DAMAGED);
        bool todayWhole = cut >= EntryOffset(tables, 0);
        EXPECT_EQ(read.todayScore, todayWhole ? 1234 : 0);
        for (int i = 0; i < HIGH_SCORE_PLACES; ++i) {
            // An entry counts only once its last byte is in, so a cut of 18 keeps today's entry,
            // while a cut of 32 (18 + 14 bytes of the first entry) is one byte short of the
            // second.
            bool whole = cut >= EntryOffset(tables, i + 1);
            EXPECT_EQ(read.allTimeNames[i],
                      whole ? tables.allTimeNames[i] : defaults.allTimeNames[i]);
            EXPECT_EQ(read.allTimeScores[i],
                      whole ? tables.allTimeScores[i] : defaults.allTimeScores[i]);
        }
    }
}

TEST(HighScoreFile, BadNameLengthsStopTheReadingThere) {
    const HighScoreTables tables = SampleTables();
    struct Case {
        const char* what;
        int16_t length;
    } cases[] = {{"negative", -1},
                 {"most negative", INT16_MIN},
                 {"over 255", 300},
                 {"past the end", 200},
                 {"just over the limit", 256}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string bytes = SerializeHighScores(tables, kToday);
        // The third all-time entry's length; fewer than 200 bytes follow it.
        size_t at = EntryOffset(tables, 2);
        // The length is a signed 16-bit big-endian value, so 0xFFFF reads as -1 and INT16_MIN as
        // 0x8000.
        bytes[at] = char(uint16_t(c.length) >> 8);
        bytes[at + 1] = char(uint16_t(c.length) & 0xFF);
        HighScoreTables read;
        EXPECT_EQ(ParseHighScores(bytes, kToday, read), HighScoreFileState::DAMAGED);
        EXPECT_EQ(read.allTimeNames[1], "Bess");
        // The reader stops at the bad length: the entry before it is taken, while this entry and
        // those after keep the defaults HighScoreTables starts with.
        EXPECT_EQ(read.allTimeNames[2], "Corran") << "the default stays";
        EXPECT_EQ(read.allTimeScores[2], 800);
    }
}

TEST(HighScoreFile, A255ByteNameIsReadButTrailingBytesMarkDamage) {
    HighScoreTables tables = SampleTables();
    tables.todayName = std::string(255, 'n');
    std::string bytes = SerializeHighScores(tables, kToday);
    HighScoreTables read;
    EXPECT_EQ(ParseHighScores(bytes, kToday, read), HighScoreFileState::COMPLETE);
    EXPECT_EQ(read.todayName, tables.todayName);

    HighScoreTables again;
    // A single byte left over after the last entry marks the file damaged, even though every entry
    // was taken.
    EXPECT_EQ(ParseHighScores(bytes + "x", kToday, again), HighScoreFileState::DAMAGED);
    EXPECT_EQ(again, tables) << "everything before the extra byte is taken";
}

TEST(HighScoreFile, OverlongNamesAreCutWhenWritten) {
    HighScoreTables tables;
    tables.allTimeNames[0] = std::string(400, 'q');
    HighScoreTables read;
    ASSERT_EQ(ParseHighScores(SerializeHighScores(tables, kToday), kToday, read),
              HighScoreFileState::COMPLETE);
    EXPECT_EQ(read.allTimeNames[0], std::string(HIGH_SCORE_NAME_MAX, 'q'));
    // The first entry still reads as its default score of 1000 because the check value was
    // computed over the cut name, so the two still match.
    EXPECT_EQ(read.allTimeScores[0], 1000) << "the check value covers the name as written";
}

TEST(HighScoreFile, DayNumbersFollowTheLocalCalendar) {
    // TZ is the process's; these instants are noon UTC, the same date in every zone
    // within eleven hours of UTC.
    struct Case {
        std::time_t when;
        int day;
    } cases[] = {
        {43200, 70 * 366 + 0},          // 1 January 1970
        {951825600, 100 * 366 + 59},    // 29 February 2000
        {1609416000, 120 * 366 + 365},  // 31 December 2020, a leap year's last day
        {1796990400, 126 * 366 + 344},  // 11 December 2026
    };
    // Noon UTC keeps the calendar date the same for any time zone within eleven hours of UTC,
    // whatever TZ the process has.
    for (const Case& c : cases) EXPECT_EQ(HighScoreDayNum(c.when), c.day) << c.when;
}

TEST(HighScoreFile, JournalLinksRoundTripAndDamageToThemKeepsTheEntries) {
    HighScoreTables tables = SampleTables();
    tables.todayJournal = "game-20261213-101500-42.journal";
    tables.allTimeJournals[1] = "game-20261101-090000-7.journal";
    const std::string bytes = SerializeHighScores(tables, kToday);
    HighScoreTables read;
    ASSERT_EQ(ParseHighScores(bytes, kToday, read), HighScoreFileState::COMPLETE);
    EXPECT_EQ(read, tables);

    // Another day: today's entry goes, and its link with it.
    HighScoreTables tomorrow;
    ASSERT_EQ(ParseHighScores(bytes, kToday + 1, tomorrow), HighScoreFileState::COMPLETE);
    EXPECT_EQ(tomorrow.todayJournal, "");
    EXPECT_EQ(tomorrow.allTimeJournals[1], tables.allTimeJournals[1]);

    // Links cut short, or naming a path rather than a file, are not taken; the scores are.
    const size_t linksStart = SerializeHighScores(SampleTables(), kToday).size();
    std::string escaping = bytes;
    // Replacing the link's first five characters with "../.." turns a file name into a relative
    // path, which the reader must refuse.
    escaping.replace(escaping.find("game-20261101"), 5, "../..");
    for (const std::string& damaged : {bytes.substr(0, linksStart + 9), escaping}) {
        HighScoreTables partial;
        EXPECT_EQ(ParseHighScores(damaged, kToday, partial), HighScoreFileState::DAMAGED);
        // The last score entry still comes through, so link damage never costs an entry; only the
        // links themselves are cleared.
        EXPECT_EQ(partial.allTimeScores[4], tables.allTimeScores[4]);
        EXPECT_EQ(partial.todayJournal, "");
        EXPECT_EQ(partial.allTimeJournals[1], "");
    }
}

}  // namespace
}  // namespace Vela
