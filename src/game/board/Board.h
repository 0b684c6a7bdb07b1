// Board: the widget on which one game is played. It holds the whole game state
// (sea, ships, whirlpools, cannonballs, scores, effects) and advances it one
// update at a time; its rules are split over the Board*.cpp files by concern.
#pragma once

#include <cstdlib>
#include <string>
#include <vector>

#include "framework/widgets/ButtonListener.h"
#include "framework/widgets/Widget.h"
#include "game/board/AnimInstance.h"
#include "game/board/Buffer.h"
#include "game/board/Enemy.h"
#include "game/board/Projectile.h"
#include "game/board/ScoreText.h"
#include "game/board/SeaCache.h"
#include "game/board/Whirlpool.h"

namespace Vela {

class BoardHost;
struct BoardResources;
struct EnemyKindInfo;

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

class Board : public Widget, public ButtonListener {
public:
    using Grid = int[BOARD_SQUARES][BOARD_SQUARES];  // [col][row]

    explicit Board(BoardHost* app);
    ~Board() override;

    // --- Widget ---
    void RemovedFromManager(WidgetManager* manager) override;
    void Draw(Graphics* g) override;
    void Update() override;
    void MouseMove(int x, int y) override;
    void MouseDown(int x, int y, int clickCount) override;
    void MouseUp(int x, int y) override;
    void MouseDrag(int x, int y) override;
    // --- ButtonListener: the tutorial's start button ---
    void ButtonDepress(int id) override;

    // Every draw of chance the game makes, the board's and the talking pirate's, goes
    // through here, in the order the rules give: a seed (srandom) and the input events
    // then reproduce a game exactly.
    static long Random() { return random(); }

    // --- Game and levels ---
    void NewGame();
    void DoNextLevel();
    // The level is won: it is marked done, and once the blocking effects have played
    // out (until then levelEndPending asks again each update) its bonus is added and
    // the application takes over (BoardHost::LevelWon) until its answer starts the next
    // level (DoNextLevel).
    void EndLevel();
    // Points a pirate sunk this level earns: ten, half on the easiest skill up to level 9.
    int LevelBonusRate() const;
    // The level's bonus. Crossing a thousand with it wins a ship, with its sound and banner.
    int LevelBonus() const;
    void AddLevelBonus();
    static LevelContents GetLevelContents(int level, int skillLevel);
    void PlaceShipSafe();
    void DoInitTutorial();

    // --- Lists ---
    Enemy* FindEnemyAt(int col, int row, Enemy* except) const;
    void DeleteEnemy(Enemy* enemy);
    void DeleteWhirls();
    void DeleteScores();
    void DeleteAnims();
    void DeleteProjectiles();
    void DeleteEnemies();

    // --- Geometry (board pixels) ---
    static int GetXAt(int col) { return col * SQUARE_SIZE; }
    static int GetYAt(int row) { return row * SQUARE_SIZE; }
    static int GetColAt(int x) { return x / SQUARE_SIZE; }
    static int GetRowAt(int y) { return (y - 12) / SQUARE_SIZE; }
    static int GetPanAt(int col);
    static bool OnBoard(int col, int row) {
        return col >= 0 && col < BOARD_SQUARES && row >= 0 && row < BOARD_SQUARES;
    }
    static bool IsCorner(int col, int row) {
        return (col == 0 || col == BOARD_SQUARES - 1) && (row == 0 || row == BOARD_SQUARES - 1);
    }

    // --- Player's turn ---
    bool CanMoveTo(int col, int row) const;
    void StartMove(int dx, int dy, int panCol);
    void PrepareCannons();
    void UpdateYou();
    bool CanShootAt(int col, int row, int heading, int targetCol, int targetRow, int range) const;
    int CannonLife(int col, int row, int heading, int firstCol, int firstRow) const;
    static int HeadingOf(int dx, int dy);
    static int TurnToward(int heading, int target);

