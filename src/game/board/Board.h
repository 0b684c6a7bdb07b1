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
#include "game/board/GameJournal.h"
#include "game/board/GhostSheet.h"
#include "game/board/ScoreText.h"
#include "game/board/Sea.h"
#include "game/board/SeaCache.h"

namespace Vela {

class BoardHost;
struct BoardResources;
struct SavedGame;
struct EnemyKindInfo;

class Board : public Widget, public ButtonListener, public Sea {
public:
    explicit Board(BoardHost* app);
    // A game taken up again where it was saved (the application has set the skill level
    // and tutorial mode it was played at). Once the board is placed on the screen,
    // ResumeSavedGame brings back what the screen shows beside it.
    Board(BoardHost* app, const SavedGame& saved);
    // A rehearsal of `from`: its rules' state, update count, guns and blocking effects, on
    // another host, with no game started and nothing drawn.
    Board(BoardHost* app, const Board& from);
    ~Board() override;

    // --- Widget ---
    void RemovedFromManager(WidgetManager* manager) override;
    void Draw(Graphics* g) override;
    void Update() override;
    int UpdatesUntilPictureDue() const override;
    void MouseMove(int x, int y) override;
    void MouseDown(int x, int y, int clickCount) override;
    void MouseUp(int x, int y) override;
    void MouseDrag(int x, int y) override;
    // The arrow keys sail the ship: they move no focus ring until Tab shows one. While the
    // game is paused, and in the tutorial while a page waits for NEXT (or the closing
    // button), they are the ring's.
    bool ClaimsNavigationKey(NavigationAction action) override;
    // --- ButtonListener: the tutorial's NEXT box and start button ---
    void ButtonDepress(int id) override;

    // --- The player's commands, as the journal records them ---
    // What the board waits for from the player now.
    enum class Awaiting {
        Nothing,   // a turn, an effect or a pause is running
        Move,      // a sail or a broadside
        Dig,       // a dig on the bonus field
        Continue,  // the answer to the level-complete notice, or leaving the bonus level
        GameEnd,   // the game is over and reported
    };
    Awaiting AwaitingCommand() const;
    // Updates until the board waits for a command (or the game has ended); false when
    // it still does not after `maxUpdates`.
    bool RunUntilAwaiting(int maxUpdates);
    // Carries out a recorded command as the player's input would. False (with `why`)
    // when the board does not wait for it or it does not fit the sea.
    bool ExecuteCommand(const JournalCommand& command, std::string* why = nullptr);
    // The level-complete notice's answer: on to the next level.
    void ContinueAfterLevel();
    // The journal with where the game stands now as its result.
    GameJournal JournalWithResult() const;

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

    // --- Saving ---
    // A settled board stands between turns: the player's turn with nothing in flight and
    // no effect the rules wait for, the level-complete notice, a treasure counted, the game
    // over, or the tutorial with its sea cleared. Only such a state is saved, so that
    // the game goes on from it exactly.
    bool IsSettled() const;
    // Plays the turn under way to its end, without drawing; false when it does not settle
    // within `limit` updates.
    bool Settle(int limit = 5000);
    SavedGame SaveGame() const;
    // The level's music, or the level-complete notice, and the tutorial's closing button.
    void ResumeSavedGame();

    // --- Pause ---
    // A paused board stands still (its updates do nothing, the game's clock stops) and
    // hides the sea under a dim layer; a click on it resumes. The application decides when
    // to pause (keys, the window losing the focus) through SetPaused.
    void SetPaused(bool pause);
    void TogglePause() { SetPaused(!paused); }
    bool IsPaused() const { return paused; }
    // A game on the screen can be paused; one that is over cannot.
    bool CanPause() const;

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
    // The whirlpools turn a frame every this many updates.
    static constexpr int kWhirlUpdates = 4;
    // Only the ambient animations run (BoardPace.cpp).
    bool OnlyAmbientMotion() const;
    int ShortestWaterFrame() const;

    // --- Turn sequencing and scoring ---
    void UpdateProjectiles();
    void UpdateScores();
    void DoAwardPoints(int points, int col, int row);
    void DoKillGood();
    void DoGameOver();
    void DoBuffer(int code);
    void ShowPirate();

