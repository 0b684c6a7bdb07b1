// The game's dialogs, opened by the application and driven through the widget manager
// with the mouse and keyboard as a player would, and the pictures they show.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "fonts/ImageFont.h"
#include "framework/widgets/Checkbox.h"
#include "framework/widgets/DialogButton.h"
#include "framework/widgets/EditWidget.h"
#include "framework/widgets/Slider.h"
#include "game/board/Board.h"
#include "game/shell/HighScoreDialog.h"
#include "game/shell/HighScoreWidget.h"
#include "game/shell/NextLevelDialog.h"
#include "game/shell/OptionsDialog.h"
#include "game/shell/RecordScoreDialog.h"
#include "game/shell/WarningDialog.h"
#include "graphics/MemoryImage.h"
#include "platform/null/NullPlatform.h"
#include "shell/ShellTestSupport.h"

namespace Vela {
namespace {

// Every test starts with the application running, and the load must not have failed; a fatal
// failure in SetUp stops gtest from running the test body.
class DialogTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        ASSERT_FALSE(StartApp().loadingFailed);
    }

    template <typename DialogType>
    DialogType* Open(int id) {
        // dynamic_cast gives null when no dialog has that id or it is of another type. EXPECT is
        // used because ASSERT cannot return a pointer, so callers still ASSERT_NE on the result
        // before using it.
        auto* dialog = dynamic_cast<DialogType*>(app->GetDialog(id));
        EXPECT_NE(dialog, nullptr) << "dialog " << id << " should be open";
        return dialog;
    }

    // A game that ended with `score` points, its high-score screen fully open.
    RecordScoreDialog* EndGameWithNameEntry(int score) {
        // The score is set after NewGame because NewGame creates the board. DoGameOver then starts
        // the end of the game, and eighty updates let it reach the name-entry dialog.
        app->NewGame();
        app->board->score = score;
        app->DoGameOver();
        Step(80);
        return Open<RecordScoreDialog>(DIALOG_RECORD_SCORE);
    }

    // Clicks the middle of the widget, using its screen rectangle.
    void ClickOn(Widget* w) { Click(w->x + w->width / 2, w->y + w->height / 2); }

    // Where the slider's thumb is, in screen pixels.
    TPoint<int> ThumbCentre(Slider* slider) {
        int thumbWidth = slider->thumbImage->GetWidth();
        // The value, from 0 to 1, spans the track minus one thumb width. For example, a width of
        // 240, a thumb of 40 and a value of 0.5 give thumbX 100 and a centre 120 pixels from the
        // slider's left edge.
        int thumbX = int(slider->value * (slider->width - thumbWidth));
        return TPoint<int>(slider->x + thumbX + thumbWidth / 2, slider->y + slider->height / 2);
    }
};

TEST_F(DialogTest, SlidersChangeTheVolumesWhileDraggingAndTheyLastToTheNextRun) {
    app->DoOptions();
    auto* options = Open<OptionsDialog>(DIALOG_OPTIONS);
    ASSERT_NE(options, nullptr);
    EXPECT_DOUBLE_EQ(options->musicSlider->value, app->GetMusicVolume());

    for (Slider* slider : {options->musicSlider, options->sfxSlider}) {
        SCOPED_TRACE(slider->id);
        TPoint<int> thumb = ThumbCentre(slider);
        // The mouse moves onto the thumb first, so the press lands on it as a player's would.
        app->MouseMove(thumb.x, thumb.y);
        app->LeftButtondown(thumb.x, thumb.y);
        // Dragging half the slider's width to the left must take the value under 0.6 while the
        // button is still held.
        int left = thumb.x - slider->width / 2;
        app->MouseDrag(left, thumb.y);
        // The thumb has not been let go, and the volume has already changed.
        double during =
            slider == options->musicSlider ? app->GetMusicVolume() : app->GetSfxVolume();
        EXPECT_NEAR(during, slider->value, 1e-9);
        EXPECT_LT(during, 0.6);
        // A drag far past the left end must clamp the value at exactly 0 rather than go negative.
        app->MouseDrag(left - 1000, thumb.y);
        app->LeftButtonup(left - 1000, thumb.y);
        EXPECT_EQ(slider->value, 0.0) << "stops at the end";
    }
    // Back up to a third for the music and two thirds for the effects.
    Drag(ThumbCentre(options->musicSlider).x, ThumbCentre(options->musicSlider).y,
         ThumbCentre(options->musicSlider).x + (options->musicSlider->width - 40) / 3,
         ThumbCentre(options->musicSlider).y);
    // Both sliders now start from 0, so a drag of a third or two thirds of the track sets them
    // apart. The checks below only need music above 0.2 and effects above music.
    Drag(ThumbCentre(options->sfxSlider).x, ThumbCentre(options->sfxSlider).y,
         ThumbCentre(options->sfxSlider).x + 2 * (options->sfxSlider->width - 40) / 3,
         ThumbCentre(options->sfxSlider).y);
    double music = app->GetMusicVolume();
    double sfx = app->GetSfxVolume();
    EXPECT_GT(music, 0.2);
    EXPECT_GT(sfx, music);
    Screenshot("options-dialog");

    // The volumes must come back from stored settings after the restart. The 0.0100001 tolerance
    // allows for rounding to one hundredth.
    RestartApp();
    // Stored in hundredths.
    EXPECT_NEAR(app->GetMusicVolume(), music, 0.0100001);
    EXPECT_NEAR(app->GetSfxVolume(), sfx, 0.0100001);
}