    // --- Enemies' turn ---
    void PrepareEnemyTurn();
    void DoCalcDists(int col, int row);
    void UpdateEnemies();
    void PrepareEnemyCannons();
    void PrepareEnemyCannons(Enemy* enemy);
    // The steps the kinds' rules (EnemyKinds.cpp) are made of. The distance table from
    // the ship, around islands, wrecks, corners and (shipsBlock) the other enemies:
    void BuildPathTable(Enemy* e, bool shipsBlock);
    // The neighbour square nearest the ship by the table, its distance returned;
    // outOfFireOnly skips squares in the ship's line of fire.
    int BestNeighbour(Enemy* e, int& dx, int& dy, bool includeStay, bool outOfFireOnly);
    // Straight toward the ship; keepSearched keeps a direction the ship lies level with.
    void DirectStep(Enemy* e, int& dx, int& dy, bool keepSearched);
    bool MonsterCanEnter(int col, int row) const;
    // The tutorial crimson pirate's scripted step.
    void TutorialCrimsonStep(int& dx, int& dy) const;
    void FlipWhirls();
    void UpdateWhirls();

    // --- Turn sequencing and scoring ---
    void UpdateProjectiles();
    void UpdateScores();
    void DoAwardPoints(int points, int col, int row);
    void DoKillGood();
    void DoGameOver();
    void DoBuffer(int code);
    void ShowPirate();

    // --- Bonus level ---
    void GenBonusLevel(int col, int row);
    // The lines shown above and below the field: the state, or a hint from the last dig.
    struct BonusHint {
        const char* top;
        const char* bottom;
    };
    BonusHint GetBonusHint() const;
    // "to the East" and so on, for a chest dx, dy squares away.
    static const char* BonusDirection(int dx, int dy);
    // The whole bonus picture, in the sea's shifted coordinates.
    void DrawBonusLevel(Graphics* g);

    // --- Tutorial ---
    // Steps that wait for a click on NEXT.
    static bool IsTutorialNextStep(int step);
    // The square the current step's guide arrow points at; false when it has none.
    bool GetTutorialArrow(int& col, int& row) const;
    // The panel with the step's text, NEXT and the guide arrow, in the sea's coordinates.
    void DrawTutorialPanel(Graphics* g);
    // A box framed with the wooden frame image.
    void DrawTutorialBox(int x, int y, int w, int h, Graphics* g);

    // --- Drawing (Draw itself is above) ---
    // The move arrow toward (col, row) from a ship at (fromCol, fromRow), or the aiming
    // crosshairs when it is the ship's own square; then the beginners' enemy arrows.
    void DrawArrow(int fromCol, int fromRow, int col, int row, bool withEnemyArrows, Graphics* g);
    // For beginners: the square each enemy would step into with the ship at (col, row).
    void DrawEnemyArrows(int col, int row, Graphics* g);
    // The floating scores, in the sea's shifted coordinates.
    void DrawScoreTexts(Graphics* g);

    // --- Input ---
    void UpdateArrows();
    void ClearArrows();

    // --- Effects ---
    void AddAnim(const std::string& name, int x, int y, bool background);
    void UpdateAnims();
    bool AnimsEmpty() const;
    bool FoundPostAnim() const;
    void DoExplode(int col, int row, bool big);
    void DoSplash(int col, int row);
    void DoGhost(int col, int row);
    void DoWake(int x, int y);
    void DoWakeDim(int x, int y);
    void DoWave2(int x, int y);
    void DoSparkle(int x, int y);
    void DoPixel(int x, int y);
    void DoBlotch(int x, int y);
    void UpdateWater();

    // What the board draws with, the application's, read-only.
    const BoardResources& Art() const { return *art; }

