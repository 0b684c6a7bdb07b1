// Today's sea through the intro screen: the button starts a game at the selected skill on
// the sea of the date.
#include "app/AppTestSupport.h"

#include "framework/widgets/DialogButton.h"
#include "game/board/Board.h"
#include "game/board/DailySea.h"
#include "game/shell/IntroScreen.h"

namespace Vela {
namespace {

using DailySea = AppTest;

TEST_F(DailySea, TheIntroOffersTodaysSeaBesideTheOtherButtons) {
    StartApp();
    FinishLoading();
    ClickPlayLink();
    WaitForIntroReady();
    IntroScreen* intro = app->introScreen;
    EXPECT_EQ(intro->dailyButton->label, "Today's sea");
    EXPECT_FALSE(intro->dailyButton->disabled);
    Screenshot("intro-todays-sea");

    ClickWidget(intro->skillButtons[2]);
    ClickWidget(intro->dailyButton);
    ASSERT_TRUE(StepUntil([&] { return app->board != nullptr; }));
    EXPECT_EQ(app->skillLevel, 3) << "today's sea is played at the selected skill";
    EXPECT_FALSE(app->tutorialMode);
}

}  // namespace
}  // namespace Vela
