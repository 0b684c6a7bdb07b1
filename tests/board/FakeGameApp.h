// The game application as the board sees it, for headless board tests: records
// sounds, music, warnings, flow calls and the cursor, keeps the resources (the
// animation table among them) and the settings as plain fields, and can play the
// level-complete dialog's part by itself.
#pragma once

#include <climits>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/board/Anim.h"
#include "game/board/Board.h"
#include "game/board/BoardHost.h"
#include "game/board/BoardResources.h"
#include "game/board/GameIds.h"

namespace Vela {

class Pirate;
class Sidebar;

class FakeGameApp : public BoardHost, public BoardResources {
public:
    static constexpr int kNoPan = INT_MIN;

    FakeGameApp();
    ~FakeGameApp() override;

    void PlaySample(int id) override { sounds.emplace_back(id, kNoPan); }
    void PlaySample(int id, int pan) override { sounds.emplace_back(id, pan); }
    int GetDialogCount() override { return dialogCount; }
    void DoMusic(int position, bool fade) override { music.emplace_back(position, fade); }
    void DoWarning(int type) override { warnings.push_back(type); }
    void DoBonusLevel() override { ++bonusLevelCalls; }
    void DoGameOver() override { ++gameOverCalls; }
    void NewGame() override { ++newGameCalls; }
    // Widgets handed over for deletion are deleted with the fake.
    void SafeDeleteWidget(Widget* widget) override { deferredDeletes.push_back(widget); }
    void SetCursor(int cursorNum) override { cursor = cursorNum; }
    int GetCursor() const { return cursor; }
    std::string GetProductName() const override { return productName; }
    std::string GetProductVersion() const override { return productVersion; }
    // A fixed seed, drawn from nothing: the tests' srandom() streams stay as they were.
    GameStart NewGameStart() override { return GameStart{gameSeed, startTime, false}; }
    Board* CurrentBoard() const override { return board; }
    bool HelpShown() const override { return helpShown; }
    // Counts the levels won; with autoAdvance also plays the level-complete
    // dialog's button, which starts the next level at once.
    void LevelWon() override;
    const BoardResources& Resources() const override { return *this; }
    int SkillLevel() const override { return skillLevel; }
    bool TutorialMode() const override { return tutorialMode; }
    bool SafeMoves() const override { return safeMoves; }
    int AnimationSpeed() const override { return animationSpeed; }
    void SetTutorialDone() override {
        tutorialMode = false;
        skillLevel = 1;
    }
    void SetFirstIntroDone() override { firstIntro = false; }
    Pirate* GetPirate() const override { return pirate; }
    bool PirateShown() const override { return pirateShown; }
    void SetPirateShown(bool shown) override { pirateShown = shown; }

    int CountSound(int id) const;
    // Adds the effects the board names, with the given frames (count x duration).
    void AddTestAnims(int explodeFrames = 3, int explodeDuration = 5);

    Board* board = nullptr;
    int skillLevel = 1;
    bool tutorialMode = false;
    bool safeMoves = false;
    int animationSpeed = ANIMATION_NORMAL;
    bool firstIntro = true;
    Pirate* pirate = nullptr;
    Sidebar* sidebar = nullptr;  // not the board's business; kept as the application keeps it
    bool pirateShown = false;
    std::string productName = "Saltreach";
    std::string productVersion = "1.0";
    uint64_t gameSeed = 1;
    long long startTime = 1700000000;
    int cursor = 0;
    bool helpShown = false;
    std::vector<Widget*> deferredDeletes;
    bool autoAdvance = false;
    int dialogCount = 0;
    int nextLevelCalls = 0;  // levels the board handed over as won
    int gameOverCalls = 0;
    int bonusLevelCalls = 0;
    int newGameCalls = 0;
    std::vector<std::pair<int, int>> sounds;  // (id, pan)
    std::vector<std::pair<int, bool>> music;
    std::vector<int> warnings;
};

// Sets the sea from an 11-row picture, one character per square (spaces between
// squares are allowed and ignored):
//   .  open sea        S  the player's ship     #  island (look 1)
//   x  wreck           @  active whirlpool      o  inactive whirlpool
//   r  red pirate      c  crimson pirate        b  blue pirate
//   g  ghost ship      m  sea monster
// Enemies are created in reading order (row by row, left to right).
void SetSea(Board& board, const std::vector<std::string>& picture, int shipHeading = 4);

// Where each kind stands after a turn, drawn the same way (ship, enemies, islands,
// wrecks; whirlpools omitted).
std::vector<std::string> SeaPicture(const Board& board);

}  // namespace Vela
