// Pausing a game in the real application: P and Pause, the window losing the focus, the
// dim layer that hides the sea, the music faded low and back, a click or any key that
// resumes, and the sidebar and dialogs that keep working while the game waits.
#include <SDL.h>

#include "app/AppTestSupport.h"
#include "framework/widgets/ButtonWidget.h"
#include "framework/widgets/Dialog.h"
#include "framework/widgets/DialogButton.h"
#include "game/board/Board.h"

namespace Vela {
namespace {

constexpr int kBoardX = 173;

class Pause : public AppTest {
protected:
    void ToBoardWithCannonballsInFlight() {
        PlayFromStart(2);
        for (int id : {DIALOG_WARNING, DIALOG_BONUS_LEVEL})
            if (Dialog* dialog = app->GetDialog(id))
                ClickWidget(dialog->yesButton);
        Step(2);
        Board* b = app->board;
        Click(kBoardX + Board::GetXAt(b->shipCol) + 20, Board::GetYAt(b->shipRow) + 32);
        ASSERT_TRUE(StepUntil([&] { return !b->projectiles.empty(); }, 100));
        Step(3);
    }

    ButtonWidget* ControlButton(int id) {
        for (ButtonWidget* button : app->controlButtons)
            if (button->id == id)
                return button;
        return nullptr;
    }

    // The share of the presented board area that is dark: the dim layer covers the sea.
    double DarkShareOfBoard() {
        std::vector<uint32_t> pixels = Presented();
        int dark = 0, all = 0;
        for (int y = 0; y < 480; y += 4) {
            for (int x = kBoardX; x < 640; x += 4) {
                uint32_t p = pixels[y * 640 + x];
                int r = p & 0xFF, g = p >> 8 & 0xFF, b = p >> 16 & 0xFF;
                dark += r + g + b < 120;
                ++all;
            }
        }
        return static_cast<double>(dark) / all;
    }
};

TEST_F(Pause, PAndPauseStopTheGameAndAClickOrAKeyGoesOn) {
    ToBoardWithCannonballsInFlight();
    Board* b = app->board;
    const double darkInPlay = DarkShareOfBoard();

    PressKey(SDL_SCANCODE_P);
    ASSERT_TRUE(b->IsPaused());
    // The picture's chance is drawn by the screens around the board too.
    auto still = [b] {
        SavedGame game = b->SaveGame();
        game.cosmeticState = 0;
        return game;
    };
    const SavedGame before = still();
    StepFast(1000);
    EXPECT_TRUE(still() == before) << "nothing moves while paused";
    EXPECT_EQ(b->updateCnt, before.updateCnt);
    EXPECT_DOUBLE_EQ(app->musicDuck, 0.25) << "the music waits low";
    EXPECT_GT(DarkShareOfBoard(), 0.8) << "the sea is hidden";
    EXPECT_LT(darkInPlay, 0.5);
    EXPECT_GT(YellowPixels(Rect(kBoardX, 240, 467, 40)), 50) << "the way back is written";
    Screenshot("pause-layer");

    // A click on the board only resumes: the cannonballs fly on from where they were.
    Click(kBoardX + 100, 100);
    EXPECT_FALSE(b->IsPaused());
    EXPECT_EQ(b->phase, PHASE_SHIP_FIRE);
    StepFast(100);
    EXPECT_DOUBLE_EQ(app->musicDuck, 1.0) << "and the music comes back";

    // The Pause key, then any other key: it resumes and does nothing else.
    ASSERT_TRUE(StepUntil([&] { return b->phase == PHASE_PLAYER; }, 2000));
    PressKey(SDL_SCANCODE_PAUSE);
    ASSERT_TRUE(b->IsPaused());
    PressKey(SDL_SCANCODE_SPACE);
    EXPECT_FALSE(b->IsPaused());
    Step(4);
    EXPECT_EQ(b->phase, PHASE_PLAYER) << "the key that resumed did not fire";
}

TEST_F(Pause, LosingTheFocusPausesAndTheSidebarStillWorks) {
    ToBoardWithCannonballsInFlight();
    Board* b = app->board;
    SendWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    EXPECT_TRUE(b->IsPaused());
    EXPECT_FALSE(app->active);
    SendWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_TRUE(b->IsPaused()) << "the game waits for the player, not for the window";

    // Options opens over the paused game, keeps its keys, and closing it leaves the pause.
    ClickWidget(ControlButton(BUTTON_OPTIONS));
    Step(2);
    Dialog* options = app->GetDialog(DIALOG_OPTIONS);
    ASSERT_NE(options, nullptr);
    PressKey(SDL_SCANCODE_SPACE);
    EXPECT_TRUE(b->IsPaused()) << "a dialog's keys are its own";
    ClickWidget(options->yesButton);
    Step(2);
    EXPECT_EQ(app->GetDialog(DIALOG_OPTIONS), nullptr);
    EXPECT_TRUE(b->IsPaused());

    // New Game asks as always.
    ClickWidget(ControlButton(BUTTON_NEW_GAME));
    Step(2);
    EXPECT_NE(app->GetDialog(DIALOG_NEW_GAME), nullptr);
}

}  // namespace
}  // namespace Vela
