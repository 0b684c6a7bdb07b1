// The bonus level's instructions: shown before a bonus level until the player ticks
// the box, modal over the island, and closed by its one button.
#include "framework/widgets/Checkbox.h"
#include "framework/widgets/DialogButton.h"
#include "game/board/Board.h"
#include "game/shell/BonusLevelDialog.h"
#include "graphics/MemoryImage.h"
#include "shell/BoardStateSupport.h"
#include "shell/ShellTestSupport.h"

namespace Vela {
namespace {

struct BonusLevelDialogTest : GameShellTest {
    // Goes on to that level, a bonus level.
    void ToBonusLevel(int level) {
        app->board->level = level - 1;
        app->board->DoNextLevel();
        Step();
        ASSERT_TRUE(app->board->bonusLevel);
    }
};

TEST_F(BonusLevelDialogTest, ShownUntilTickedAndModalOverTheIsland) {
    StartGame();
    ASSERT_TRUE(app->bonusNag);
    ToBonusLevel(10);
    auto* dialog = static_cast<BonusLevelDialog*>(app->GetDialog(DIALOG_BONUS_LEVEL));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->GetRect(), TRect<int>(190, 20, 431, 430));
    EXPECT_EQ(dialog->dontShowBox->GetRect(), TRect<int>(190 + 95, 20 + 320, 20, 20));
    EXPECT_FALSE(dialog->dontShowBox->checked);
    ASSERT_NE(dialog->yesButton, nullptr);
    EXPECT_EQ(dialog->yesButton->label, "Click here to Start!");
    Screenshot("bonus_level_dialog");

    // The dialog covers the field: a dig at its top corner does not reach the board.
    Board* board = app->board;
    const int digX = 173 + Board::GetXAt(1) + 20, digY = 12 + Board::GetYAt(1) + 20;
    Click(digX, digY);
    EXPECT_FALSE(board->bonusGenerated);

    ClickWidget(dialog->dontShowBox);
    EXPECT_TRUE(dialog->dontShowBox->checked);
    app->sounds.clear();
    ClickWidget(dialog->yesButton);
    Step();
    EXPECT_EQ(app->GetDialog(DIALOG_BONUS_LEVEL), nullptr);
    EXPECT_FALSE(app->bonusNag);
    EXPECT_EQ(app->sounds, (std::vector<int>{SOUND_CLICK})) << "one click, as for every button";

    Click(digX, digY);
    EXPECT_TRUE(board->bonusGenerated) << "with the dialog gone the click digs";

    board->bonusLevel = false;
    ToBonusLevel(20);
    EXPECT_EQ(app->GetDialog(DIALOG_BONUS_LEVEL), nullptr) << "not shown again";
}

TEST_F(BonusLevelDialogTest, TheBoxShowsTheSetting) {
    StartGame();
    for (bool nag : {true, false}) {
        app->bonusNag = nag;
        BonusLevelDialog dialog(app.get());
        EXPECT_EQ(dialog.dontShowBox->checked, !nag);
        EXPECT_EQ(dialog.GetPreferredHeight(380), 430);
        EXPECT_TRUE(dialog.IsModal());
    }
}

}  // namespace
}  // namespace Vela
