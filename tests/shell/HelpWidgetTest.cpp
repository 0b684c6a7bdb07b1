// The help screen: its picture, its two buttons, and what it leaves beneath it.
#include <cstdlib>
#include <memory>

#include "framework/widgets/ButtonWidget.h"
#include "framework/widgets/WidgetManager.h"
#include "game/board/Board.h"
#include "game/board/Pirate.h"
#include "game/shell/HelpWidget.h"
#include "graphics/ImageLib.h"
#include "graphics/MemoryImage.h"
#include "shell/BoardStateSupport.h"
#include "shell/ShellTestSupport.h"

namespace Vela {
namespace {

struct HelpScreen : GameShellTest {};

TEST_F(HelpScreen, ReturnLeavesTheBoardAsItWas) {
    StartGame(100);
    Board* board = app->board;
    const BoardGameState before(*board);
    app->DoHelp();
    Step();
    HelpWidget* help = app->helpWidget;
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->GetRect(), TRect<int>(173, 0, 467, 480));
    EXPECT_TRUE(app->widgetManager->HasWidget(board)) << "the board stays beneath";

    // The page covers the board: a click next to the ship does not reach it.
    Click(173 + Board::GetXAt(board->shipCol + 1) + 20, 12 + Board::GetYAt(board->shipRow) + 20);
    Step(30);
    EXPECT_TRUE(BoardGameState(*board) == before);

    app->DoHelp();  // shown already: nothing new
    EXPECT_EQ(app->helpWidget, help);