TEST_F(DialogTest, FullscreenIsAppliedByDone) {
    // The test relies on starting in a window so that ticking Fullscreen is a change.
    ASSERT_TRUE(app->isWindowed);
    app->DoOptions();
    auto* options = Open<OptionsDialog>(DIALOG_OPTIONS);
    ASSERT_NE(options, nullptr);
    EXPECT_FALSE(options->fullscreenBox->IsChecked());
    EXPECT_EQ(options->cursorsBox->IsChecked(), app->customCursorsEnabled);

    ClickOn(options->fullscreenBox);
    ClickOn(options->cursorsBox);
    EXPECT_TRUE(app->isWindowed) << "nothing changes before DONE";
    // NullPlatform records each platform call by name. Ticking the boxes alone must not have
    // created a fullscreen window.
    EXPECT_EQ(NullPlatform::Get().CountCalls("CreateFullscreenWindow"), 0);
    ClickOn(options->yesButton);
    EXPECT_FALSE(app->isWindowed);
    // DONE applies the mode once, at 640x480, and applies the cursor setting along with it.
    EXPECT_EQ(NullPlatform::Get().CountCalls("CreateFullscreenWindow 640x480"), 1);
    EXPECT_TRUE(app->customCursorsEnabled);
    EXPECT_EQ(app->GetDialog(DIALOG_OPTIONS), nullptr);
    // A step after DONE lets the closed dialog go before Options is opened again.
    Step();

    app->DoOptions();
    options = Open<OptionsDialog>(DIALOG_OPTIONS);
    ASSERT_NE(options, nullptr);
    EXPECT_TRUE(options->fullscreenBox->IsChecked()) << "shows the mode the game is in";
    EXPECT_TRUE(options->cursorsBox->IsChecked());
}

TEST_F(DialogTest, WithoutAWindowedModeFullscreenStaysTicked) {
    // The game is put out of windowed mode and marked as having none to return to. Unticking
    // Fullscreen then has nowhere to go.
    app->SwitchScreenMode(false);
    app->windowedModeUnavailable = true;
    app->DoOptions();
    auto* options = Open<OptionsDialog>(DIALOG_OPTIONS);
    ASSERT_NE(options, nullptr);

    ClickOn(options->cursorsBox);
    EXPECT_EQ(app->GetDialog(DIALOG_NO_WINDOWED_MODE), nullptr) << "only the Fullscreen box";

    // The click must leave the box ticked and open the explanation dialog instead.
    ClickOn(options->fullscreenBox);
    EXPECT_TRUE(options->fullscreenBox->IsChecked());
    Dialog* explanation = app->GetDialog(DIALOG_NO_WINDOWED_MODE);
    ASSERT_NE(explanation, nullptr);
    EXPECT_EQ(explanation->dialogHeader, "No Windowed Mode");
}

