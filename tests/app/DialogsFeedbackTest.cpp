// What a player sees and hears around the dialogs and the intro: the extra ship at a
// level's end, the name field when it is full, Return and Escape in every dialog, one
// click per button, skipping the pirate's answer, the hover looks, the volume slider and
// the skill level kept for the next run.
#include <SDL.h>

#include <algorithm>
#include <functional>
#include <iterator>

#include "app/AppTestSupport.h"
#include "fonts/ImageFont.h"
#include "framework/app/SettingsStore.h"
#include "framework/widgets/ButtonWidget.h"
#include "framework/widgets/DialogButton.h"
#include "framework/widgets/EditWidget.h"
#include "framework/widgets/Slider.h"
#include "framework/widgets/TextHelpers.h"
#include "framework/widgets/WidgetManager.h"
#include "game/board/Board.h"
#include "game/board/Pirate.h"
#include "game/shell/HighScoreWidget.h"
#include "game/shell/IntroScreen.h"
#include "game/shell/NextLevelDialog.h"
#include "game/shell/OptionsDialog.h"
#include "game/shell/RecordScoreDialog.h"
#include "graphics/Graphics.h"
#include "platform/VideoState.h"

namespace Vela {
namespace {

// Fixture for tests that check pixels shown and sounds recorded around dialogs and the intro.
class DialogsFeedback : public AppTest {
protected:
    // Start-up, loading, play link and the pirate's speech, leaving the intro's buttons ready for
    // clicks.
    void ToIntro() {
        StartApp();
        FinishLoading();
        ClickPlayLink();
        WaitForIntroReady();
    }

    // The presented pixels of a window rectangle.
    std::vector<uint32_t> PixelsOf(const Rect& rect) {
        // Empty when the presented frame is not 640 x 480, which makes size comparisons fail
        // instead of reading out of range.
        std::vector<uint32_t> all = Presented();
        std::vector<uint32_t> part;
        if (all.size() != 640u * 480u)
            return part;
        // Row by row from the top: the rectangle (10, 20, 3, 2) gives the pixels at indices 12810,
        // 12811, 12812, 13450, 13451 and 13452.
        for (int y = rect.y; y < rect.y + rect.height; ++y)
            for (int x = rect.x; x < rect.x + rect.width; ++x) part.push_back(all[y * 640 + x]);
        return part;
    }