    app->sounds.clear();
    ClickWidget(help->returnButton);
    EXPECT_EQ(app->helpWidget, nullptr);
    EXPECT_EQ(app->sounds, std::vector<int>{SOUND_CLICK});
    Step(2);  // the page is deleted at the end of the pass
    EXPECT_EQ(app->board, board);
    EXPECT_TRUE(app->widgetManager->HasWidget(board));
    EXPECT_TRUE(BoardGameState(*board) == before);
}

// Keys held while the page is up do not sail the hidden ship.
TEST_F(HelpScreen, KeysDoNotReachTheBoardBeneath) {
    StartGame(100);
    Board* board = app->board;
    app->DoHelp();
    Step();
    const BoardGameState before(*board);
    for (int key : {39, 40, 32}) {  // right, down, fire
        app->KeyDown(key);
        Step(20);
        app->KeyUp(key);
        Step(200);
        EXPECT_TRUE(BoardGameState(*board) == before) << "key " << key;
    }
    app->KillHelp();
    Step();
    app->KeyDown(39);
    Step(4);
    app->KeyUp(39);
    EXPECT_NE(board->phase, PHASE_PLAYER) << "with the page gone the keys work again";
}

TEST_F(HelpScreen, PlayTheTutorialStartsIt) {
    StartGame(100);
    app->DoHelp();
    Step();
    ClickWidget(app->helpWidget->playButton);
    Step(2);
    EXPECT_EQ(app->helpWidget, nullptr);
    ASSERT_NE(app->board, nullptr);
    EXPECT_TRUE(app->tutorialMode);
    EXPECT_EQ(app->board->tutorialStep, 0);
    EXPECT_EQ(app->board->level, 1);
}

TEST_F(HelpScreen, ButtonsCarryTheirOwnLooks) {
    StartGame(100);
    app->DoHelp();
    Step();
    HelpWidget* help = app->helpWidget;
    for (ButtonWidget* button : {help->playButton, help->pageButton, help->returnButton}) {
        EXPECT_TRUE(app->widgetManager->HasWidget(button));
        EXPECT_NE(button->font, nullptr);
        ASSERT_NE(button->buttonImage, nullptr);
        EXPECT_NE(button->buttonImage, app->images[IMAGE_DBUTTONBLACK]) << "a copy";
        EXPECT_EQ(button->GetColor(0), Color(255, 228, 55));
        EXPECT_TRUE(button->doFinger);
    }
    EXPECT_EQ(help->playButton->label, "Play the Tutorial");
    EXPECT_EQ(help->returnButton->label, "Return to Game");
    EXPECT_EQ(help->pageButton->label, "Keys");
    ButtonWidget* play = help->playButton;
    app->KillHelp();
    EXPECT_FALSE(app->widgetManager->HasWidget(play)) << "gone with the page";
    Step();  // deletes the page, its buttons and their fonts and faces
}

// The middle button turns to the keys page and back; the keys page lists every row of the
// key guide.
TEST_F(HelpScreen, TheKeysPageAndBack) {
    StartGame(100);
    app->DoHelp();
    Step();
    HelpWidget* help = app->helpWidget;
    ClickWidget(help->pageButton);
    Step();
    EXPECT_TRUE(help->showingKeys);
    EXPECT_EQ(help->pageButton->label, "How to Play");
    Screenshot("help_keys");
    ClickWidget(help->pageButton);
    Step();
    EXPECT_FALSE(help->showingKeys);
    EXPECT_EQ(help->pageButton->label, "Keys");
    EXPECT_EQ(app->helpWidget, help) << "the page button leaves the screen open";
}

// The three buttons sit side by side along the foot of the page, evenly spaced (to the
// pixel or two a width leaves over), Play, the page turn and Return from left to right, and
// go with the page wherever it is placed.
TEST_F(HelpScreen, ButtonsSitEvenlyAlongTheFootOfThePage) {
    StartGame(100);
    app->DoHelp();
    Step();
    HelpWidget* help = app->helpWidget;
    for (const TRect<int>& page :
         {TRect<int>(173, 0, 467, 480), TRect<int>(0, 0, 640, 480), TRect<int>(40, 0, 500, 400)}) {
        help->Resize(page);
        const TRect<int> play = help->playButton->GetRect();
        const TRect<int> turn = help->pageButton->GetRect();
        const TRect<int> back = help->returnButton->GetRect();
        for (const TRect<int>& button : {play, turn, back}) {
            EXPECT_EQ(button.Intersection(page), button) << "inside the page at " << page.x;
            EXPECT_GT(button.y, page.y + page.height - 80) << "at its foot";
            EXPECT_EQ(button.y, play.y);
            EXPECT_EQ(button.width, play.width);
            EXPECT_EQ(button.height, play.height);
        }
        const int gaps[] = {play.x - page.x, turn.x - (play.x + play.width),
                            back.x - (turn.x + turn.width),
                            page.x + page.width - (back.x + back.width)};
        EXPECT_EQ(gaps[0], gaps[3]) << "as far from either edge";
        for (int gap : gaps) {
            EXPECT_GT(gap, 0) << "apart, at " << page.x;
            EXPECT_LE(std::abs(gap - gaps[0]), 3) << "evenly, at " << page.x;
        }
    }
}

// While the page covers the board, the talking pirate's fades still come to rest: fading in
// it is held once fully shown, fading out it is gone once faded; a hidden one is left alone.
TEST_F(HelpScreen, ThePiratesFadesComeToRest) {
    StartGame(100);
    app->DoHelp();
    Step();
    Pirate* pirate = app->pirate;
    ASSERT_NE(pirate, nullptr);
    app->pirateShown = true;
    pirate->fade = 0.0;
    pirate->talkState = 1;
    Step(150);
    EXPECT_EQ(pirate->fade, 1.0);
    EXPECT_EQ(pirate->talkState, 0) << "held";
    EXPECT_TRUE(app->pirateShown);

    pirate->talkState = -1;
    Step(150);
    EXPECT_EQ(pirate->fade, 0.0);
    EXPECT_EQ(pirate->talkState, 0);
    EXPECT_FALSE(app->pirateShown) << "gone";

    pirate->talkState = -1;
    Step(10);
    EXPECT_EQ(pirate->talkState, -1) << "not shown: left alone";
    EXPECT_FALSE(app->pirateShown);
}

// The page as the player sees it, compared with its stored picture. After an intended
// change: SALTREACH_REWRITE_REFERENCES=1, then look at the picture before keeping it.
TEST_F(HelpScreen, Picture) {
    StartGame(100);
    app->DoHelp();
    Step(3);
    app->helpWidget->updateCnt = 0;
    const std::string folder = std::string(SALTREACH_TEST_DIR) + "board/reference";
    const char* rewrite = std::getenv("SALTREACH_REWRITE_REFERENCES");
    if (rewrite && std::string(rewrite) == "1") {
        const char* shots = std::getenv("SALTREACH_SCREENSHOTS");
        const std::string saved = shots ? shots : "";
        setenv("SALTREACH_SCREENSHOTS", folder.c_str(), 1);
        Screenshot("help_page");
        if (shots)
            setenv("SALTREACH_SCREENSHOTS", saved.c_str(), 1);
        else
            unsetenv("SALTREACH_SCREENSHOTS");
        return;
    }
    std::unique_ptr<MemoryImage> screen = Screenshot("help_page");
    const std::string reference = folder + "/help_page.png";
    std::unique_ptr<ImageLib::Image> expected(ImageLib::GetPNGImage(reference));
    ASSERT_NE(expected, nullptr) << reference;
    ASSERT_EQ(expected->GetWidth(), 640);
    ASSERT_EQ(expected->GetHeight(), 480);
    int differing = 0;
    const uint32_t* want = expected->GetBits();
    for (int y = 0; y < 480; ++y)
        for (int x = 173; x < 640; ++x)  // the page only: the sidebar beneath is not its concern
            differing += ((want[y * 640 + x] ^ PixelAt(*screen, x, y)) & 0xFFFFFF) != 0;
    EXPECT_EQ(differing, 0);
}

}  // namespace
}  // namespace Vela