// The link appears only with a web address, says where it leads and opens that address;
// without one the version takes its place and nothing can open an address.
TEST_F(DialogTest, TheWebLinkFollowsTheWebAddress) {
    // Each case pairs a screenshot name with the address given to the application. The first case
    // gives none.
    struct Case {
        const char* shot;
        std::string address;
    } cases[] = {
        {"options-without-web-address", ""},
        {"options-with-web-address", "https://saltreach.example/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shot);
        // Cleared so that each case sees only the addresses its own click opened.
        NullPlatform::Get().openedURLs.clear();
        app->webAddress = c.address;
        app->DoOptions();
        auto* options = Open<OptionsDialog>(DIALOG_OPTIONS);
        ASSERT_NE(options, nullptr);
        // The screenshot is kept so the case without a link can check pixels in it.
        auto screen = Screenshot(c.shot);
        // Where the link's row lies: below Help and High Scores, above DONE.
        const TRect<int> linkRow(
            options->x + options->contentInsets.left,
            options->helpButton->y + options->helpButton->height,
            options->width - options->contentInsets.left - options->contentInsets.right, 34);
        if (c.address.empty()) {
            EXPECT_EQ(options->webButton, nullptr);
            // A click where the link would be must open nothing when there is no button.
            Click(linkRow.x + linkRow.width / 2, linkRow.y + linkRow.height / 2);
            EXPECT_TRUE(NullPlatform::Get().openedURLs.empty());
            // The version's yellow letters on the wood.
            int yellow = 0;
            for (int y = linkRow.y; y < linkRow.y + linkRow.height; ++y) {
                for (int x = linkRow.x; x < linkRow.x + linkRow.width; ++x) {
                    uint32_t pixel = PixelAt(*screen, x, y);
                    // Counts pixels whose two lowest colour bytes are above 200 and whose third is
                    // below 100, the test's test for yellow.
                    yellow += (pixel & 0xff) > 200 && (pixel >> 8 & 0xff) > 200 &&
                              (pixel >> 16 & 0xff) < 100;
                }
            }
            EXPECT_GT(yellow, 50) << "the version";
        } else {
            ASSERT_NE(options->webButton, nullptr);
            EXPECT_EQ(options->webButton->label, "Saltreach on the web");
            ClickOn(options->webButton);
            EXPECT_EQ(NullPlatform::Get().openedURLs, std::vector<std::string>{c.address});
        }
        // Opening the address must not shut the application down.
        EXPECT_FALSE(app->shutdown);
        // The dialog is closed and a step run so the next case's DoOptions opens a fresh dialog
        // that reads the new address.
        app->KillDialog(DIALOG_OPTIONS);
        Step();
    }
}

TEST_F(DialogTest, TheOtherOptionsButtons) {
    app->DoOptions();
    auto* options = Open<OptionsDialog>(DIALOG_OPTIONS);
    ASSERT_NE(options, nullptr);
    // Cleared so that only the sounds of this one click are counted.
    app->sounds.clear();
    ClickOn(options->highScoresButton);
    EXPECT_EQ(std::count(app->sounds.begin(), app->sounds.end(), SOUND_CLICK), 1);
    // High Scores opens the score dialog on top of Options.
    EXPECT_NE(Open<HighScoreDialog>(DIALOG_HIGH_SCORES), nullptr);
}

TEST_F(DialogTest, TickingTheWarningsBoxStopsThatWarningForGood) {
    app->DoWarning(WARN_GHOST_SHIP);
    auto* warning = Open<WarningDialog>(DIALOG_WARNING);
    ASSERT_NE(warning, nullptr);
    EXPECT_EQ(warning->type, WARN_GHOST_SHIP);
    EXPECT_FALSE(warning->dontShowBox->IsChecked());
    Screenshot("warning-dialog");

    // Only the ghost-ship warning is ticked, so the other three nags must stay on.
    ClickOn(warning->dontShowBox);
    EXPECT_TRUE(warning->dontShowBox->IsChecked());
    ClickOn(warning->yesButton);
    EXPECT_EQ(app->GetDialog(DIALOG_WARNING), nullptr);
    EXPECT_FALSE(app->warnGhostNag);
    EXPECT_TRUE(app->warnBlueNag && app->warnSerpNag && app->warnWhirlNag);

    // After the restart the setting must still be off: that warning no longer opens, while the
    // sea-monster warning still does.
    RestartApp();
    EXPECT_FALSE(app->warnGhostNag);
    EXPECT_TRUE(app->warnBlueNag && app->warnSerpNag && app->warnWhirlNag);
    app->DoWarning(WARN_GHOST_SHIP);
    EXPECT_EQ(app->GetDialog(DIALOG_WARNING), nullptr);
    app->DoWarning(WARN_SEA_MONSTER);
    EXPECT_NE(app->GetDialog(DIALOG_WARNING), nullptr);
}

TEST_F(DialogTest, AWarningLeftUntickedComesBack) {
    app->DoWarning(WARN_WHIRLPOOLS);
    auto* warning = Open<WarningDialog>(DIALOG_WARNING);
    ASSERT_NE(warning, nullptr);
    // Closing without ticking the box must leave the nag on.
    ClickOn(warning->yesButton);
    EXPECT_TRUE(app->warnWhirlNag);
}

TEST_F(DialogTest, TheNameFieldStartsWithTheLastNameAndHoldsAtMost104Pixels) {
    app->lastScoreName = "Dunmore";
    app->DoRecordScoreDialog("You got 1st place of all time!");
    auto* record = Open<RecordScoreDialog>(DIALOG_RECORD_SCORE);
    ASSERT_NE(record, nullptr);
    EditWidget* field = record->nameEdit;
    EXPECT_EQ(field->text, "Dunmore");
    EXPECT_TRUE(field->hasFocus);
    Screenshot("record-score-dialog");

    // The last name starts selected, so the first typed letter replaces it.
    Type("M");
    ASSERT_EQ(field->text, "M") << "typing replaces the preselected name";
    // One M and twenty Ws make 21 characters. The field must stop before that, at the widest text
    // under NAME_MAX_PIXELS, and one more W must go over the limit.
    Type("WWWWWWWWWWWWWWWWWWWW");
    EXPECT_LE(app->font2->StringWidth(field->text), RecordScoreDialog::NAME_MAX_PIXELS);
    EXPECT_LT(field->text.size(), 21u) << "some W did not fit";
    std::string kept = field->text;
    EXPECT_GT(app->font2->StringWidth(kept + "W"), RecordScoreDialog::NAME_MAX_PIXELS);
}

// Return in the name field records the score on the high-score screen, like OK.
TEST_F(DialogTest, ReturnRecordsTheName) {
    // The expected lines show that 1200 tops both today's table and the all-time table here.
    RecordScoreDialog* record = EndGameWithNameEntry(1200);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->dialogLines,
              "You got the highest score\nof the day and 1st\nplace of all time!");
    // The field is emptied so the stored name is exactly the typed text.
    record->nameEdit->SetText("");
    Type("Ahab");
    // Return must close the dialog and record the name, just as OK does.
    PressKey(KEYCODE_RETURN);
    EXPECT_EQ(app->GetDialog(DIALOG_RECORD_SCORE), nullptr);
    EXPECT_EQ(app->lastScoreName, "Ahab");
    ASSERT_NE(app->highScoreWidget, nullptr);
    EXPECT_EQ(app->highScoreWidget->tables.allTimeNames[0], "Ahab");
    EXPECT_EQ(app->highScoreWidget->tables.todayScore, 1200);
}

