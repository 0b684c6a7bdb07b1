// Board: the widget on which one game is played. It is the game's Sea (the state the
// rules own) with what the screen needs beside it (effects, floating scores, hover
// counters), and advances both one update at a time; its rules are split over the
// Board*.cpp files by concern.
#pragma once

#include <cstdlib>
#include <string>
#include <vector>

#include "framework/widgets/ButtonListener.h"
#include "framework/widgets/Widget.h"
#include "game/board/AnimInstance.h"
#include "game/board/Buffer.h"
#include "game/board/GhostSheet.h"
#include "game/board/ScoreText.h"
#include "game/board/Sea.h"
#include "game/board/SeaCache.h"

namespace Vela {

class BoardHost;
struct BoardResources;
struct EnemyKindInfo;

class Board : public Widget, public ButtonListener, public Sea {
public:
    explicit Board(BoardHost* app);
    // A rehearsal of `from`: its rules' state, update count, guns and blocking effects, on
    // another host, with no game started and nothing drawn.
    Board(BoardHost* app, const Board& from);
    ~Board() override;

    // --- Widget ---
    void RemovedFromManager(WidgetManager* manager) override;
    void Draw(Graphics* g) override;
    void Update() override;
    void MouseMove(int x, int y) override;
    void MouseDown(int x, int y, int clickCount) override;
    void MouseUp(int x, int y) override;
    void MouseDrag(int x, int y) override;
    // The arrow keys sail the ship: they move no focus ring until Tab shows one.
    bool ClaimsNavigationKey(NavigationAction action) override { return IsDirection(action); }
    // --- ButtonListener: the tutorial's start button ---
    void ButtonDepress(int id) override;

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
    void PlaceShipSafe();
    void DoInitTutorial();

    // --- Lists ---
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

    // --- Player's turn ---
    void StartMove(int dx, int dy, int panCol);
    void PrepareCannons();
    void UpdateYou();

    // --- Safe moves (BoardSafeMoves.cpp) ---
    struct Square {
        int col;
        int row;
        bool operator==(const Square&) const = default;
    };
    // Whether the move (dx, dy) (a whirlpool trip when it ends on an active whirlpool), or
    // the broadside when both are 0 and fire is set, sinks the ship in the enemies' answer
    // whatever their chance gives: the move is played out by these rules on a copy of the
    // board, once for every outcome of the draws that decide it. `threats` gets the squares
    // the enemies that sink it start from. A position with too many outcomes to try is
    // taken as not certain.
    bool CertainlyLoses(int dx, int dy, bool fire, std::vector<Square>* threats);
    // With safe moves on, refuses a move that certainly loses the ship while some other
    // move or the broadside does not: the error sound, and the threats flash. True when
    // refused.
    bool RefuseUnsafeMove(int dx, int dy);
    static constexpr int kMaxRehearsals = 256;
    static constexpr int kThreatFlashUpdates = 80;

    // --- Enemies' turn ---
    void PrepareEnemyTurn();
    void UpdateEnemies();
    void PrepareEnemyCannons();
    void PrepareEnemyCannons(Enemy* enemy);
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
    int extraLifeTimer = 0;
    int scoreStep = 1;
    int shipGuns[3][3] = {};
    int mouseX = 0;
    int mouseY = 0;
    std::vector<ScoreText*> scoreTexts;  // owned
    std::vector<AnimInstance> anims;
    SeaCache seaCache;      // the backdrop and grid, composed for drawing
    GhostSheet ghostSheet;  // the ghost ship's pale picture
    Grid cellPoints = {};
    Grid hover = {};
    unsigned gameStartTime = 0;
    int gameSeconds = 0;
    bool scoresDue = false;
    Widget* startButton = nullptr;  // the tutorial's closing button; owned
    int hoverDelay = 0;
    // The squares flashed after a refused move, and the updates the flash has left.
    std::vector<Square> threatSquares;
    int threatFlashTimer = 0;
    // The move the held keys asked for and safe moves refused: not asked again, nor
    // sounded, while the keys and the ship stay.
    bool keyMoveRefused = false;
    int refusedCol = 0, refusedRow = 0, refusedDx = 0, refusedDy = 0;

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
    // One update of the rules and effects; Update runs more of them at a higher
    // animation speed.
    void Advance();
    // The board plays out something the player only waits for: a sail, a whirlpool ride,
    // cannonballs, the enemies' turn, a sinking.
    bool PlaysOutAnimation() const;
    void UpdateProjectile(Projectile* p, bool& removeIt);
    void FinishShipFire();
    void FinishEnemyFire();
    void UpdateGameOver();
    void UpdateBonusTimers();
    void UpdatePirateLine();
    // Bonus level
    void BonusClick(int c, int r);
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
