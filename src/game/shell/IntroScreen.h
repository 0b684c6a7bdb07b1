// IntroScreen: the screen before every game, right of the sidebar: the welcome (or
// "NEW GAME"), the three skill wheels and the play and tutorial buttons. The talking
// pirate answers the choice before the game starts.
#pragma once

#include "framework/widgets/ButtonListener.h"
#include "framework/widgets/Widget.h"
#include "graphics/Color.h"

namespace Vela {

class ButtonWidget;
class DialogButton;
class HyperlinkWidget;
class Image;
class SRApp;

class IntroScreen : public Widget, public ButtonListener {
public:
    enum ButtonId {
        PLAY_BUTTON = 0,
        TUTORIAL_BUTTON = 1,
        CONTINUE_BUTTON = 2,
        DAILY_BUTTON = 3,
        SKILL_BUTTON_1 = 11
    };
    // Where today's sea button lies in the screen, under the tutorial button.
    static constexpr TRect<int> kDailyPlace{46, 432, 182, 36};
    // Updates during which play and tutorial stay disabled (0.6 s).
    static constexpr int kQuietUpdates = 60;

    explicit IntroScreen(SRApp* app);
    ~IntroScreen() override;

    void Draw(Graphics* g) override;
    void Update() override;
    int UpdatesUntilPictureDue() const override;
    void Resize(int x, int y, int width, int height) override;
    using Widget::Resize;
    void AddedToManager(WidgetManager* manager) override;
    void RemovedFromManager(WidgetManager* manager) override;
    void SetSkillLevel(int level);
    void ButtonPress(int id) override;
    void ButtonDepress(int id) override;
    // Ends the pirate's answer to play or tutorial so that the game starts at the next
    // update; false (and nothing done) when no answer is being given.
    bool SkipAnswer();

    SRApp* app = nullptr;
    int selectedSkill = 1;
    // Play or tutorial was pressed; the game starts once the pirate has answered.
    bool chosen = false;
    ButtonWidget* playButton = nullptr;      // owned
    ButtonWidget* tutorialButton = nullptr;  // owned
    // Today's sea: a game on the date's sea at the selected skill.
    DialogButton* dailyButton = nullptr;  // owned
    ButtonWidget* skillButtons[3] = {};   // owned
    // "CONTINUE", when a saved game waits; owned.
    HyperlinkWidget* continueLink = nullptr;

private:
    ButtonWidget* MakeButton(int id, Image* strip, const TRect<int>& downRect,
                             const Color& hoverTint);
    Image* Own(Image* image);
    void AnswerChoice();
    // The buttons that start a game, disabled together while the pirate talks.
    void SetStartButtonsDisabled(bool disabled);
    void MakeContinueLink();
    // The saved game's level and score under CONTINUE, or the notice that a save could not
    // be read.
    void DrawSavedGameLines(Graphics* g);

    // The pressed and the hover look of each of the five buttons.
    Image* ownedImages[10] = {};
    int ownedImageCount = 0;
    Image* wheelHoverImages[3] = {};
};

}  // namespace Vela
