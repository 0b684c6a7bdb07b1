// A game application for headless board tests: records sounds, music, warnings
// and flow calls, and can play the level-complete dialog's part by itself.
#pragma once

#include <climits>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "game/board/Board.h"
#include "game/shell/SRApp.h"

namespace Vela {

class FakeGameApp : public SRApp {
public:
    static constexpr int kNoPan = INT_MIN;

    FakeGameApp();

    void PlaySample(int id) override { sounds.emplace_back(id, kNoPan); }
    void PlaySample(int id, int pan) override { sounds.emplace_back(id, pan); }
    int GetDialogCount() override { return dialogCount; }
    void DoMusic(int position, bool fade) override { music.emplace_back(position, fade); }
    void DoWarning(int type) override { warnings.push_back(type); }
    void DoBonusLevel() override { ++bonusLevelCalls; }
    void DoGameOver() override { ++gameOverCalls; }
    void NewGame() override { ++newGameCalls; }
    // The board's side of the level-complete step: the phase, the wait for
    // blocking animations and the level bonus; with autoAdvance also the
    // dialog's button, which starts the next level at once.
    void DoNextLevel() override;

    int CountSound(int id) const;
    // Adds the effects the board names, with the given frames (count x duration).
    void AddTestAnims(int explodeFrames = 3, int explodeDuration = 5);

    Board* board = nullptr;
    bool autoAdvance = false;
    int dialogCount = 0;
    int nextLevelCalls = 0;
    int gameOverCalls = 0;
    int bonusLevelCalls = 0;
    int newGameCalls = 0;
    std::vector<std::pair<int, int>> sounds; // (id, pan)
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

} // namespace Vela
