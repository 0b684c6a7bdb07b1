// The intro screen: skill selection, the quiet first 0.6 s, the pirate's welcome and
// answer, and the hand-over to a new game once the pirate has finished talking.
#include "game/shell/IntroScreen.h"

#include <algorithm>
#include <cstdlib>

#include "audio/MusicInterface.h"
#include "fonts/ImageFont.h"
#include "framework/widgets/ButtonWidget.h"
#include "framework/widgets/DialogButton.h"
#include "framework/widgets/HyperlinkWidget.h"
#include "framework/widgets/WidgetManager.h"
#include "game/board/Chance.h"
#include "game/board/Pirate.h"
#include "game/shell/SRApp.h"
#include "graphics/DDImage.h"
#include "graphics/Graphics.h"
#include "graphics/ImageTransforms.h"
#include "graphics/MemoryImage.h"

namespace Vela {

namespace {

// Places in the screen, in the order play, tutorial, skill 1, 2, 3.
constexpr TRect<int> kButtonPlaces[5] = {
    {238, 371, 182, 55},  {46, 371, 182, 55},   {55, 249, 118, 115},
    {173, 249, 119, 115}, {292, 249, 118, 115},
};
const TRect<int> kSkillDownRects[3] = {{0, 0, 118, 115}, {118, 0, 119, 115}, {237, 0, 118, 115}};

// The pirate's answer to play or tutorial: talk sequence and line, by one random draw.
constexpr int kAnswerTalks[3] = {5, 6, 7};
constexpr int kAnswerSounds[3] = {SOUND_TALKHOISTSAIL, SOUND_TALKALLHANDS, SOUND_TALKAYEAYE};

constexpr int kScreenCentre = 298;
// CONTINUE is the third way into a game: under play, beside today's sea (which lies under
// the tutorial), with its level and score below it. The notice of a save set aside takes
// the same place, in two lines.
constexpr int kPlayCentre = kButtonPlaces[0].x + kButtonPlaces[0].width / 2;
constexpr int kContinueTop = 429;
constexpr int kContinueHeight = 24;
constexpr int kSavedGameLineBaseline = 474;
constexpr int kSetAsideBaselines[2] = {450, 466};
// Text beside today's sea keeps clear of it by this much.
constexpr int kBesideDailyLeft = IntroScreen::kDailyPlace.x + IntroScreen::kDailyPlace.width + 8;

// Hover looks: the play and tutorial buttons lit brighter than pressed; an unselected skill
// wheel shows a faint glow of its selected look.
const Color kButtonHoverTint(340, 315, 285, 255);
const Color kWheelHoverTint(255, 255, 255, 110);
// The lettering of the play and tutorial buttons, on the red plates of the dialogs' buttons.
const Color kPlateLabelColor(255, 236, 190);

void DrawCentred(Graphics* g, const std::string& text, int baseline) {
    g->DrawString(text, kScreenCentre - g->StringWidth(text) / 2, baseline);
}

// Centred under play, moved right as far as it must be to stay clear of today's sea.
void DrawUnderPlay(Graphics* g, const std::string& text, int baseline) {
    g->DrawString(text, std::max(kPlayCentre - g->StringWidth(text) / 2, kBesideDailyLeft),
                  baseline);
}

}  // namespace

IntroScreen::IntroScreen(SRApp* app) : app(app) {
    Image* buttons = app->images[IMAGE_INTROBUTTONS];
    playButton = MakeButton(PLAY_BUTTON, buttons, TRect<int>(0, 55, 182, 55), kButtonHoverTint);
    tutorialButton =
        MakeButton(TUTORIAL_BUTTON, buttons, TRect<int>(0, 0, 182, 55), kButtonHoverTint);
    for (int i = 0; i < 3; ++i) {
        skillButtons[i] = MakeButton(SKILL_BUTTON_1 + i, app->images[IMAGE_INTROWHEELS],
                                     kSkillDownRects[i], kWheelHoverTint);
        wheelHoverImages[i] = skillButtons[i]->overImage;
    }
    dailyButton = new DialogButton(app->images[IMAGE_OPTIONSBUTTON], DAILY_BUTTON, this);
    dailyButton->label = "Today's sea";
    dailyButton->doFinger = true;
    if (app->font1)
        dailyButton->SetFont(app->font1);
    dailyButton->SetColor(DialogButton::COLOR_LABEL, kPlateLabelColor);
    SetSkillLevel(app->skillLevel);
    chosen = false;
    if (app->savedGame)
        MakeContinueLink();
}

void IntroScreen::MakeContinueLink() {
    continueLink = new HyperlinkWidget(CONTINUE_BUTTON, this);
    continueLink->label = "CONTINUE";
    continueLink->SetFont(app->font1);
    continueLink->color = Color(255, 255, 0);
    continueLink->doFinger = true;
}

IntroScreen::~IntroScreen() {
    delete playButton;
    delete tutorialButton;
    delete dailyButton;
    for (ButtonWidget* button : skillButtons) delete button;
    delete continueLink;
    for (int i = 0; i < ownedImageCount; ++i) delete ownedImages[i];
}

// The pressed look is cut from the strip; the hover look is the pressed look tinted.
ButtonWidget* IntroScreen::MakeButton(int id, Image* strip, const TRect<int>& downRect,
                                      const Color& hoverTint) {
    auto* button = new ButtonWidget(id, this);
    button->doFinger = true;
    button->mouseInsets = Insets(-1, -1, -1, -1);
    button->downImage = Own(CopyImage(app, strip, downRect));
    button->overImage = Own(CreateColorizedImage(app, button->downImage, hoverTint));
    return button;
}

Image* IntroScreen::Own(Image* image) {
    ownedImages[ownedImageCount++] = image;
    return image;
}

void IntroScreen::Resize(int newX, int newY, int newWidth, int newHeight) {
    Widget::Resize(newX, newY, newWidth, newHeight);
    ButtonWidget* buttons[5] = {playButton, tutorialButton, skillButtons[0], skillButtons[1],
                                skillButtons[2]};
    for (int i = 0; i < 5; ++i) {
        const TRect<int>& place = kButtonPlaces[i];
        buttons[i]->Resize(newX + place.x, place.y, place.width, place.height);
    }
    dailyButton->Resize(newX + kDailyPlace.x, kDailyPlace.y, kDailyPlace.width, kDailyPlace.height);
    if (continueLink) {
        int linkWidth = app->font1 ? app->font1->StringWidth(continueLink->label) : 100;
        continueLink->Resize(newX + kPlayCentre - linkWidth / 2, kContinueTop, linkWidth,
                             kContinueHeight);
    }
}

void IntroScreen::AddedToManager(WidgetManager* manager) {
    Widget::AddedToManager(manager);
    manager->AddWidget(playButton);
    manager->AddWidget(tutorialButton);
    manager->AddWidget(dailyButton);
    for (ButtonWidget* button : skillButtons) manager->AddWidget(button);
    if (continueLink)
        manager->AddWidget(continueLink);
}

void IntroScreen::RemovedFromManager(WidgetManager* manager) {
    Widget::RemovedFromManager(manager);
    manager->RemoveWidget(playButton);
    manager->RemoveWidget(tutorialButton);
    manager->RemoveWidget(dailyButton);
    for (ButtonWidget* button : skillButtons) manager->RemoveWidget(button);
    if (continueLink)
        manager->RemoveWidget(continueLink);
}

// The selected wheel shows its pressed picture, also under the mouse; the others let the
// background through and glow faintly under the mouse.
void IntroScreen::SetSkillLevel(int level) {
    selectedSkill = level;
    for (int i = 0; i < 3; ++i) {
        ButtonWidget* button = skillButtons[i];
        const bool selected = i + 1 == level;
        button->buttonImage = selected ? button->downImage : nullptr;
        button->overImage = selected ? button->downImage : wheelHoverImages[i];
        button->MarkDirty();
    }
}

void IntroScreen::Draw(Graphics* g) {
    g->DrawImage(app->images[IMAGE_INTROSCREEN], 0, 0);
    g->SetFont(app->titleFont);
    g->SetColor(Color(255, 255, 255));
    if (app->firstIntro) {
        DrawCentred(g, "WELCOME TO", 39);
        DrawCentred(g, "SALTREACH", 67);
    } else {
        DrawCentred(g, "NEW GAME", 50);
    }
    g->SetFont(app->font2);
    g->SetColor(Color(255, 255, 0));
    DrawCentred(g, "First time players should try", 97);
    DrawCentred(g, "the TUTORIAL before playing.", 117);
    DrawSavedGameLines(g);
}

void IntroScreen::DrawSavedGameLines(Graphics* g) {
    g->SetFont(app->tutFont);
    if (app->savedGame) {
        g->SetColor(Color(255, 255, 255));
        DrawUnderPlay(g,
                      "Level " + std::to_string(app->savedGame->sea.level) + "    Score " +
                          std::to_string(app->savedGame->sea.score),
                      kSavedGameLineBaseline);
    } else if (app->savedGameSetAside) {
        // "The saved game could not be read and was set aside", in two lines.
        g->SetColor(Color(255, 150, 110));
        DrawUnderPlay(g, "The saved game could not be read", kSetAsideBaselines[0]);
        DrawUnderPlay(g, "and was set aside", kSetAsideBaselines[1]);
    }
}

void IntroScreen::Update() {
    ++updateCnt;
    Pirate* pirate = app->pirate;
    if (app->firstIntro && updateCnt == kQuietUpdates) {
        app->PlaySample(SOUND_TALKWELCOMETOSALTREACH);
        if (pirate)
            pirate->Play(0);
    }
    bool pirateTalking = pirate && pirate->talking;
    if (updateCnt < kQuietUpdates || pirateTalking) {
        SetStartButtonsDisabled(true);
    } else if (chosen) {
        // NewGame removes and deletes this screen.
        app->NewGame();
    } else {
        SetStartButtonsDisabled(false);
    }
}

// The welcome starts after the quiet updates; the start buttons follow the pirate's
// talking at the next update.
int IntroScreen::UpdatesUntilPictureDue() const {
    if (updateCnt < kQuietUpdates)
        return kQuietUpdates - updateCnt;
    const Pirate* pirate = app->pirate;
    const bool talking = pirate && pirate->talking;
    if (chosen || playButton->disabled != talking)
        return 1;
    return kNoPictureDue;
}

void IntroScreen::SetStartButtonsDisabled(bool disabled) {
    playButton->disabled = disabled;
    tutorialButton->disabled = disabled;
    dailyButton->disabled = disabled;
}

void IntroScreen::ButtonPress(int id) {
    (void)id;
    app->PlaySample(SOUND_CLICK);
}

void IntroScreen::ButtonDepress(int id) {
    if (id == CONTINUE_BUTTON) {
        // ContinueSavedGame removes and deletes this screen.
        app->ContinueSavedGame();
        return;
    }
    if ((id == PLAY_BUTTON || id == TUTORIAL_BUTTON || id == DAILY_BUTTON) && app->savedGame) {
        app->ConfirmAbandonSavedGame([this, id] { ButtonDepress(id); });
        return;
    }
    if (id == PLAY_BUTTON || id == TUTORIAL_BUTTON || id == DAILY_BUTTON) {
        AnswerChoice();
        if (id == TUTORIAL_BUTTON) {
            app->tutorialMode = true;
        } else {
            app->tutorialMode = false;
            app->ChangeSkillLevel(selectedSkill);
        }
        app->dailySea = id == DAILY_BUTTON;
        chosen = true;
        if (app->musicInterface) {
            app->musicInterface->FadeOut(0, true, 0.004);
            app->musicInterface->FadeOut(1, true, 0.004);
        }
    } else if (id >= SKILL_BUTTON_1 && id < SKILL_BUTTON_1 + 3) {
        SetSkillLevel(id - 10);
    }
}

bool IntroScreen::SkipAnswer() {
    Pirate* pirate = app->pirate;
    if (!chosen || !pirate || !pirate->talking)
        return false;
    pirate->Stop();
    return true;
}

void IntroScreen::AnswerChoice() {
    int r = static_cast<int>(CosmeticRandom() % 3);
    if (app->pirate)
        app->pirate->Play(kAnswerTalks[r]);
    app->PlaySample(kAnswerSounds[r]);
}

}  // namespace Vela