    // Counts every recorded click sound; callers clear the record first so that only the click
    // under test is counted.
    int Clicks() const {
        return static_cast<int>(std::count(app->sounds.begin(), app->sounds.end(), SOUND_CLICK));
    }
};

// The board's banner would lie under the dialog: the dialog itself shows the new ship.
TEST_F(DialogsFeedback, AnExtraShipAtTheLevelsEndShowsInTheLevelCompleteDialog) {
    PlayFromStart(2);
    Board* board = app->board;
    struct Case {
        int score;
        int bannerLeft;  // updates left of a banner from the last kill
        bool extraShip;
    };
    // With a score of 1990 the bonus crosses into the next thousand, 1000 stays within it, and
    // 1300 earns no ship by the bonus yet has 90 updates left of a kill's banner, which the dialog
    // is expected to take over.
    for (Case c : {Case{1990, 0, true}, Case{1000, 0, false}, Case{1300, 90, true}}) {
        SCOPED_TRACE(testing::Message() << "score " << c.score << " banner " << c.bannerLeft);
        // Each case starts with neither dialog open and no animations, so DoNextLevel opens a
        // fresh dialog.
        app->KillDialog(DIALOG_WARNING);
        app->KillDialog(DIALOG_NEXT_LEVEL);
        Step(1);
        board->DeleteAnims();
        board->levelSunk = 2;
        board->score = c.score;
        board->extraLifeTimer = c.bannerLeft;
        app->DoNextLevel();
        auto* dialog = static_cast<NextLevelDialog*>(app->GetDialog(DIALOG_NEXT_LEVEL));
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->extraShip, c.extraShip);
        // The line between the next rank and the button, in the banner's yellow.
        const Rect line(dialog->x + 60, dialog->y + 236, dialog->width - 120, 30);
        if (c.extraShip) {
            EXPECT_GE(dialog->yesButton->y, line.y + line.height) << "the button stays clear";
            // More than 150 yellow pixels in the band means the extra-ship line is drawn.
            EXPECT_GT(YellowPixels(line), 150);
            if (c.score == 1990)
                Screenshot("level-end-extra-ship");
        } else {
            EXPECT_EQ(YellowPixels(line), 0);
        }
    }
}

// The field is as wide as the widest name; a letter more is refused with the error sound
// and a red frame, and the label keeps clear of the message above it.
TEST_F(DialogsFeedback, TheNameFieldHoldsTheWidestNameAndSaysWhenItIsFull) {
    ToIntro();
    // Messages of two, three and one lines, so the label is checked below the shortest and the
    // tallest text.
    const std::string messages[] = {
        "You got the highest score\nof the day!",
        "You got the highest score\nof the day and 1st\nplace of all time!",
        "You got 1st place of all time!",
    };
    for (const std::string& message : messages) {
        SCOPED_TRACE(message);
        // The dialog from the previous message is closed before the next one opens.
        app->KillDialog(DIALOG_RECORD_SCORE);
        Step(1);
        app->DoRecordScoreDialog(message);
        auto* dialog = static_cast<RecordScoreDialog*>(app->GetDialog(DIALOG_RECORD_SCORE));
        ASSERT_NE(dialog, nullptr);
        Graphics measure;
        measure.SetFont(dialog->linesFont);
        // The message's bottom as the dialog lays it out: top inset, header height, a 10-pixel
        // gap, then the wrapped text at the content width less 4.
        const int messageBottom =
            dialog->y + dialog->contentInsets.top + dialog->headerFont->GetHeight() + 10 +
            GetWordWrappedHeight(
                &measure,
                dialog->width - dialog->contentInsets.left - dialog->contentInsets.right - 4,
                message, -1);
        // The label sits 16 pixels plus the font's ascent above the field.
        const int labelTop = dialog->nameEdit->y - 16 - app->font2->GetAscent();
        EXPECT_GE(labelTop - messageBottom, 6) << "a gap between the message and the label";
    }

    auto* dialog = static_cast<RecordScoreDialog*>(app->GetDialog(DIALOG_RECORD_SCORE));
    EditWidget* field = dialog->nameEdit;
    // Thirty W's are more than the field takes, so the last ones must be refused.
    for (int i = 0; i < 30; ++i) Type("W");
    Step(1);
    const int textWidth = app->font2->StringWidth(field->text);
    // Filled to within one W of the limit: a width no more than NAME_MAX_PIXELS and more than one
    // W short of it.
    EXPECT_LE(textWidth, RecordScoreDialog::NAME_MAX_PIXELS);
    EXPECT_GT(textWidth, RecordScoreDialog::NAME_MAX_PIXELS - app->font2->CharWidth('W'));
    EXPECT_EQ(field->leftPos, 0) << "the whole name shows, nothing scrolled away";
    // At least 8 pixels to spare inside the field.
    EXPECT_LT(textWidth + 8, field->width);
    EXPECT_GT(dialog->fullCue, 0);
    EXPECT_TRUE(app->Played(SOUND_BONUSLOSE));
    Screenshot("name-field-full");

    // Nine updates beyond the cue's length, since StepFast advances in passes of nine.
    StepFast(RecordScoreDialog::FULL_CUE_UPDATES + 9);
    EXPECT_EQ(dialog->fullCue, 0) << "the red frame goes again";
}

TEST_F(DialogsFeedback, ReturnAndEscapeAnswerEveryDialog) {
    PlayFromStart(2);
    app->KillDialog(DIALOG_WARNING);
    Step(1);
    Board* board = app->board;
    ASSERT_NE(board, nullptr);

    // Escape says no to the confirmations and closes the others.
    struct Case {
        const char* name;
        void (SRApp::*open)();
        int dialog;
    };
    // Each dialog is opened through an SRApp member function pointer and must close on Escape
    // without quitting or changing the board.
    const Case closedByEscape[] = {
        {"quit", &SRApp::ConfirmQuit, DIALOG_QUIT},
        {"new game", &SRApp::ConfirmNewGame, DIALOG_NEW_GAME},
        {"options", &SRApp::DoOptions, DIALOG_OPTIONS},
        {"high scores", &SRApp::DoHighScoreDialog, DIALOG_HIGH_SCORES},
    };
    for (const Case& c : closedByEscape) {
        SCOPED_TRACE(c.name);
        (app.get()->*c.open)();
        ASSERT_NE(app->GetDialog(c.dialog), nullptr);
        PressKey(SDL_SCANCODE_ESCAPE);
        Step(1);
        EXPECT_EQ(app->GetDialog(c.dialog), nullptr);
        EXPECT_FALSE(app->shutdown);
        EXPECT_EQ(app->board, board);
    }

    // Return takes the default: on to the next level, with the keypad's Enter as well.
    board->DeleteAnims();
    app->DoNextLevel();
    ASSERT_NE(app->GetDialog(DIALOG_NEXT_LEVEL), nullptr);
    PressKey(SDL_SCANCODE_KP_ENTER);
    Step(1);
    EXPECT_EQ(app->GetDialog(DIALOG_NEXT_LEVEL), nullptr);
    // The board started at level 1, so level 2 means Enter took the default button.
    EXPECT_EQ(board->level, 2);

    // The name entry: Escape records nothing, Return records the name.
    app->lastScoreName = "Before";
    app->DoRecordScoreDialog("You got 1st place of all time!");
    Type("Ahab");
    PressKey(SDL_SCANCODE_ESCAPE);
    Step(1);
    EXPECT_EQ(app->GetDialog(DIALOG_RECORD_SCORE), nullptr);
    EXPECT_EQ(app->lastScoreName, "Before");
    app->DoRecordScoreDialog("You got 1st place of all time!");
    Type("Ahab");
    PressKey(SDL_SCANCODE_RETURN);
    Step(1);
    EXPECT_EQ(app->GetDialog(DIALOG_RECORD_SCORE), nullptr);
    EXPECT_EQ(app->lastScoreName, "Ahab");

    // Return on the quit question quits.
    app->ConfirmQuit();
    // No update step here: the key alone must set shutdown.
    PressKey(SDL_SCANCODE_RETURN);
    EXPECT_TRUE(app->shutdown);
}

TEST_F(DialogsFeedback, EveryButtonClicksOnce) {
    PlayFromStart(2);
    app->KillDialog(DIALOG_WARNING);
    Step(1);
    struct Case {
        const char* name;
        std::function<Widget*()> open;
    };
    // Each case returns the button to click; the last is the sidebar's second control button,
    // which opens the options.
    const Case cases[] = {
        {"level complete",
         [&]() -> Widget* {
             app->board->DeleteAnims();
             app->DoNextLevel();
             return app->GetDialog(DIALOG_NEXT_LEVEL)->yesButton;
         }},
        {"warning",
         [&]() -> Widget* {
             app->DoWarning(WARN_GHOST_SHIP);
             return app->GetDialog(DIALOG_WARNING)->yesButton;
         }},
        {"options done",
         [&]() -> Widget* {
             app->DoOptions();
             return app->GetDialog(DIALOG_OPTIONS)->yesButton;
         }},
        {"options help",
         [&]() -> Widget* {
             app->DoOptions();
             return static_cast<OptionsDialog*>(app->GetDialog(DIALOG_OPTIONS))->helpButton;
         }},
        {"quit no",
         [&]() -> Widget* {
             app->ConfirmQuit();
             return app->GetDialog(DIALOG_QUIT)->noButton;
         }},
        {"sidebar options", [&]() -> Widget* { return *std::next(app->controlButtons.begin()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Widget* button = c.open();
        ASSERT_NE(button, nullptr);
        Step(1);
        // Cleared after the step that follows opening, so sounds of the dialog's appearance are
        // not counted.
        app->sounds.clear();
        ClickWidget(button);
        Step(1);
        EXPECT_EQ(Clicks(), 1);
        // Some buttons leave the options or the help page open; both are closed before the next
        // case.
        app->KillDialog(DIALOG_OPTIONS);
        app->KillHelp();
        Step(1);
    }
}

TEST_F(DialogsFeedback, AClickOrAKeyCutsThePiratesAnswerShort) {
    struct Case {
        const char* name;
        bool key;
    };
    for (Case c : {Case{"click", false}, Case{"key", true}}) {
        SCOPED_TRACE(c.name);
        ToIntro();
        ClickWidget(app->introScreen->playButton);
        // Two updates after Play: the pirate is answering and no board exists yet.
        Step(2);
        ASSERT_TRUE(app->pirate->talking);
        ASSERT_EQ(app->board, nullptr);
        if (c.key)
            PressKey(SDL_SCANCODE_SPACE);
        else
            Click(400, 150);
        Step(2);
        // Two updates after the click or key are enough for the board to appear.
        EXPECT_NE(app->board, nullptr) << "the game starts at once";
        EXPECT_FALSE(app->pirate->talking);
        // Each case starts its own application through ToIntro, so this one is stopped first.
        StopApp();
    }
}

TEST_F(DialogsFeedback, PlayTutorialAndTheSkillWheelsLightUnderTheMouse) {
    ToIntro();
    IntroScreen* intro = app->introScreen;
    // The first wheel starts selected, which the last case relies on.
    ASSERT_EQ(intro->selectedSkill, 1);
    struct Case {
        const char* name;
        ButtonWidget* button;
        bool changes;
    };
    const Case cases[] = {
        {"intro-hover-play", intro->playButton, true},
        {"intro-hover-tutorial", intro->tutorialButton, true},
        {"intro-hover-wheel", intro->skillButtons[1], true},
        {"selected wheel", intro->skillButtons[0], false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Rect rect = c.button->GetRect();
        // The mouse is first moved to a corner away from all the buttons so the "away" look has no
        // hover.
        MoveMouse(20, 470);
        Step(1);
        std::vector<uint32_t> away = PixelsOf(rect);
        MoveMouse(rect.x + rect.width / 2, rect.y + rect.height / 2);
        Step(1);
        std::vector<uint32_t> over = PixelsOf(rect);
        ASSERT_EQ(away.size(), over.size());
        int differing = 0;
        for (size_t i = 0; i < away.size(); ++i) differing += away[i] != over[i];
        if (c.changes) {
            // More than a fifth of the rectangle must change; for a 100 x 40 button that is over
            // 800 pixels.
            EXPECT_GT(differing, static_cast<int>(away.size()) / 5);
            Screenshot(c.name);
        } else {
            EXPECT_EQ(differing, 0) << "the selected wheel keeps its look";
        }
    }
}

TEST_F(DialogsFeedback, AClickOnTheVolumeTrackMovesTheKnobAndPlaysASample) {
    ToIntro();
    app->DoOptions();
    auto* options = static_cast<OptionsDialog*>(app->GetDialog(DIALOG_OPTIONS));
    ASSERT_NE(options, nullptr);
    Slider* sfx = options->sfxSlider;
    // Slider and volume both start at zero so the click alone sets the new value.
    sfx->SetValue(0.0);
    app->SetSfxVolume(0.0);
    Step(1);
    // The knob's centre moves over travel pixels; a 200-pixel track with a 20-pixel knob gives
    // 180, so the click lands 10 + 135 pixels in and the value may be off by 1/180.
    const int travel = sfx->width - sfx->thumbImage->GetWidth();
    app->sounds.clear();
    Click(sfx->x + sfx->thumbImage->GetWidth() / 2 + travel * 3 / 4, sfx->y + sfx->height / 2);
    Step(1);
    EXPECT_NEAR(sfx->value, 0.75, 1.0 / travel);
    EXPECT_NEAR(app->GetSfxVolume(), sfx->value, 1e-9);
    EXPECT_EQ(app->sounds, std::vector<int>{SOUND_BOOM}) << "one sample, at the new volume";

    // The music slider changes the music, without a sample.
    app->sounds.clear();
    Slider* music = options->musicSlider;
    // Two pixels from the left end; the volume is checked without a step.
    Click(music->x + 2, music->y + music->height / 2);
    EXPECT_NEAR(app->GetMusicVolume(), music->value, 1e-9);
    EXPECT_TRUE(app->sounds.empty());
}

// The custom hand over a button points at the mouse with its fingertip: the topmost
// pixels the cursor adds lie at the mouse, centred on it.
TEST_F(DialogsFeedback, TheHandCursorsFingertipIsAtTheMouse) {
    ToIntro();
    const Rect play = app->introScreen->playButton->GetRect();
    const int mouseX = play.x + play.width / 2, mouseY = play.y + play.height / 2;
    MoveMouse(mouseX, mouseY);
    Step(1);
    std::vector<uint32_t> plain = Presented();
    // The mouse is moved off and back so a fresh move lets the hand cursor take effect.
    app->EnableCustomCursors(true);
    MoveMouse(mouseX + 1, mouseY);
    MoveMouse(mouseX, mouseY);
    Step(1);
    ASSERT_EQ(app->GetCursor(), 1) << "the hand over a button";
    std::vector<uint32_t> withHand = Presented();
    ASSERT_EQ(plain.size(), withHand.size());
    // top starts below the window as "nothing found"; the first changed row found sets top and
    // left, and later changes in that row move right.
    int top = 480, left = 640, right = -1;
    // Only near the mouse: the pirate moves on by itself.
    for (int y = mouseY - 40; y < mouseY + 40; ++y) {
        for (int x = mouseX - 40; x < mouseX + 40; ++x) {
            if (plain[y * 640 + x] == withHand[y * 640 + x])
                continue;
            if (y < top) {
                top = y;
                left = x;
                right = x;
            } else if (y == top) {
                right = x;
            }
        }
    }
    ASSERT_LT(top, 480) << "the hand is drawn";
    Screenshot("hand-cursor");
    EXPECT_NEAR(top, mouseY, 3) << "the soft shadow reaches a little above the tip";
    EXPECT_NEAR((left + right) / 2, mouseX, 2);
}

TEST_F(DialogsFeedback, FullScreenKeepsTheWindowTitle) {
    StartApp();
    FinishLoading();
    ASSERT_FALSE(app->title.empty());
    // false asks for full screen, which isWindowed then confirms.
    app->SwitchScreenMode(false);
    Step(1);
    ASSERT_FALSE(app->isWindowed);
    EXPECT_STREQ(SDL_GetWindowTitle(CurrentSdlWindow()), app->title.c_str());
    app->SwitchScreenMode(true);
    Step(1);
    EXPECT_STREQ(SDL_GetWindowTitle(CurrentSdlWindow()), app->title.c_str());
}

TEST_F(DialogsFeedback, TheChosenSkillIsKeptForTheNextRun) {
    PlayFromStart(3);
    EXPECT_EQ(app->skillLevel, 3);
    StopApp();
    // The store is pointed at its own path again before the second run, which then reads back the
    // skill the first saved.
    SettingsStore::Shared().SetPath(SettingsStore::Shared().GetPath());
    ToIntro();
    EXPECT_EQ(app->skillLevel, 3);
    EXPECT_EQ(app->introScreen->selectedSkill, 3);
}

}  // namespace
}  // namespace Vela
