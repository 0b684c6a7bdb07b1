// SRApp: the game application. Holds the game's settings and resources and the
// game-flow operations that the board, screens and dialogs call back into.
#pragma once

#include <map>
#include <string>

#include "framework/app/VelaApp.h"
#include "game/board/Anim.h"

namespace Vela {

class Board;
class ImageFont;
class Pirate;

enum DialogId {
    DIALOG_NEW_GAME = 0,
    DIALOG_QUIT = 2,
    DIALOG_OPTIONS = 4,
    DIALOG_NEXT_LEVEL = 5,
    DIALOG_RECORD_SCORE = 10,
    DIALOG_HIGH_SCORES = 12,
    DIALOG_NO_WINDOWED_MODE = 13,
    DIALOG_BONUS_LEVEL = 14,
    DIALOG_WARNING = 15,
};

enum ControlButtonId { BUTTON_NEW_GAME = 10, BUTTON_OPTIONS = 12, BUTTON_QUIT = 14 };

enum WarningType { WARN_BLUE_PIRATE = 0, WARN_GHOST_SHIP = 1, WARN_SEA_MONSTER = 2, WARN_WHIRLPOOLS = 3 };

// Positions in the sound table.
enum SoundId {
    SOUND_CLICK = 0,
    SOUND_MOVEEVIL = 1,
    SOUND_MOVEGOOD = 2,
    SOUND_BOOM = 3,
    SOUND_EXPLODE = 4,
    SOUND_EXPLODE2 = 5,
    SOUND_BONUSDIG = 6,
    SOUND_BONUSGRAVES = 7,
    SOUND_WHIRLOUT = 8,
    SOUND_WHIRLIN = 9,
    SOUND_SINK = 10,
    SOUND_REAPPEAR = 11,
    SOUND_BONUSSHIP = 12,
    SOUND_MONSTER = 13,
    SOUND_TALKDAVYJONESLOCKER = 14,
    SOUND_TALKWELCOMETOSALTREACH = 15,
    SOUND_TALKARRMATEY = 16,
    SOUND_TALKWALKTHEPLANK = 17,
    SOUND_TALKLANDLUBBER = 18,
    SOUND_TALKHOISTSAIL = 19,
    SOUND_TALKALLHANDS = 20,
    SOUND_TALKAYEAYE = 21,
    SOUND_BONUSLOSE = 22,
};

// The game's own cursor number beside the framework's 0..3.
constexpr int CURSOR_SHOVEL = 4;

class SRApp : public VelaApp {
public:
    SRApp();
    ~SRApp() override;

    // --- Game flow called by the board (the screens and dialogs live in the shell) ---
    // Switches the music to a module position, fading or at once.
    virtual void DoMusic(int position, bool fade);
    // A level is won: grants the level bonus and shows the level-complete dialog.
    virtual void DoNextLevel();
    // The game-over pause has ended: takes the board off the screen.
    virtual void DoGameOver();
    // A bonus level starts: shows its instructions unless switched off.
    virtual void DoBonusLevel();
    // A level with a new danger starts: shows that warning unless switched off.
    virtual void DoWarning(int type);
    // Replaces the current board by a new game.
    virtual void NewGame();

    // --- Animations ---
    // Reads "data/anims.txt" into the animation table; false (after a popup and with
    // loadingFailed set) when the file or one of its images cannot be read.
    bool LoadAnims();
    Anim* FindAnim(const std::string& name);
    // Loads "images/" + name for an animation that names an image not loaded yet;
    // null when it cannot be loaded. The loaded image joins imagesByName.
    virtual Image* LoadAnimImage(const std::string& name);

    Board* board = nullptr;
    Pirate* pirate = nullptr;
    bool pirateShown = false;
    int skillLevel = 1;
    bool tutorialMode = true;
    bool firstIntro = true;
    int musicSlot = 0;
    bool bonusNag = true;
    bool warnBlueNag = true;
    bool warnGhostNag = true;
    bool warnSerpNag = true;
    bool warnWhirlNag = true;
    ImageFont* font2 = nullptr;
    std::map<std::string, Image*> imagesByName;
    std::map<std::string, Anim> anims;
};

} // namespace Vela