    BoardHost* app = nullptr;
    Buffer record;
    int score = 0;
    int lives = 0;
    int extraLifeTimer = 0;
    int scoreStep = 1;
    int levelSunk = 0;
    int totalSunk = 0;
    int treasuresFound = 0;
    int shipCol = 0;
    int shipRow = 0;
    int shipHeading = 0;
    int shipTargetHeading = 0;
    int shipDestCol = 0;
    int shipDestRow = 0;
    int shipStep = 0;
    int shipFrame = 0;
    bool shipBlink = false;
    int blinkCount = 0;
    int sunkTimer = 0;
    int shipGuns[3][3] = {};
    int mouseX = 0;
    int mouseY = 0;
    std::vector<Projectile*> projectiles;  // in launch order; owned
    std::vector<Enemy*> enemies;           // in creation order; owned
    std::vector<Whirlpool*> whirlpools;    // owned
    std::vector<ScoreText*> scoreTexts;    // owned
    std::vector<AnimInstance> anims;
    SeaCache seaCache;  // the backdrop and grid, composed for drawing
    int phase = PHASE_PLAYER;
    int level = 0;
    Grid wrecks = {};
    Grid islands = {};
    Grid dist = {};
    Grid cellPoints = {};
    Grid hover = {};
    bool shipSunk = false;
    bool levelEndPending = false;
    int levelStartTick = 0;
    int gameOverTick = 0;
    unsigned gameStartTime = 0;
    int gameSeconds = 0;
    bool scoresDue = false;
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
    int tutorialStep = 0;
    Widget* startButton = nullptr;  // the tutorial's closing button; owned
    int hoverDelay = 0;
    bool startHint = false;
    bool gameOverReported = false;  // the closing record entry is written once

private:
    // Levels
    void WriteRecordHeader();
    void StartLevelMusic();
    void ResetShipForLevel();
    void GenerateLevel();
    bool DrawPlacement(int& col, int& row, const Grid& shipTaken, bool forIsland, bool underHint);
    void PlaceIslands(int count);
    // Places up to count enemies of that kind; how many found a square.
    int PlaceEnemies(const EnemyKindInfo& kind, int count, Grid& shipTaken);
    void AddCornerWhirlpools();
    Enemy* AddEnemy(int kind, int col, int row);
    // The whirlpools' notice where they flip, else the enemy kind's (-1 for none).
    void ShowLevelWarning(int enemyNotice);
    void RemoveStartButton();
    void FindOpenSquare(int& col, int& row) const;
    // Player
    void UpdateShipTurning();
    void UpdateShipSailing();
    void UpdateWhirlIn();
    void UpdateWhirlOut();
    void UpdateSinkingAndRespawn();
    void ReadKeyboard();
    bool KeyHeld(const int* keys, int count) const;
    void LaunchBroadside(int col, int row, int heading, int owner, int (&guns)[3][3]);
    // Enemies
    void ChooseStep(Enemy* e, int& dx, int& dy);
    // One enemy left, and one that cannot be sunk: the level is as good as won.
    bool OneUnsinkableLeft() const;
    void UpdateEnemyMotion(Enemy* e);
    void ArriveEnemy(Enemy* e);
    void SinkEnemy(Enemy* e, int points, int recordCode);
    void EndLevelFromBoard();
    // Turns
    void UpdateProjectile(Projectile* p, bool& removeIt);
    void FinishShipFire();
    void FinishEnemyFire();
    void UpdateGameOver();
    void UpdateBonusTimers();
    void UpdatePirateLine();
    // Bonus level
    void BonusClick(int c, int r);
    int GravesAround(int c, int r) const;
    void EndBonusLevel();
    void DrawBonusSquare(Graphics* g, int c, int r);
    void DrawBonusAnims(Graphics* g);
    // Drawing
    void DrawCrosshairs(int fromCol, int fromRow, Graphics* g);
    // Tutorial
    bool InNextBox(int x, int y, bool forClick) const;
    void TutorialNextClick(int x, int y);
    bool TutorialClickFits(int dx, int dy, bool onShip);
    void CreateStartButton();
    // Input
    void SetAppCursor(int cursor);

    const BoardResources* art = nullptr;
    // Index of the enemy being walked by an enemy loop, kept right when
    // DeleteEnemy removes enemies during the walk; -1 outside a walk.
    int enemyCursor = -1;
};

}  // namespace Vela