TEST_F(DialogTest, CancelRecordsNothing) {
    RecordScoreDialog* record = EndGameWithNameEntry(1200);
    ASSERT_NE(record, nullptr);
    ClickOn(record->noButton);
    EXPECT_EQ(app->GetDialog(DIALOG_RECORD_SCORE), nullptr);
    // Cancel must leave the tables equal to default-constructed ones.
    EXPECT_EQ(app->highScoreWidget->tables, HighScoreTables());
}

TEST_F(DialogTest, TheLevelBonusRate) {
    app->NewGame();
    // The dialog is opened once, and the loop then changes skill and level under it, so BonusRate
    // must read them on each call.
    app->DoNextLevel();
    auto* dialog = Open<NextLevelDialog>(DIALOG_NEXT_LEVEL);
    ASSERT_NE(dialog, nullptr);
    struct Case {
        int skill, level, rate;
    } cases[] = {{1, 4, 5}, {1, 9, 5}, {1, 10, 10}, {2, 4, 10}, {3, 1, 10}};
    for (const Case& c : cases) {
        app->skillLevel = c.skill;
        app->board->level = c.level;
        EXPECT_EQ(dialog->BonusRate(), c.rate) << c.skill << " " << c.level;
    }
}

TEST_F(DialogTest, Pictures) {
    app->NewGame();
    // Level, ships sunk and score are set before the dialog opens so its picture shows them.
    app->board->level = 4;
    app->board->levelSunk = 3;
    app->board->score = 1180;
    app->DoNextLevel();
    ASSERT_NE(Open<NextLevelDialog>(DIALOG_NEXT_LEVEL), nullptr);
    Screenshot("next-level-dialog");
    app->KillDialog(DIALOG_NEXT_LEVEL);

    // Today's best comes from another day: "- Empty -".
    HighScoreTables old;
    old.todayName = "Yesterday";
    old.todayScore = 4000;
    old.allTimeNames[0] = "Quill";
    old.allTimeScores[0] = 5200;
    // The file is written with yesterday's day number. The dialog must then treat today's entry as
    // stale and show today's score as 0, while keeping the all-time entry.
    std::string bytes = SerializeHighScores(old, HighScoreWidget::GetDayNum() - 1);
    // The file is written where the application reads it, before the dialog opens and loads it.
    FILE* file = std::fopen(PathOf("hiscores.dat").c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
    app->DoHighScoreDialog();
    auto* scores = Open<HighScoreDialog>(DIALOG_HIGH_SCORES);
    ASSERT_NE(scores, nullptr);
    EXPECT_EQ(scores->highScoreWidget->tables.todayScore, 0);
    Screenshot("high-score-dialog");
    app->KillDialog(DIALOG_HIGH_SCORES);

    // The quit confirmation is built through the generic DoDialog with its header and two lines of
    // text, and photographed as it opens.
    app->DoDialog(DIALOG_QUIT, true, "Quit", "Are you sure you want to\nquit the game?", "", 1);
    Screenshot("quit-dialog");
}

}  // namespace
}  // namespace Vela