    // --- Bonus level ---
    // A lost bonus level's tune starts this many updates after the grave is dug.
    static constexpr int kBonusLostTuneAfter = 150;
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
    // The tutorial asks for a move or a broadside now, which the keys and the pad may give
    // (filtered as clicks are); not while a page waits for NEXT, nor at the end.
    bool TutorialTakesActions() const;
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
    // A press of an action's key or pad control (GameAction). Sailing and firing wait in
    // the queue for the player's turn, so that a tap shorter than one update still
    // counts once; a key still held then acts again at each turn after. On the bonus
    // level the directions move the aim square and fire digs there.
    void ActionPressed(int action);
    // The pad's direction now, from its D-pad or stick (0, 0 for none); taking a new
    // direction counts as a press of it. The pad's aim square shows from now on.
    void SetPadDirection(int dx, int dy);
    // The pad's fire button pressed or released.
    void SetPadFire(bool down);
    // The pad has gone: nothing of it is held any more.
    void ReleasePad();
    // The square the aim square is on: a neighbour of the ship (or the ship) on the sea,
    // the aim on the bonus field; false while none shows.
    bool GetAimSquare(int& col, int& row) const;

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
    // New sparkles, waves and blotches come every this many updates.
    static constexpr int kWaterUpdates = 20;
    static constexpr const char* kWaterAnims[] = {"PIXELDARK", "PIXELLIGHT", "BLOTCH", "WAVE2"};

    // What the board draws with, the application's, read-only.
    const BoardResources& Art() const { return *art; }

    BoardHost* app = nullptr;
    Buffer record;
    // The commands of this game (none in the tutorial), with its seed and start.
    GameJournal journal;
    bool levelHandedOver = false;  // LevelWon was called; the level waits to be continued
    // The journal was written, or is not to be (a replay's board): nothing to save.
    bool journalSaved = false;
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
    // The focus ring's stop on NEXT, in the manager while a page waits for it; owned.
    Widget* nextBox = nullptr;
    int hoverDelay = 0;
    // False while a recorded game replays on this board: the player's clicks and keys do
    // not reach the rules (the replay gives the recorded commands instead).
    bool takesPlayerInput = true;
    int pendingAction = -1;  // a pressed action waiting for the player's turn, or -1
    int padDx = 0;           // the pad's direction held now
    int padDy = 0;
    bool padFireHeld = false;
    // The keys or the pad aim since the mouse last moved over the board: the aim square shows.
    bool aimShown = false;
    int bonusAimCol = 4;  // the bonus field's aim square
    int bonusAimRow = 4;
    // The squares flashed after a refused move, and the updates the flash has left.
    std::vector<Square> threatSquares;
    int threatFlashTimer = 0;
    // The move the held keys asked for and safe moves refused: not asked again, nor
    // sounded, while the keys and the ship stay.
    bool keyMoveRefused = false;
    int refusedCol = 0, refusedRow = 0, refusedDx = 0, refusedDy = 0;

private:
    // Levels
    void StartJournal();
    void WriteRecordHeader();
    void Journal(unsigned char kind, int col = 0, int row = 0);
    void StartLevelMusic();
    void RestoreGame(const SavedGame& saved);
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
    // The pad and the keys play when no dialog or help page is over the board, and in the
    // tutorial while it asks for a move or a broadside; they sail and fire (TakesKeys)
    // when it is no bonus level either.
    bool PadCounts() const;
    bool TakesKeys() const;
    bool ActionHeld(int action) const;
    void HeldDirection(int& dx, int& dy) const;
    void ActOn(int action);
    void MoveBonusAim(int dx, int dy);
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
    // NEXT taken: the next page, or the closing button after the last.
    void TurnTutorialPage();
    // Puts the NEXT box in the manager while a page waits for it and the board shows, and
    // takes it out (and the ring with it) otherwise.
    void SyncNextBox();
    bool TutorialClickFits(int dx, int dy, bool onShip);
    void CreateStartButton();
    // Input
    void SetAppCursor(int cursor);
    // Pause
    void DrawPauseLayer(Graphics* g);

    const BoardResources* art = nullptr;
    // Index of the enemy being walked by an enemy loop, kept right when
    // DeleteEnemy removes enemies during the walk; -1 outside a walk.
    int enemyCursor = -1;
    bool paused = false;
    unsigned pauseStartTick = 0;  // the platform's millisecond tick when the pause began
};

}  // namespace Vela
