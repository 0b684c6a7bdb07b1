// Safe moves: a move is rehearsed on a copy of the board by the board's own rules, once
// for every outcome of the chance that decides the enemies' answer; it certainly loses
// the ship when every rehearsal sinks it. Such a move is refused while another is left.
#include <cstring>

#include "game/board/Board.h"
#include "game/board/Chance.h"
#include "game/board/EnemyKinds.h"
#include "game/board/GameIds.h"
#include "game/board/QuietBoardHost.h"

namespace Vela {

namespace {

// The application as a rehearsal sees it: the real one's settings and effects table, and
// no sound, music, dialog, pirate or change of screen.
class RehearsalHost : public QuietBoardHost {
public:
    explicit RehearsalHost(BoardHost& real) : real(real) {}

    void LevelWon() override { levelWon = true; }
    int SkillLevel() const override { return real.SkillLevel(); }
    bool TutorialMode() const override { return real.TutorialMode(); }
    const BoardResources& Resources() const override { return real.Resources(); }
    std::string GetProductName() const override { return real.GetProductName(); }
    std::string GetProductVersion() const override { return real.GetProductVersion(); }

    BoardHost& real;
    bool levelWon = false;
};

// What a rehearsal's effects draw: a constant, so that rehearsing leaves the cosmetic
// stream (and whatever stands in for it) where it was.
class StillChance : public ChanceSource {
public:
    long Draw() override { return 0; }
};

// Puts the rehearsal's chance in place of the game's for as long as it lives.
class ScriptedChance {
public:
    explicit ScriptedChance(ChanceScript* script)
        : saved(Sea::chanceScript), cosmetic(ChanceStream::Cosmetic, &still) {
        Sea::chanceScript = script;
    }
    ~ScriptedChance() { Sea::chanceScript = saved; }
    ScriptedChance(const ScriptedChance&) = delete;
    ScriptedChance& operator=(const ScriptedChance&) = delete;

private:
    ChanceScript* saved;
    StillChance still;
    ScopedChanceSource cosmetic;
};

// An enemy's plan for the turn: where it starts, where it goes and how it will face.
struct Plan {
    Board::Square from;
    Board::Square to;
    int heading;
    bool fires;
};

// Far more than a whole turn takes, however long the effects hold it up.
constexpr int kRehearsalUpdates = 5000;

// Plays the rehearsal on to the player's next turn; true when the ship sank. `threats`
// gets where the enemies that sank it started.
bool SinksInRehearsal(Board& copy, const RehearsalHost& host, std::vector<Board::Square>* threats) {
    std::vector<Plan> plans;
    Board::Square shipAt{copy.shipCol, copy.shipRow};
    for (int i = 0; i < kRehearsalUpdates; ++i) {
        copy.Update();
        if (plans.empty() && copy.phase == PHASE_ENEMY_TURN)
            for (Enemy* e : copy.enemies)
                plans.push_back(Plan{{static_cast<int>(e->x), static_cast<int>(e->y)},
                                     {e->col, e->row},
                                     e->targetHeading,
                                     EnemyKindOf(e->kind).fires});
        if (copy.shipSunk) {
            if (threats)
                for (const Plan& p : plans)
                    if (p.to == shipAt || (p.fires && copy.CanShootAt(p.to.col, p.to.row, p.heading,
                                                                      shipAt.col, shipAt.row, 3)))
                        threats->push_back(p.from);
            return true;
        }
        shipAt = Board::Square{copy.shipCol, copy.shipRow};
        if (copy.phase == PHASE_PLAYER || copy.phase == PHASE_LEVEL_DONE ||
            copy.phase == PHASE_GAME_OVER || copy.levelEndPending || host.levelWon)
            return false;
    }
    return false;
}

}  // namespace

Board::Board(BoardHost* host, const Board& from) : Sea(from), app(host), art(&host->Resources()) {
    updateCnt = from.updateCnt;
    anims = from.anims;
    std::memcpy(shipGuns, from.shipGuns, sizeof shipGuns);
}

bool Board::CertainlyLoses(int dx, int dy, bool fire, std::vector<Square>* threats) {
    RehearsalHost host(*app);
    ChanceScript script;
    ScriptedChance scripted(&script);
    int rehearsals = 0;
    std::vector<Square> found;
    do {
        if (++rehearsals > kMaxRehearsals)
            return false;
        script.Rewind();
        host.levelWon = false;
        Board copy(&host, *this);
        if (fire)
            copy.PrepareCannons();
        else
            copy.StartMove(dx, dy, shipCol + dx);
        if (!SinksInRehearsal(copy, host, found.empty() ? &found : nullptr))
            return false;
    } while (script.Advance());
    if (threats)
        *threats = found;
    return true;
}

bool Board::RefuseUnsafeMove(int dx, int dy) {
    if (!app->SafeMoves() || app->TutorialMode() || bonusLevel)
        return false;
    std::vector<Square> threats;
    if (!CertainlyLoses(dx, dy, false, &threats))
        return false;
    // Every way left loses: the player chooses how, the game does not stand in the way.
    bool otherWayOut = !CertainlyLoses(0, 0, true, nullptr);
    for (int ox = -1; ox <= 1 && !otherWayOut; ++ox)
        for (int oy = -1; oy <= 1 && !otherWayOut; ++oy) {
            const int c = shipCol + ox, r = shipRow + oy;
            if ((ox == 0 && oy == 0) || (ox == dx && oy == dy) || !OnBoard(c, r) ||
                !CanMoveTo(c, r))
                continue;
            otherWayOut = !CertainlyLoses(ox, oy, false, nullptr);
        }
    if (!otherWayOut)
        return false;
    app->PlaySample(SOUND_REFUSED);
    threatSquares = threats;
    threatFlashTimer = kThreatFlashUpdates;
    return true;
}

}  // namespace Vela
