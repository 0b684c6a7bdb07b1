// Whole games played headless by a scripted player, with the board's invariants
// checked after every update.
#include <map>
#include <random>
#include <set>

#include "BoardTestSupport.h"

using namespace Vela;

namespace {

// Phases an update may lead to from each phase (several hand-overs can happen
// within one update, e.g. a broadside's end straight into the enemies' move).
const std::map<int, std::set<int>> kNextPhases = {
    {PHASE_PLAYER,
     {PHASE_PLAYER, PHASE_TURNING, PHASE_SHIP_FIRE, PHASE_SUNK, PHASE_LEVEL_DONE, PHASE_GAME_OVER}},
    {PHASE_TURNING, {PHASE_TURNING, PHASE_SAILING}},
    {PHASE_SAILING,
     {PHASE_SAILING, PHASE_WHIRL_IN, PHASE_ENEMY_TURN, PHASE_ENEMY_MOVE, PHASE_LEVEL_DONE}},
    {PHASE_WHIRL_IN, {PHASE_WHIRL_IN, PHASE_WHIRL_OUT}},
    {PHASE_WHIRL_OUT, {PHASE_WHIRL_OUT, PHASE_ENEMY_TURN, PHASE_ENEMY_MOVE, PHASE_LEVEL_DONE}},
    {PHASE_SUNK, {PHASE_SUNK, PHASE_RESPAWN}},
    {PHASE_RESPAWN, {PHASE_RESPAWN, PHASE_PLAYER, PHASE_TURNING, PHASE_SHIP_FIRE}},
    {PHASE_SHIP_FIRE, {PHASE_SHIP_FIRE, PHASE_ENEMY_TURN, PHASE_ENEMY_MOVE, PHASE_LEVEL_DONE}},
    {PHASE_ENEMY_FIRE,
     {PHASE_ENEMY_FIRE, PHASE_PLAYER, PHASE_SUNK, PHASE_LEVEL_DONE, PHASE_GAME_OVER}},
    {PHASE_ENEMY_TURN, {PHASE_ENEMY_TURN, PHASE_ENEMY_MOVE}},
    {PHASE_ENEMY_MOVE,
     {PHASE_ENEMY_MOVE, PHASE_ENEMY_FIRE, PHASE_SUNK, PHASE_LEVEL_DONE, PHASE_GAME_OVER}},
    {PHASE_LEVEL_DONE, {PHASE_LEVEL_DONE, PHASE_GAME_OVER}},
    {PHASE_GAME_OVER, {PHASE_GAME_OVER}},
};

// Longest run of updates between two chances of the player to act.
constexpr int kMaxUpdatesPerTurn = 1500;

// Figures from one game: updates run, turns handed to the player, the longest stretch of updates
// between two turns, and the level reached, which is filled in only when the game loop ends
// without a failure.
struct GameStats {
    int updates = 0;
    int levels = 0;
    int turns = 0;
    int longestTurn = 0;
};

// One click per turn from its own seeded generator, so a given seed always replays the same game.
// On a bonus level it digs a random field square; otherwise it fires a broadside when a
// non-monster enemy is in its line of fire, and else moves to the open neighbour square farthest
// from all enemies.
class ScriptedPlayer {
public:
    ScriptedPlayer(Board& board, unsigned seed) : board(board), rng(seed) {}

    // The || short-circuits, so no move is tried once a shot is possible. When no neighbour square
    // is open, MoveToSafestNeighbour returns false and the click on the ship's own square is the
    // fallback, which starts a broadside.
    void Act() {
        if (board.bonusLevel)
            Dig();
        else if (EnemyInLineOfFire() || !MoveToSafestNeighbour())
            ClickOnSquare(board, board.shipCol, board.shipRow);
    }

private:
    void Dig() {
        // Two draws give a field square from 0 to 8 in each direction, drawn column first and then
        // row.
        int c = static_cast<int>(rng() % 9), r = static_cast<int>(rng() % 9);
        // Field square c lies on board column c + 1, and likewise for rows. For c = 0, r = 0 the
        // click lands at (57, 70).
        board.MouseDown(5 + (c + 1) * 42 + 10, 18 + (r + 1) * 42 + 10, 1);
    }

    bool EnemyInLineOfFire() const {
        // Sea monsters are left out, and CanShootAt is given a range of 3 squares.
        for (Enemy* e : board.enemies)
            if (e->kind != ENEMY_SEA_MONSTER &&
                board.CanShootAt(board.shipCol, board.shipRow, board.shipHeading, e->col, e->row,
                                 3))
                return true;
        return false;
    }

    // Returns minus the king-move distance to the nearest enemy, so a lower value means a safer
    // square. An enemy at offsets (2, 3) gives -3. With no enemies the result is -99.
    int Danger(int col, int row) const {
        int nearest = 99;
        for (Enemy* e : board.enemies)
            nearest = std::min(nearest, std::max(std::abs(e->col - col), std::abs(e->row - row)));
        return -nearest;
    }

    // Tries all eight neighbours, skipping those off the board or refused by CanMoveTo. Each
    // candidate scores Danger * 4 plus 0 to 2 of noise. Distances are therefore 4 apart and the
    // noise only breaks ties: a square 3 away scores -12 to -10 and one 2 away scores -8 to -6, so
    // the farther square always wins.
    bool MoveToSafestNeighbour() {
        // 1000 lies above any reachable score, so the first open neighbour is always taken.
        int bestDanger = 1000, bestCol = -1, bestRow = -1;
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy) {
                int c = board.shipCol + dx, r = board.shipRow + dy;
                if ((dx == 0 && dy == 0) || !Board::OnBoard(c, r) || !board.CanMoveTo(c, r))
                    continue;
                int danger = Danger(c, r) * 4 + static_cast<int>(rng() % 3);
                if (danger < bestDanger) {
                    bestDanger = danger;
                    bestCol = c;
                    bestRow = r;
                }
            }
        // No neighbour is open, so the caller fires instead.
        if (bestCol < 0)
            return false;
        ClickOnSquare(board, bestCol, bestRow);
        return true;
    }

