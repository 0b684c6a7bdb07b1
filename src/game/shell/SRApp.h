// SRApp: the game application. Holds the game's resources (images, sounds, fonts
// by id), its settings and screens, and the game-flow operations that the board,
// screens and dialogs call back into.
#pragma once

#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string>

#include "framework/app/VelaApp.h"
#include "game/board/Anim.h"
#include "game/board/BoardHost.h"
#include "game/board/BoardResources.h"
#include "game/board/GameIds.h"
#include "game/board/SavedGame.h"
#include "graphics/Rect.h"
#include "net/WebAddress.h"

namespace Vela {

class Board;
class ButtonWidget;
class SavedGameFile;
class HelpWidget;
class HighScoreWidget;
class ImageFont;
class IntroScreen;
class Pirate;
class ReplayDirector;
class Sidebar;
struct GameJournal;
class TitleScreen;

// The loaded resources are the application's BoardResources part, which the board reads
// through BoardHost::Resources.
class SRApp : public VelaApp, public BoardHost, public BoardResources {
public:
    // The product name written into game records: this platform's build of the game.
    static constexpr const char* kProductName = GAME_PRODUCT_NAME;
    static constexpr const char* const (&mImageNames)[IMAGE_COUNT] = IMAGE_NAMES;
    static const char* const mSoundNames[SOUND_COUNT];

    SRApp();
    ~SRApp() override;

    // --- VelaApp overrides ---
    void ButtonPress(int id) override;
    void ButtonDepress(int id) override;
    void UpdateFrames() override;
    int UpdatesUntilPictureDue() const override;
    void EnforceCursor() override;
    void LoadingThreadProc() override;
    // Quitting during a game saves it first (SaveGameOnQuit), then its journal.
    void Shutdown() override;
    void WriteToRegistry() override;
    void ReadFromRegistry() override;
    void Init() override;
    void SetMusicVolume(double volume) override;
    // A click or key while the pirate answers the intro's choice only cuts the answer short.
    bool LeftButtondown(int x, int y) override;
    // A key bound to an action acts (help, and sailing and firing through the board);
    // while the Controls page waits for a key, that key is its.
    bool KeyDown(int keyCode) override;
    // The pad plays the board where it can and drives the menus elsewhere.
    bool PadInput(const InputEvent& event) override;
    bool PadDrivesMenus() override;
    // Losing the focus pauses the game on the board, as well as the music.
    void DeactivateEvent() override;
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
    // The replay's skill while one plays, else the player's.
    int SkillLevel() const override;
    const KeyBindings& Bindings() const override { return keyBindings; }
    bool TutorialMode() const override { return tutorialMode; }
    bool SafeMoves() const override { return safeMoves; }
    int AnimationSpeed() const override { return animationSpeed; }
    void SetTutorialDone() override;
    void SetFirstIntroDone() override { firstIntro = false; }
    Pirate* GetPirate() const override { return pirate; }
    bool PirateShown() const override { return pirateShown; }
    void SetPirateShown(bool shown) override { pirateShown = shown; }
    // A replay's seed and start; else a seed set by SetNextGameSeed, once; else a fresh
    // one, today's sea taking the date's seed.
    GameStart NewGameStart() override;
    std::string SidebarNotice() const override;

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
    virtual void DoControls();
    // Shows the help pages, or closes them when they show.
    void ToggleHelp();
    virtual void DoRecordScoreDialog(const std::string& name);
    virtual void DoHighScoreDialog();
    virtual void DoColorDepthExplination();
    virtual void ConfirmNewGame();
    void ConfirmQuit() override;
    virtual void ChangeSkillLevel(int level);
    // Switches the music to a module position, fading or at once.
    void DoMusic(int position, bool fade) override;

    // --- Recorded games ---
    // Makes the next new game (once) start from this seed and daily-sea mark.
    void SetNextGameSeed(uint64_t seed, bool dailySea);
    // Writes the board's journal (once per game, none for the tutorial or a game with
    // no command yet) into the journal folder and removes old journals there.
    virtual void SaveJournal();
    // journalFolder, or the user's journal folder when it is empty.
    std::string JournalFolder() const;
    std::string journalFolder;
    bool nextSeedSet = false;
    GameStart nextGameStart;

    // --- Replays ---
    // Where the player goes when a replay ends: the screen the replay was started from.
    enum class ReplayOrigin { INTRO, HIGH_SCORES };
    // Plays a recorded game on a board of its own; the player comes back to `origin`.
    void StartReplay(const GameJournal& journal, ReplayOrigin origin);
    // The same from a file; one that cannot be replayed gets its message in a dialog.
    void StartReplayFile(const std::string& path, ReplayOrigin origin);
    // The director reached the end of the journal (or a command that does not fit): the
    // result, compared with the recorded one, in a dialog.
    void ReplayFinished();
    // Ends the replay and goes back where the player came from.
    void EndReplay();
    // Saves the finished game's journal into the documents folder and says where.
    virtual void SaveReplay();

