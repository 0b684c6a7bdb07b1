// BoardHost: what the board and its neighbours (pirate, sidebar, board drawing)
// need from the game application. The game application implements it; board tests
// implement it with a recording fake. Keeping it here lets the board sit below the
// game shell: nothing under game/board includes the shell.
#pragma once

#include <map>
#include <string>

#include "game/board/GameIds.h"

namespace Vela {

struct Anim;
class Board;
class Image;
class ImageFont;
class Pirate;
class Sidebar;
class Widget;

class BoardHost {
public:
    virtual ~BoardHost() = default;

    // --- Sound and music ---
    virtual void PlaySample(int id) = 0;
    virtual void PlaySample(int id, int pan) = 0;
    // Switches the music to a module position, fading or at once.
    virtual void DoMusic(int position, bool fade) = 0;

    // --- Game flow ---
    virtual void DoNextLevel() = 0;
    virtual void DoGameOver() = 0;
    virtual void DoBonusLevel() = 0;
    virtual void DoWarning(int type) = 0;
    virtual void NewGame() = 0;

    // --- Framework services the board uses ---
    virtual int GetDialogCount() = 0;
    virtual void SafeDeleteWidget(Widget* widget) = 0;
    virtual void SetCursor(int cursorNum) = 0;
    virtual Anim* FindAnim(const std::string& name) = 0;
    virtual std::string GetProductName() const = 0;
    virtual std::string GetProductVersion() const = 0;

    // --- What the sidebar and the pirate look at ---
    // The game being played, or null; the sidebar shows no game without one.
    virtual Board* CurrentBoard() const { return nullptr; }
    // True while the help screen covers the board; the pirate is not drawn then.
    virtual bool HelpShown() const { return false; }

    // --- Resources, loaded by the application; null until loaded ---
    Image* images[IMAGE_COUNT] = {};
    std::map<std::string, Image*> imagesByName;
    Image* arrowImages[3][3] = {};  // [dx + 1][dy + 1]; the centre stays null
    ImageFont* font1 = nullptr;
    ImageFont* font2 = nullptr;
    ImageFont* titleFont = nullptr;
    ImageFont* scoreFont = nullptr;
    ImageFont* yesNoFont = nullptr;
    ImageFont* mediumFont = nullptr;
    ImageFont* tutFont = nullptr;

    // --- Pieces of the screen the board talks to ---
    Pirate* pirate = nullptr;
    Sidebar* sidebar = nullptr;
    bool pirateShown = false;

    // --- Game settings the board reads and writes ---
    int skillLevel = 1;
    bool tutorialMode = true;
    bool firstIntro = true;
};

}  // namespace Vela
