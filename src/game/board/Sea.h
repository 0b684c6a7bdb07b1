// Sea: the state the game's rules own, as one plain value: the sea and its ships, the
// player's ship and lives, the score, the turn's phase and timers, the bonus level and
// the tutorial's step. A copy is a separate game (the ships are copied too), == compares
// two games, and the fields keep this order, the order to write them in. What only
// drawing needs (effects, floating scores, hover counters, gun flashes of the player's
// ship) stays with the Board widget, which is a Sea with a screen.
#pragma once

#include <cstdlib>
#include <vector>

#include "game/board/Chance.h"
#include "game/board/ChanceScript.h"
#include "game/board/Enemy.h"
#include "game/board/OwnedList.h"
#include "game/board/Projectile.h"
#include "game/board/Whirlpool.h"

namespace Vela {

enum BoardPhase {
    PHASE_PLAYER = 0,
    PHASE_TURNING = 1,
    PHASE_SAILING = 2,
    PHASE_WHIRL_IN = 3,
    PHASE_WHIRL_OUT = 4,
    PHASE_SUNK = 5,
    PHASE_RESPAWN = 6,
    PHASE_SHIP_FIRE = 7,
    PHASE_ENEMY_FIRE = 8,
    PHASE_ENEMY_TURN = 9,
    PHASE_ENEMY_MOVE = 10,
    PHASE_LEVEL_DONE = 11,
    PHASE_GAME_OVER = 12,
};

constexpr int BOARD_SQUARES = 11;
constexpr int SQUARE_SIZE = 42;

// Contents of a generated level (worked out from the level and skill level).
struct LevelContents {
    int pirates = 0;
    int islands = 0;
    int crimson = 0;
    int blue = 0;
    int ghosts = 0;
    int monsters = 0;
};

struct Sea {
    using Grid = int[BOARD_SQUARES][BOARD_SQUARES];  // [col][row]

    // --- The game ---
    int level = 0;
    int levelSkill = 1;  // the skill level the current level was set up at
    int phase = PHASE_PLAYER;
    int score = 0;
    int lives = 0;
    int levelSunk = 0;
    int totalSunk = 0;
    int treasuresFound = 0;
    // --- The sea ---
    Grid islands = {};  // 0 open, else the island's look
    Grid wrecks = {};
    OwnedList<Enemy> enemies;           // in creation order
    OwnedList<Whirlpool> whirlpools;    // the corners'
    OwnedList<Projectile> projectiles;  // in launch order
    // --- The player's ship ---
    int shipCol = 0;
    int shipRow = 0;
    int shipHeading = 0;
    int shipTargetHeading = 0;
    int shipDestCol = 0;
    int shipDestRow = 0;
    int shipStep = 0;   // pixels sailed toward the destination
    int shipFrame = 0;  // animation counter; the whirlpool ride counts with it
    bool shipSunk = false;
    bool shipBlink = false;
    int blinkCount = 0;
    int sunkTimer = 0;
    // --- The turn and the level's end (update counts are the board widget's) ---
    bool levelEndPending = false;
    int levelStartTick = 0;
    int gameOverTick = 0;
    bool gameOverReported = false;  // the closing record entry is written once
    // --- The bonus level ---
    bool bonusLevel = false;
    bool bonusGenerated = false;
    int bonusGrid[9][9] = {};
    int bonusState = 0;
    int bonusWonTick = 0;
    int bonusLostTick = 0;
    int treasureCol = 0;
    int treasureRow = 0;
    int lastDigCol = 0;
    int lastDigRow = 0;
    // --- The tutorial and the first level's hint ---
    int tutorialStep = 0;
    bool startHint = false;
    // --- Chance ---
    // The game's seed, and the state of the rules' generator it started (Chance.h).
    unsigned long long gameSeed = 0;
    unsigned long long randomState = 0;
    // --- The enemies' path finding: the last distance table from the ship ---
    Grid dist = {};