    // --- A game kept between runs ---
    // The game on the board, its turn played to its end, written to the saved-game file;
    // a game that ends in that turn removes the file instead.
    void SaveGameOnQuit();
    // Reads the saved-game file for the intro: savedGame, or savedGameSetAside when the
    // file could not be read.
    void LookForSavedGame();
    // Takes up the saved game on a new board; the file goes (a later quit writes it anew).
    void ContinueSavedGame();
    // Asks whether to give up the saved game; a yes removes it and then runs `then`.
    void ConfirmAbandonSavedGame(std::function<void()> then);
    void AbandonSavedGame();
    SavedGameFile SavedFile() const;

    // --- Pause ---
    // The one way the game is paused and resumed (keys, clicks on the board, focus loss):
    // the board stands still under its pause layer and the music fades low, and back.
    // Nothing happens without a game on the screen.
    void SetPaused(bool pause);
    void TogglePause();
    bool IsPaused() const;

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
    // The next game is today's sea (the intro's button); NewGame takes it for its board.
    bool dailySea = false;
    // --replay FILE: played as soon as loading completes, instead of the intro.
    std::string replayOnStart;
    // The replay being watched (its board is `board`), or null.
    std::unique_ptr<ReplayDirector> replay;
    ReplayOrigin replayOrigin = ReplayOrigin::INTRO;
    // The finished game the high-score screen shows, set aside while one of its replays
    // plays on `board`.
    Board* parkedBoard = nullptr;
    KeyBindings keyBindings = KeyBindings::Defaults();
    // The pad's D-pad buttons held (up, down, left, right) and its stick's direction.
    bool dpadHeld[4] = {};
    int stickDx = 0;
    int stickDy = 0;

    // The saved game the intro offers, null when there is none.
    std::unique_ptr<SavedGame> savedGame;
    // The intro's notice that a saved game could not be read (and was set aside).
    bool savedGameSetAside = false;
    // The saved-game file; empty for the one in the user's data folder.
    std::string savedGamePath;
    // True while a quit plays the turn to its end: the board's sounds stay silent.
    bool settlingForSave = false;

    // The music's share of its volume: 1, or low while the game is paused, faded a
    // little every update.
    double musicDuck = 1.0;
    bool safeMoves = false;
    int animationSpeed = ANIMATION_NORMAL;

    // The "do not show again" flag of a warning type; null for an unknown type.
    bool* WarningFlag(int type);

private:
    std::vector<std::string> ImagePaths() const;  // every image of the table, by resource name
    bool LoadImages();
    void TakeImage(int id, DDImage* image);
    bool LoadSounds();
    void PrecacheBoardImages();
    bool LoadFonts();
    // A resource that cannot be used: the popup naming it and the loading-failed flag.
    void FailLoading(const std::string& message);
    void MakeArrows();
    void ApplyOptions();
    void FadeMusicDuck();
    bool MusicDuckMoving() const;
    // A key while the game is paused: P and Pause toggle, any other key resumes. True when
    // the key was the pause's.
    bool PauseKey(int keyCode);
    void RecordEnteredName();
    // Whether the board is what the pad and the action keys play: a game on the screen
    // with no dialog or help page over it (in the tutorial, while it asks for a move).
    bool BoardTakesPad();
    // The D-pad's held buttons, or else the stick, as one direction for the board.
    void FeedPadDirection();
    // Start and the buttons that resume a paused game; true when the button was the pause's.
    bool PadPauseButton(int padButton, bool down);
    // An action key that the application answers itself; false for the board's.
    bool AnswerActionKey(int action);
    // Takes a screen off the widget manager, deletes it at the end of the pass and
    // clears the member.
    template <typename WidgetType>
    void RemoveScreen(WidgetType*& screen) {
        if (!screen)
            return;
        TakeOffScreen(screen);
        screen = nullptr;
    }
    void TakeOffScreen(Widget* screen);
    // Ends a replay without going anywhere: its board, director and result dialog go,
    // and a finished game set aside comes back as `board`.
    void DropReplay();
    // A dialog is open that is not part of the replay being watched.
    bool PlayersDialogOpen();
    // The screen where a game is shown, right of the sidebar.
    void ShowBoard(Board* newBoard);
    // Clears the screens and dialogs a new game replaces.
    void ClearScreensForGame();

    std::function<void()> afterAbandon;
};

}  // namespace Vela
