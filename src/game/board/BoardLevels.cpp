// The board's model: construction, new games, level generation and placement,
// the tutorial's fixed board, the record lists and the grid geometry.
#include <cstdlib>

#include "base/Clock.h"
#include "framework/widgets/WidgetManager.h"
#include "game/board/Board.h"
#include "game/board/BoardHost.h"
#include "game/board/BoardResources.h"
#include "game/board/EnemyKinds.h"
#include "game/board/GameIds.h"
#include "game/board/GameRandom.h"
#include "game/board/Pirate.h"

namespace Vela {

namespace {

template <typename T>
void DeleteAll(std::vector<T*>& list) {
    for (T* item : list) delete item;
    list.clear();
}

void ClearGrid(Board::Grid& grid) {
    for (auto& column : grid)
        for (int& cell : column) cell = 0;
}

bool InStartBlock(int col, int row) {
    return std::abs(col - 5) <= 2 && std::abs(row - 5) <= 2;
}

// The squares under the "This is your ship" hint box.
bool UnderStartHint(int col, int row) {
    return col >= 3 && col <= 7 && row >= 2 && row <= 3;
}

// Squares that placement may ever use: on the board, no corner, outside the start block.
constexpr int kPlaceableSquares = BOARD_SQUARES * BOARD_SQUARES - 4 - 25;

}  // namespace

Board::Board(BoardHost* app) : app(app), art(&app->Resources()) {
    // The board marks itself dirty every update, but its picture changes in small places.
    redrawsChangesOnly = true;
    ClearGrid(hover);
    StartJournal();
    WriteRecordHeader();
    NewGame();
}

Board::~Board() {
    if (startButton && startButton->widgetManager)
        startButton->widgetManager->RemoveWidget(startButton);
    delete startButton;
    startButton = nullptr;
    if (nextBox && nextBox->widgetManager)
        nextBox->widgetManager->RemoveWidget(nextBox);
    delete nextBox;
    nextBox = nullptr;
    anims.clear();
    DeleteScores();
    DeleteWhirls();
    DeleteEnemies();
    DeleteProjectiles();
}

void Board::RemovedFromManager(WidgetManager* manager) {
    Widget::RemovedFromManager(manager);
    if (startButton && manager)
        manager->RemoveWidget(startButton);
    if (nextBox && manager)
        manager->RemoveWidget(nextBox);
}

// The game's seed starts both streams: the rules' for this game, and the cosmetic one,
// so that a replay looks like its game too.
void Board::StartJournal() {
    const BoardHost::GameStart start = app->NewGameStart();
    journal = GameJournal{};
    journal.seed = start.seed;
    journal.skill = app->SkillLevel();
    journal.programVersion = app->GetProductVersion();
    journal.startTime = start.startTime;
    journal.dailySea = start.dailySea;
    SeedRules(start.seed);
    SeedCosmetic(start.seed);
}

void Board::WriteRecordHeader() {
    record.WriteByte(RECORD_FORMAT_VERSION);
    record.WriteString(app->GetProductName());
    record.WriteString(app->GetProductVersion());
    record.WriteNumBits(app->SkillLevel(), 2);
    record.WriteLong(static_cast<long>(journal.startTime));
}

void Sea::SeedRules(unsigned long long seed) {
    gameSeed = seed;
    randomState = Pcg32::GameState(seed);
}

void Board::RemoveStartButton() {
    if (!startButton)
        return;
    if (startButton->widgetManager)
        startButton->widgetManager->RemoveWidget(startButton);
    app->SafeDeleteWidget(startButton);
    startButton = nullptr;
}

void Board::NewGame() {
    startHint = app->SkillLevel() == 1 && !app->TutorialMode();
    RemoveStartButton();
    scoreStep = 1;
    lives = 3;
    level = 0;
    score = 0;
    shipSunk = false;
    app->SetFirstIntroDone();
    gameSeconds = 0;
    treasuresFound = 0;
    gameStartTime = GetTickCount();
    gameOverTick = 0;
    levelSunk = 0;
    totalSunk = 0;
    DoNextLevel();
}

void Board::EndLevel() {
    phase = PHASE_LEVEL_DONE;
    levelEndPending = false;
    // A ship that went down with the last enemy is dealt with first: once its sinking
    // is over, the sinking ends the level, or the game when that was the last ship.
    // Its explosion usually still runs here anyway; without one (a game that is only
    // checked shows no effects) the level must not end twice.
    if (shipSunk)
        return;
    if (!AnimsEmpty()) {
        levelEndPending = true;
        return;
    }
    AddLevelBonus();
    levelHandedOver = true;
    app->LevelWon();
}

int Board::LevelBonusRate() const {
    return level <= 9 && app->SkillLevel() == 1 ? 5 : 10;
}

int Board::LevelBonus() const {
    return levelSunk * LevelBonusRate();
}

void Board::AddLevelBonus() {
    const int bonus = LevelBonus();
    if ((score + bonus) / 1000 > score / 1000) {
        app->PlaySample(SOUND_BONUSSHIP);
        ++lives;
        extraLifeTimer = 70;
    }
    score += bonus;
}

void Board::DoNextLevel() {
    levelEndPending = false;
    levelHandedOver = false;
    levelStartTick = updateCnt;
    if (Pirate* pirate = app->GetPirate())
        pirate->talkState = -1;
    bonusGenerated = false;
    lastDigCol = lastDigRow = -1;
    ClearGrid(cellPoints);
    scoresDue = true;
    hoverDelay = (level <= 5 && app->SkillLevel() == 1) ? 0 : 60;

    if (!AnimsEmpty()) {
        if (!shipSunk)
            levelEndPending = true;
        return;
    }
    if (lives <= 0) {
        DoGameOver();
        return;
    }
    extraLifeTimer = 0;
    ++level;
    // The hint points at the ship of the first level only; later levels are laid out
    // without it, however quickly the first was won.
    if (level > 1)
        startHint = false;
    levelSkill = app->SkillLevel();
    DeleteWhirls();
    DeleteAnims();
    DeleteProjectiles();
    DeleteEnemies();
    ClearArrows();
    StartLevelMusic();

    if (app->TutorialMode()) {
        DoInitTutorial();
        return;
    }
    if (bonusLevel) {
        phase = PHASE_PLAYER;
        for (auto& column : bonusGrid)
            for (int& cell : column) cell = -1;
        bonusState = 0;
        app->DoBonusLevel();
        return;
    }
    ResetShipForLevel();
    GenerateLevel();
    phase = PHASE_PLAYER;
}

void Board::StartLevelMusic() {
    if (app->TutorialMode()) {
        app->DoMusic(MUSIC_TUTORIAL, true);
        bonusLevel = false;
    } else if (level % 10 == 0) {
        app->DoMusic(MUSIC_BONUS_FIRST + (level / 10) % MUSIC_BONUS_TUNES, true);
        bonusLevel = true;
    } else {
        app->DoMusic(MUSIC_LEVEL_FIRST + (level - 1) % MUSIC_LEVEL_TUNES, true);
        bonusLevel = false;
    }
}

void Board::ResetShipForLevel() {
    pendingAction = -1;  // a press from the last level does not sail in this one
    shipTargetHeading = shipHeading = 4;
    shipStep = 0;
    shipCol = shipRow = 5;
    shipDestCol = shipDestRow = 5;
    shipFrame = static_cast<int>(CosmeticRandom() % 8);
    shipBlink = false;
    for (auto& side : shipGuns)
        for (int& gun : side) gun = -1;
    levelSunk = 0;
    shipSunk = false;
}

LevelContents Sea::GetLevelContents(int level, int skillLevel) {
    LevelContents c;
    int g = level + 10 * skillLevel - 20;
    int q = g / 10;
    int r = g % 10;
    if (g >= 0) {
        c.pirates = q + 4 + (r == 2 ? 1 : 0) + (r == 3 ? 2 : 0) + (r == 8 ? 4 : 0);
        c.islands = c.pirates - 2;
        c.crimson = (r == 4 || r == 6) ? q + 1 : 0;
        c.blue = r == 7 ? q + 1 : 0;
        c.ghosts = r == 9 ? q + 1 : 0;
        c.monsters = (r == 5 || r == 6) ? 1 : 0;
    } else {
        int lv = g + 10;
        int k = (lv == 1 || lv == 2 || lv == 7) ? 1 : (lv == 3 || lv == 4 || lv == 8) ? 2 : 3;
        c.pirates = k + 2;
        c.islands = lv % 2 != 0 ? k * 4 : k * 3;
        c.crimson = lv >= 7 ? 1 : 0;
    }
    if (g > 30)
        c.crimson += q - 2;
    return c;
}

// One placement draw: a column, then a row, again while the square is unusable.
// Gives up (false) without drawing when no usable square is left.
bool Board::DrawPlacement(int& col, int& row, const Grid& shipTaken, bool forIsland,
                          bool underHint) {
    auto usable = [&](int c, int r) {
        if (InStartBlock(c, r) || IsCorner(c, r))
            return false;
        if (forIsland ? islands[c][r] != 0 : (islands[c][r] != 0 || shipTaken[c][r] != 0))
            return false;
        return !(underHint && UnderStartHint(c, r));
    };
    int free = 0;
    for (int c = 0; c < BOARD_SQUARES; ++c)
        for (int r = 0; r < BOARD_SQUARES; ++r) free += usable(c, r) ? 1 : 0;
    if (free == 0)
        return false;
    do {
        col = static_cast<int>(Random() % BOARD_SQUARES);
        row = static_cast<int>(Random() % BOARD_SQUARES);
    } while (!usable(col, row));
    return true;
}

void Board::PlaceIslands(int count) {
    Grid none = {};
    for (int i = 0; i < count; ++i) {
        int col, row;
        if (!DrawPlacement(col, row, none, true, false))
            return;
        islands[col][row] = (Random() % 2 != 0) ? 1 : 2;
    }
}

int Board::PlaceEnemies(const EnemyKindInfo& kind, int count, Grid& shipTaken) {
    const bool underHint = kind.clearOfStartHint && startHint;
    for (int i = 0; i < count; ++i) {
        int col, row;
        if (!DrawPlacement(col, row, shipTaken, false, underHint))
            return i;
        AddEnemy(kind.kind, col, row);
        shipTaken[col][row] = 1;
    }
    return count;
}

Enemy* Board::AddEnemy(int kind, int col, int row) {
    Enemy* e = NewEnemy(kind, col, row, 4, static_cast<int>(CosmeticRandom() % 8));
    enemies.push_back(e);
    return e;
}

void Board::AddCornerWhirlpools() {
    const int corners[4][2] = {{0, 0}, {0, 10}, {10, 0}, {10, 10}};
    for (const auto& corner : corners) {
        Whirlpool* w = new Whirlpool;
        w->col = corner[0];
        w->row = corner[1];
        whirlpools.push_back(w);
    }
}

void Board::GenerateLevel() {
    LevelContents contents = GetLevelContents(level, app->SkillLevel());
    static_assert(kPlaceableSquares == 92);
    ClearGrid(wrecks);
    ClearGrid(islands);
    Grid shipTaken = {};
    PlaceIslands(contents.islands);
    AddCornerWhirlpools();
    // The notice names the first kind with one that the level really placed.
    int notice = -1;
    for (const EnemyKindInfo& kind : kEnemyKinds) {
        if (kind.count == nullptr)
            continue;
        const int placed = PlaceEnemies(kind, contents.*kind.count, shipTaken);
        if (notice < 0 && placed > 0 && kind.warning >= 0)
            notice = kind.warning;
    }
    ShowLevelWarning(notice);
}

void Board::ShowLevelWarning(int enemyNotice) {
    int skill = app->SkillLevel();
    if ((skill == 2 && level > 10) || skill == 3)
        app->DoWarning(WARN_WHIRLPOOLS);
    else if (enemyNotice >= 0)
        app->DoWarning(enemyNotice);
}

// The search always runs (it spends the same Random() draws) even in the
// tutorial, which then puts the ship at its scripted square. A board with no safe
// square at all takes the first open square instead of searching forever.
void Board::PlaceShipSafe() {
    auto safe = [this](int col, int row) {
        if (islands[col][row] != 0 || wrecks[col][row] != 0 || IsCorner(col, row))
            return false;
        for (Enemy* e : enemies)
            if (std::abs(e->col - col) <= 1 && std::abs(e->row - row) <= 1)
                return false;
        return true;
    };
    bool anySafe = false;
    for (int c = 0; c < BOARD_SQUARES && !anySafe; ++c)
        for (int r = 0; r < BOARD_SQUARES && !anySafe; ++r) anySafe = safe(c, r);
    int col = 5, row = 5;
    if (anySafe) {
        DrawPairUntil(BOARD_SQUARES, col, row, safe);
    } else {
        FindOpenSquare(col, row);
    }
    if (app->TutorialMode()) {
        col = 4;
        row = 8;
    }
    shipCol = shipDestCol = col;
    shipRow = shipDestRow = row;
    shipStep = 0;
    shipTargetHeading = shipHeading = 4;
}

void Board::FindOpenSquare(int& col, int& row) const {
    for (int c = 0; c < BOARD_SQUARES; ++c)
        for (int r = 0; r < BOARD_SQUARES; ++r)
            if (!IsCorner(c, r) && islands[c][r] == 0 && wrecks[c][r] == 0 &&
                !FindEnemyAt(c, r, nullptr)) {
                col = c;
                row = r;
                return;
            }
}

Enemy* Sea::FindEnemyAt(int col, int row, Enemy* except) const {
    for (Enemy* e : enemies)
        if (e != except && e->col == col && e->row == row)
            return e;
    return nullptr;
}

void Board::DeleteEnemy(Enemy* enemy) {
    for (size_t i = 0; i < enemies.size(); ++i) {
        if (enemies[i] != enemy)
            continue;
        enemies.erase(enemies.begin() + static_cast<long>(i));
        if (enemyCursor >= 0 && static_cast<int>(i) <= enemyCursor)
            --enemyCursor;
        delete enemy;
        return;
    }
}

void Board::DeleteWhirls() {
    DeleteAll(whirlpools);
}
void Board::DeleteScores() {
    DeleteAll(scoreTexts);
}
void Board::DeleteAnims() {
    anims.clear();
}
void Board::DeleteProjectiles() {
    DeleteAll(projectiles);
}
void Board::DeleteEnemies() {
    DeleteAll(enemies);
}

int Board::GetPanAt(int col) {
    double w = GetXAt(11) - GetXAt(0) + 42;
    return static_cast<int>((w / 2 - GetXAt(col)) / (2 * w) * 800);
}

}  // namespace Vela