    Board& board;
    std::mt19937 rng;
};

// Adds to the seeded board fixture the per-update invariant check and a loop that plays one full
// game.
struct BoardSoak : BoardFixture {
    // Checks the rules every update must keep. Lives never go below zero. The score never falls
    // within one update. A phase may only change as kNextPhases allows, except across a level
    // change. Every enemy stays on the board. On the player's turn outside a bonus level, every
    // enemy has arrived, no two share a square, and none sits on a floating ship.
    void CheckInvariants(int before, int scoreBefore, bool levelChanged) {
        ASSERT_GE(board->lives, 0);
        ASSERT_GE(board->score, scoreBefore);
        if (!levelChanged) {
            // at() throws for a starting phase missing from the table, so every phase must have an
            // entry.
            ASSERT_TRUE(kNextPhases.at(before).count(board->phase))
                << before << " -> " << board->phase;
        }
        for (Enemy* e : board->enemies) {
            ASSERT_TRUE(Board::OnBoard(e->col, e->row));
            // The enemy's x and y, cut to ints, must pass the same board check as its square.
            ASSERT_TRUE(Board::OnBoard(static_cast<int>(e->x), static_cast<int>(e->y)));
        }
        if (board->phase == PHASE_PLAYER && !board->bonusLevel) {
            std::set<std::pair<int, int>> squares;
            for (Enemy* e : board->enemies) {
                ASSERT_TRUE(e->Arrived());
                // insert reports false for a square already taken, which means two enemies on one
                // square.
                ASSERT_TRUE(squares.insert({e->col, e->row}).second) << "two ships on one square";
                if (!board->shipSunk) {
                    ASSERT_FALSE(e->col == board->shipCol && e->row == board->shipRow);
                }
            }
        }
    }

    // Resets the app's call counters and animations, then seeds a new board with auto-advance on.
    // It loops until the app is told the game is over or updateLimit updates have run. Before each
    // update the scripted player acts if it may, and the turn length is recorded. After each
    // update the invariants are checked. The game stops early on a fatal failure or on a turn
    // longer than kMaxUpdatesPerTurn.
    GameStats PlayGame(int skill, unsigned seed, int updateLimit) {
        GameStats stats;
        app.gameOverCalls = 0;
        app.nextLevelCalls = 0;
        app.anims.clear();
        // Odd seeds add the test animations, so half the games also cover phases that wait for
        // animations to end.
        if (seed % 2 != 0)
            app.AddTestAnims();  // explosions then hold the game up as they play
        MakeBoard(skill, seed);
        app.autoAdvance = true;
        // The player's generator gets a seed apart from the board's, so its choices don't follow
        // the board's own draws.
        ScriptedPlayer player(*board, seed * 7 + 1);
        int sinceTurn = 0;
        while (app.gameOverCalls == 0 && stats.updates < updateLimit) {
            bool canAct =
                (board->phase == PHASE_PLAYER || board->phase == PHASE_RESPAWN) && !board->shipSunk;
            if (canAct) {
                stats.longestTurn = std::max(stats.longestTurn, sinceTurn);
                sinceTurn = 0;
                ++stats.turns;
                player.Act();
            }
            // These values are captured before the update so CheckInvariants can compare against
            // them.
            int before = board->phase, scoreBefore = board->score, level = board->level;
            board->Update();
            ++stats.updates;
            ++sinceTurn;
            CheckInvariants(before, scoreBefore, board->level != level);
            // A failed ASSERT inside CheckInvariants returns only from that helper, so the game
            // loop must stop here itself.
            if (HasFatalFailure())
                return stats;
            // This limit is not applied once the game is over or on a bonus level.
            if (sinceTurn > kMaxUpdatesPerTurn && board->phase != PHASE_GAME_OVER &&
                !board->bonusLevel) {
                ADD_FAILURE() << "a turn without end: seed " << seed << " skill " << skill
                              << " phase " << board->phase;
                return stats;
            }
        }
        // Reached only when the game loop ends without a failure, so an early return leaves levels
        // at 0.
        stats.levels = board->level;
        return stats;
    }
};

}  // namespace

// Plays 3 skills × 40 seeds = 120 games of up to 400000 updates each. Board seeds are seed * 1009
// + skill; for example, skill 2 with seed 3 gives 3029. Every game must reach game over exactly
// once, and at least one must get past level 3.
TEST_F(BoardSoak, ScriptedGamesRunToGameOverOnManySeedsAndSkills) {
    int games = 0, finished = 0, maxLevel = 0;
    for (int skill = 1; skill <= 3; ++skill) {
        for (unsigned seed = 1; seed <= 40; ++seed) {
            GameStats stats = PlayGame(skill, seed * 1009 + static_cast<unsigned>(skill), 400000);
            // Stops at the first broken game and names its skill and seed.
            ASSERT_FALSE(HasFatalFailure()) << "skill " << skill << " seed " << seed;
            ++games;
            // The bool adds 1 only for a game that ended exactly once.
            finished += app.gameOverCalls == 1;
            maxLevel = std::max(maxLevel, stats.levels);
            EXPECT_LE(app.gameOverCalls, 1);
            EXPECT_GT(stats.turns, 0);
        }
    }
    EXPECT_EQ(finished, games);
    EXPECT_GT(maxLevel, 3);
}