    bool operator==(const Sea&) const = default;

    // Every draw of chance the rules make goes through here, in the order the rules
    // give, from this game's own stream: its seed and the player's commands reproduce
    // the game exactly. What only changes the picture draws from CosmeticRandom. While a
    // move is rehearsed (chanceScript set) the script answers instead and the stream
    // stays where it is.
    long Random() {
        if (chanceScript)
            return chanceScript->Draw(0);
        uint64_t state = randomState;
        const long draw = DrawRules(state);
        randomState = state;
        return draw;
    }
    // Starts the rules' stream of a game.
    void SeedRules(unsigned long long seed);
    // A draw of the rules among `outcomes` (Random() % outcomes), which a rehearsal varies.
    long Chance(long outcomes) {
        return chanceScript ? chanceScript->Draw(outcomes) : Random() % outcomes;
    }
    // Draws a pair a, b in 0 .. n - 1 (a first) again until usable(a, b); at least one pair
    // must be usable. A rehearsal takes the usable pairs as the outcomes instead.
    template <typename Usable>
    void DrawPairUntil(int n, int& a, int& b, Usable usable) {
        if (chanceScript) {
            std::vector<int> pairs;
            for (int i = 0; i < n * n; ++i)
                if (usable(i / n, i % n))
                    pairs.push_back(i);
            const int pick =
                pairs.empty() ? 0
                              : pairs[static_cast<size_t>(Chance(static_cast<long>(pairs.size())))];
            a = pick / n;
            b = pick % n;
            return;
        }
        do {
            a = static_cast<int>(Random() % n);
            b = static_cast<int>(Random() % n);
        } while (!usable(a, b));
    }
    // Set while a move is rehearsed; null in play.
    static inline ChanceScript* chanceScript = nullptr;

    // --- Squares ---
    static bool OnBoard(int col, int row) {
        return col >= 0 && col < BOARD_SQUARES && row >= 0 && row < BOARD_SQUARES;
    }
    static bool IsCorner(int col, int row) {
        return (col == 0 || col == BOARD_SQUARES - 1) && (row == 0 || row == BOARD_SQUARES - 1);
    }
    static LevelContents GetLevelContents(int level, int skillLevel);
    Enemy* FindEnemyAt(int col, int row, Enemy* except) const;
    bool ActiveWhirlpoolAt(int col, int row) const {
        for (const Whirlpool* w : whirlpools)
            if (w->col == col && w->row == row && w->active)
                return true;
        return false;
    }

    // --- The player's ship ---
    bool CanMoveTo(int col, int row) const;
    bool CanShootAt(int col, int row, int heading, int targetCol, int targetRow, int range) const;
    int CannonLife(int col, int row, int heading, int firstCol, int firstRow) const;
    static int HeadingOf(int dx, int dy);
    static int TurnToward(int heading, int target);

    // --- The enemies' steps (the kinds' rules in EnemyKinds.cpp are made of these) ---
    // The distance table from the ship, around islands, wrecks, corners and
    // (shipsBlock) the other enemies.
    void BuildPathTable(Enemy* e, bool shipsBlock);
    void DoCalcDists(int col, int row);
    // The neighbour square nearest the ship by the table, its distance returned;
    // outOfFireOnly skips squares in the ship's line of fire.
    int BestNeighbour(Enemy* e, int& dx, int& dy, bool includeStay, bool outOfFireOnly);
    // Straight toward the ship; keepSearched keeps a direction the ship lies level with.
    void DirectStep(Enemy* e, int& dx, int& dy, bool keepSearched);
    bool MonsterCanEnter(int col, int row) const;
    // The tutorial crimson pirate's scripted step.
    void TutorialCrimsonStep(int& dx, int& dy) const;
    // Whirlpools that come and go: each flips with a chance of one in three.
    void FlipWhirls();

    // --- The bonus level ---
    void GenBonusLevel(int col, int row);
    int GravesAround(int c, int r) const;
};

}  // namespace Vela
