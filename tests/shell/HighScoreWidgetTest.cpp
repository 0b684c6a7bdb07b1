// The high-score screen's rules: ranks, places and suffixes, placing and recording a
// score, saving at once, and keeping damaged files and failed saves visible.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "game/board/Board.h"
#include "game/shell/HighScoreWidget.h"
#include "platform/null/NullPlatform.h"
#include "shell/ShellTestSupport.h"

namespace Vela {
namespace {

// Each cutoff is the highest score of its rank: 100 is still "Landlubber" and 101 is "Wharf Rat".
// Scores at or below 0 take the first rank. Past the last cutoff, 75000, the rank index becomes
// RANK_CUTOFF_COUNT, and the name stays "Grand Admiral".
TEST(HighScoreRanks, EachScoreGetsTheRankOfTheCutoffsBelowIt) {
    struct Case {
        int score;
        const char* rank;
    } cases[] = {
        {-5, "Landlubber"},       {0, "Landlubber"},        {100, "Landlubber"},
        {101, "Wharf Rat"},       {200, "Wharf Rat"},       {201, "Bilge Dog"},
        {10000, "Mate"},          {10001, "First Mate"},    {12500, "First Mate"},
        {12501, "Lieutenant"},    {50000, "Admiral"},       {50001, "Grand Admiral"},
        {75000, "Grand Admiral"}, {75001, "Grand Admiral"}, {2000000, "Grand Admiral"},
    };
    for (const Case& c : cases) EXPECT_EQ(GetRankName(c.score), c.rank) << c.score;
    EXPECT_EQ(GetRankIndex(75000), 17);
    EXPECT_EQ(GetRankIndex(75001), RANK_CUTOFF_COUNT) << "past the table";
}

// The teens take "th" at any hundred: 11, 12, 13, 111 and 112 all take it, while 21 and 101 take
// "st". Zero takes "th".
TEST(HighScoreRanks, OrderSuffixes) {
    struct Case {
        int n;
        const char* suffix;
    } cases[] = {{1, "st"},   {2, "nd"},   {3, "rd"},  {4, "th"},  {11, "th"},
                 {12, "th"},  {13, "th"},  {21, "st"}, {22, "nd"}, {111, "th"},
                 {112, "th"}, {101, "st"}, {0, "th"}};
    for (const Case& c : cases) EXPECT_EQ(HighScoreWidget::GetOrderSuffix(c.n), c.suffix) << c.n;
}

class HighScoreWidgetTest : public ShellTest {
protected:
    // The whole file is read as binary; if the file is missing, the stream fails and the result is
    // an empty string.
    std::string FileBytes(const std::string& name = "hiscores.dat") {
        std::ifstream in(PathOf(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    void WriteFileBytes(const std::string& bytes) {
        // The temporary stream closes at the end of the statement, so the bytes are on disk before
        // the next line runs.
        std::ofstream(PathOf("hiscores.dat"), std::ios::binary) << bytes;
    }
    // Parsing uses today's day number, so the today fields are compared too; anything short of a
    // complete file fails the calling test.
    HighScoreTables FileTables() {
        HighScoreTables tables;
        EXPECT_EQ(ParseHighScores(FileBytes(), HighScoreWidget::GetDayNum(), tables),
                  HighScoreFileState::COMPLETE);
        return tables;
    }
    // A finished game of `score` points on the application's board.
    void FinishGame(int score) {
        // A bare app has no board, so one is made the first time; later calls reuse it and change
        // only the score.
        if (!app->board)
            app->board = new Board(app.get());
        app->board->score = score;
    }
};

// Places count from 1, and 0 means no place. A score equal to a table entry goes below it: 1000
// takes place 2 against the default 1000, and 600 drops off the end.
TEST_F(HighScoreWidgetTest, PlacesGoBelowEqualScores) {
    MakeBareApp();
    HighScoreWidget widget(app.get());
    struct Case {
        int score;
        int place;
    } defaults[] = {{1001, 1}, {1000, 2}, {950, 2}, {601, 5}, {600, 0}, {0, 0}, {-3, 0}};
    for (const Case& c : defaults) EXPECT_EQ(widget.GetScorePlace(c.score), c.place) << c.score;

    const int tied[] = {1000, 1000, 800, 800, 600};
    // The tables are overwritten in memory only; GetScorePlace reads them, and no file is
    // involved. With two 1000s, a third 1000 goes below both, to place 3, and a third 800 takes
    // place 5.
    std::copy(std::begin(tied), std::end(tied), widget.tables.allTimeScores);
    EXPECT_EQ(widget.GetScorePlace(1000), 3);
    EXPECT_EQ(widget.GetScorePlace(800), 5);
    EXPECT_EQ(widget.GetScorePlace(1001), 1);
}

// Each recorded score is today's best and goes into the all-time table where it places,
// below any equal score; the file holds the result as soon as the name is entered.
TEST_F(HighScoreWidgetTest, RecordingAScoreOnTheDefaultTables) {
    // The 550 case leaves the all-time table at its defaults and changes only today's best. The
    // 1000 case goes below the existing 1000, and the last default entry drops off.
    struct Case {
        int score;
        const char* names[HIGH_SCORE_PLACES];
        int scores[HIGH_SCORE_PLACES];
    } cases[] = {
        {550, {"Anvers", "Brisk", "Corran", "Dunmore", "Farrow"}, {1000, 900, 800, 700, 600}},
        {1000, {"Anvers", "Mara", "Brisk", "Corran", "Dunmore"}, {1000, 1000, 900, 800, 700}},
        {1001, {"Mara", "Anvers", "Brisk", "Corran", "Dunmore"}, {1001, 1000, 900, 800, 700}},
        {601, {"Anvers", "Brisk", "Corran", "Dunmore", "Mara"}, {1000, 900, 800, 700, 601}},
    };
    MakeBareApp();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        // The file is removed so that each case starts from the default tables rather than from
        // the previous case's result.
        std::filesystem::remove(PathOf("hiscores.dat"));
        FinishGame(c.score);
        HighScoreWidget widget(app.get());
        // The file is checked while the widget still exists, which shows that NameEntered saves at
        // once rather than when the widget ends.
        widget.NameEntered("Mara");
        HighScoreTables expected;
        expected.todayName = "Mara";
        expected.todayScore = c.score;
        std::copy(std::begin(c.names), std::end(c.names), expected.allTimeNames);
        std::copy(std::begin(c.scores), std::end(c.scores), expected.allTimeScores);
        EXPECT_EQ(widget.tables, expected);
        EXPECT_EQ(FileTables(), expected);
    }
}

TEST_F(HighScoreWidgetTest, AnEmptyNameRecordsNothing) {
    MakeBareApp();
    FinishGame(5000);
    {
        // The block ends the widget's life before the file check, so this also shows that its end
        // writes nothing after an empty name.
        HighScoreWidget widget(app.get());
        widget.NameEntered("");
        EXPECT_EQ(widget.tables, HighScoreTables());
    }
    EXPECT_FALSE(std::filesystem::exists(PathOf("hiscores.dat")));
}

TEST_F(HighScoreWidgetTest, TheNextScreenReadsWhatTheLastOneRecorded) {
    MakeBareApp();
    FinishGame(850);
    // The temporary widget records and saves, then ends; the next widget reads the file when it is
    // built. 850 lands third, after 1000 and 900.
    HighScoreWidget(app.get()).NameEntered("Bess");
    app->board->score = 300;
    HighScoreWidget next(app.get());
    EXPECT_EQ(next.tables.todayName, "Bess");
    EXPECT_EQ(next.tables.todayScore, 850);
    EXPECT_EQ(next.tables.allTimeNames[2], "Bess");
    // With the table now at 1000, 900, 850, 800 and 700, a score of 300 is below all five.
    EXPECT_EQ(next.GetScorePlace(300), 0);
}

TEST_F(HighScoreWidgetTest, YesterdaysFileKeepsTheTableButNotTodaysBest) {
    HighScoreTables old;
    old.todayName = "Zed";
    old.todayScore = 9000;
    old.allTimeNames[0] = "Zed";
    old.allTimeScores[0] = 9000;
    // The file is dated one day back. The widget keeps its all-time table but resets today's best
    // to 0 and an empty name.
    WriteFileBytes(SerializeHighScores(old, HighScoreWidget::GetDayNum() - 1));
    MakeBareApp();
    HighScoreWidget widget(app.get());
    EXPECT_EQ(widget.tables.todayScore, 0);
    EXPECT_EQ(widget.tables.todayName, "");
    EXPECT_EQ(widget.tables.allTimeScores[0], 9000);
}

TEST_F(HighScoreWidgetTest, ADamagedFileIsCopiedAsideBeforeTheFirstSave) {
    HighScoreTables tables;
    tables.allTimeNames[0] = "Keep";
    // Cutting the serialized file to its first 30 bytes makes a file that parses as DAMAGED. The
    // first all-time name comes early enough in the file to be read anyway.
    std::string damaged = SerializeHighScores(tables, HighScoreWidget::GetDayNum()).substr(0, 30);
    WriteFileBytes(damaged);
    MakeBareApp();
    FinishGame(2000);
    HighScoreWidget widget(app.get());
    EXPECT_EQ(widget.fileState, HighScoreFileState::DAMAGED);
    EXPECT_EQ(widget.tables.allTimeNames[0], "Keep") << "what could be read is kept";
    // The aside copy is made only when saving, so merely opening a damaged file leaves the folder
    // unchanged.
    EXPECT_FALSE(std::filesystem::exists(PathOf("hiscores.dat.bad"))) << "nothing saved yet";

    widget.NameEntered("Mara");
    // The aside copy holds exactly the damaged bytes. The new file places 2000 first and moves the
    // kept entry to second.
    EXPECT_EQ(FileBytes("hiscores.dat.bad"), damaged);
    EXPECT_EQ(FileTables().allTimeNames[0], "Mara");
    EXPECT_EQ(FileTables().allTimeNames[1], "Keep");
}

TEST_F(HighScoreWidgetTest, AFailedSaveShowsThePopupAndKeepsTheChangeForLater) {
    // The folder the file should go in is a plain file, so nothing can be created there.
    std::ofstream(PathOf("blocked")) << "x";
    // mFilePath is static; ShellTest::SetUp sets it again for every test, so pointing it under a
    // plain file affects only this test.
    HighScoreWidget::mFilePath = PathOf("blocked/hiscores.dat");
    MakeBareApp();
    FinishGame(1500);
    // The widget's log line goes to stderr, which is captured here so its text can be checked.
    testing::internal::CaptureStderr();
    auto widget = std::make_unique<HighScoreWidget>(app.get());
    widget->NameEntered("Mara");
    std::string logged = testing::internal::GetCapturedStderr();
    EXPECT_NE(logged.find("cannot write"), std::string::npos) << logged;
    // NullPlatform keeps each message box as a title and text pair instead of showing it, so the
    // test can count and read them.
    const auto& boxes = NullPlatform::Get().messageBoxes;
    ASSERT_EQ(boxes.size(), 1u);
    // Without a web address the message names no place to report to; with one, that.
    EXPECT_EQ(boxes[0].first, "Failed to create high score file!");
    EXPECT_EQ(boxes[0].second, "Fatal Error");
    // The failed save leaves unsaved set, and the recorded change stays in memory.
    EXPECT_TRUE(widget->unsaved);
    app->webAddress = "https://saltreach.example/";
    // A second try fails the same way and adds a second box, now naming the web address as the
    // place to report.
    EXPECT_FALSE(widget->WriteToFile());
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1].first,
              "Failed to create high score file!\nPlease report to https://saltreach.example/.");

    // Once the folder can be written, the screen's end saves what was recorded.
    std::filesystem::remove(PathOf("blocked"));
    std::filesystem::create_directory(PathOf("blocked"));
    // The plain file was replaced by a folder above, so ending the widget now saves the change it
    // still holds as unsaved.
    widget.reset();
    std::ifstream in(PathOf("blocked/hiscores.dat"), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    HighScoreTables saved;
    EXPECT_EQ(ParseHighScores(bytes, HighScoreWidget::GetDayNum(), saved),
              HighScoreFileState::COMPLETE);
    EXPECT_EQ(saved.allTimeNames[0], "Mara");
}

}  // namespace
}  // namespace Vela
