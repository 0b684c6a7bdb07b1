// SRApp: the game application. Holds the game's resources (images, sounds, fonts
// by id), its settings and screens, and the game-flow operations that the board,
// screens and dialogs call back into.
#pragma once

#include <list>
#include <map>
#include <string>

#include "framework/app/VelaApp.h"
#include "game/board/Anim.h"
#include "game/board/BoardHost.h"
#include "game/board/BoardResources.h"
#include "game/board/GameIds.h"
#include "graphics/Rect.h"
#include "net/WebAddress.h"

namespace Vela {

class Board;
class ButtonWidget;
class HelpWidget;
class HighScoreWidget;
class ImageFont;
class IntroScreen;
class Pirate;
class Sidebar;
class TitleScreen;

// The loaded resources are the application's BoardResources part, which the board reads
// through BoardHost::Resources.
class SRApp : public VelaApp, public BoardHost, public BoardResources {
public:
    // The product name written into game records: this platform's build of the game.
    static constexpr const char* kProductName = "LinuxSaltreach";
    static constexpr const char* const (&mImageNames)[IMAGE_COUNT] = IMAGE_NAMES;
    static const char* const mSoundNames[SOUND_COUNT];

    SRApp();
    ~SRApp() override;

    // --- VelaApp overrides ---
    void ButtonPress(int id) override;
    void ButtonDepress(int id) override;
    void UpdateFrames() override;
    void EnforceCursor() override;
    void LoadingThreadProc() override;
    void WriteToRegistry() override;
    void ReadFromRegistry() override;
    void Init() override;
    void SetMusicVolume(double volume) override;
    // A click or key while the pirate answers the intro's choice only cuts the answer short.
    bool LeftButtondown(int x, int y) override;
    bool KeyDown(int keyCode) override;
    Dialog* NewDialog(int id, bool isModal, const std::string& header, const std::string& lines,
                      const std::string& footer, int buttonMode) override;

    // --- BoardHost: framework services under the board's names ---
    void PlaySample(int id) override;
    void PlaySample(int id, int pan) override;
    int GetDialogCount() override;
    void SafeDeleteWidget(Widget* widget) override;
    void SetCursor(int cursorNum) override;
    std::string GetProductName() const override;
    std::string GetProductVersion() const override;
    using VelaApp::GetProductVersion;
    Board* CurrentBoard() const override { return board; }
    bool HelpShown() const override { return helpWidget != nullptr; }
    const BoardResources& Resources() const override { return *this; }
    int SkillLevel() const override { return skillLevel; }
    bool TutorialMode() const override { return tutorialMode; }
    bool SafeMoves() const override { return safeMoves; }
    int AnimationSpeed() const override { return animationSpeed; }
    void SetTutorialDone() override;
    void SetFirstIntroDone() override { firstIntro = false; }
    Pirate* GetPirate() const override { return pirate; }
    bool PirateShown() const override { return pirateShown; }
    void SetPirateShown(bool shown) override { pirateShown = shown; }

    // --- Start-up ---
    // Loads one image of the table; false (after the popup, with loadingFailed set)
    // when it cannot be read.
    bool DoLoadImage(int id);
    void LoadingCompleted();
    ButtonWidget* CreateControlButton(int id, const Rect& rect, Image* overImage, Image* downImage);
    ButtonWidget* CreateControlButton(int id, const Rect& rect, Image* strip, const Rect& downRect);
    ButtonWidget* CreateControlButton(int id, const Rect& rect, Image* strip, const Rect& downRect,
                                      const Rect& overRect);

    // --- Animations ---
    // Reads "data/anims.txt" into the animation table; false (after a popup and with
    // loadingFailed set) when the file or one of its images cannot be read.
    bool LoadAnims();
    // Loads "images/" + name for an animation that names an image not loaded yet;
    // null when it cannot be loaded. The loaded image joins imagesByName.
    virtual Image* LoadAnimImage(const std::string& name);

    // --- Game flow ---
    virtual void DoIntro();
    void NewGame() override;
    void DoGameOver() override;
    // Ends the board's level now, as the board does when it is won (Board::EndLevel).
    void DoNextLevel();
    // The level-complete music and notice; the notice's button starts the next level.
    void LevelWon() override;
    void DoBonusLevel() override;
    void DoWarning(int type) override;
    virtual void DoHelp();
    virtual void KillHelp();
    virtual void DoOptions();
    virtual void DoRecordScoreDialog(const std::string& name);
    virtual void DoHighScoreDialog();
    virtual void DoColorDepthExplination();
    virtual void DoInternetScore();
    virtual void ConfirmNewGame();
    void ConfirmQuit() override;
    virtual void ChangeSkillLevel(int level);
    // Switches the music to a module position, fading or at once.
    void DoMusic(int position, bool fade) override;

    // --- Screens (at most one of each) ---
    TitleScreen* titleScreen = nullptr;
    IntroScreen* introScreen = nullptr;
    HighScoreWidget* highScoreWidget = nullptr;
    Board* board = nullptr;
    HelpWidget* helpWidget = nullptr;

    std::list<ButtonWidget*> controlButtons;
    std::list<Image*> ownedImages;
    int musicSlot = 0;
    std::string lastScoreName;
    std::string lastInternetScoreName;
    bool bonusNag = true;
    bool warnBlueNag = true;
    bool warnGhostNag = true;
    bool warnSerpNag = true;
    bool warnWhirlNag = true;
    // The module position the music was last started at (title, DoMusic).
    int musicPosition = -1;
    // The project's web address, empty for none: the options dialog's link and the address the
    // support text names. The build's, unless a test gives another.
    std::string webAddress = ProjectWebAddress();

    // --- Pieces of the screen beside the board, and the settings the board reads ---
    Pirate* pirate = nullptr;
    Sidebar* sidebar = nullptr;
    bool pirateShown = false;
    int skillLevel = 1;
    bool tutorialMode = true;
    bool firstIntro = true;  // no game started yet: the intro greets the player
    bool safeMoves = false;
    int animationSpeed = ANIMATION_NORMAL;

    // The "do not show again" flag of a warning type; null for an unknown type.
    bool* WarningFlag(int type);

private:
    bool LoadFonts();
    // A resource that cannot be used: the popup naming it and the loading-failed flag.
    void FailLoading(const std::string& message);
    void MakeArrows();
    void ApplyOptions();
    void RecordEnteredName();
    // Takes a screen off the widget manager, deletes it at the end of the pass and
    // clears the member.
    template <typename WidgetType>
    void RemoveScreen(WidgetType*& screen);
};

}  // namespace Vela
