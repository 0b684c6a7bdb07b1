// The player's turn: starting a move, turning, sailing with wakes, the whirlpool
// trip, broadsides and the line-of-fire queries.
#include <cstdlib>

#include "game/board/Board.h"
#include "game/board/BoardHost.h"
#include "game/board/GameIds.h"

namespace Vela {

namespace {

struct Side {
    int dx;
    int dy;
};

// Sides A and B of a heading; odd headings (only while turning) have none.
void SidesOf(int heading, Side& a, Side& b) {
    a = b = Side{0, 0};
    if (heading % 2 != 0)
        return;
    switch (heading % 8) {
        case 0:
            a = {-1, 0};
            b = {1, 0};
            break;
        case 2:
            a = {-1, -1};
            b = {1, 1};
            break;
        case 4:
            a = {0, -1};
            b = {0, 1};
            break;
        case 6:
            a = {-1, 1};
            b = {1, -1};
            break;
    }
}

}  // namespace

// One step of the shorter way from heading toward target; a half turn goes
// counter-clockwise.
int Sea::TurnToward(int heading, int target) {
    if (heading < target)
        heading += (target - heading <= 7) ? 1 : -1;
    else if (heading > target)
        heading += (heading - target > 7) ? 1 : -1;
    if (heading == 16)
        return 0;
    if (heading == -1)
        return 15;
    return heading;
}

int Sea::HeadingOf(int dx, int dy) {
    static const int headings[3][3] = {{14, 12, 10}, {0, 0, 8}, {2, 4, 6}};  // [dx + 1][dy + 1]
    return headings[dx + 1][dy + 1];
}

bool Sea::CanMoveTo(int col, int row) const {
    return islands[col][row] == 0 && wrecks[col][row] == 0 && !FindEnemyAt(col, row, nullptr);
}

// Gives the ship its goal and hands over to UpdateShipTurning; the journal entry is chosen by the
// destination, so a move onto an active whirlpool is logged as a whirlpool trip from the start.
void Board::StartMove(int dx, int dy, int panCol) {
    shipBlink = false;
    shipTargetHeading = HeadingOf(dx, dy);
    shipDestCol = shipCol + dx;
    shipDestRow = shipRow + dy;
    Journal(ActiveWhirlpoolAt(shipDestCol, shipDestRow) ? JOURNAL_WHIRLPOOL : JOURNAL_SAIL,
            shipDestCol, shipDestRow);
    scoresDue = true;
    phase = PHASE_TURNING;
    app->PlaySample(SOUND_MOVEGOOD, GetPanAt(panCol));
}

// Movement runs only on even updates. A gun set to 14 by LaunchBroadside loses one every fourth
// update, so it reads as firing (at least 0) for 15 decrements, that is 60 updates.
void Board::UpdateYou() {
    // The whirlpool phases drive shipFrame as their own counter, so it is left alone there.
    if (phase != PHASE_WHIRL_IN && phase != PHASE_WHIRL_OUT)
        ++shipFrame;
    if (extraLifeTimer > 0)
        --extraLifeTimer;
    if (updateCnt % 2 != 0)
        return;
    if (updateCnt % 4 == 0)
        for (auto& side : shipGuns)
            for (int& gun : side)
                if (gun >= 0)
                    --gun;
    // Sinking and respawn are handled before the phase step, and a ship afloat in the player or
    // respawn phase only reads the keys.
    UpdateSinkingAndRespawn();
    if ((phase == PHASE_PLAYER || phase == PHASE_RESPAWN) && !shipSunk) {
        ReadKeyboard();
        return;
    }
    switch (phase) {
        case PHASE_TURNING:
            UpdateShipTurning();
            break;
        case PHASE_SAILING:
            UpdateShipSailing();
            break;
        case PHASE_WHIRL_IN:
            UpdateWhirlIn();
            break;
        case PHASE_WHIRL_OUT:
            UpdateWhirlOut();
            break;
        default:
            break;
    }
}

void Board::UpdateShipTurning() {
    // Each even update turns one sixteenth; the first turn also ends the start hint.
    if (shipHeading != shipTargetHeading) {
        startHint = false;
        shipHeading = TurnToward(shipHeading, shipTargetHeading);
        return;
    }
    scoresDue = true;
    shipStep = 0;
    phase = PHASE_SAILING;
}

void Board::UpdateShipSailing() {
    int dx = shipDestCol - shipCol;
    int dy = shipDestRow - shipRow;
    // shipStep is the pixel offset along the move and grows by 3: 0, 3, …, 39 sail, and 42
    // arrives, so a move takes 15 even updates. Wakes fall on steps 0, 6, …, 36, two each, 8 and 9
    // pixels behind the ship.
    if (shipStep <= 41) {
        if (shipStep % 6 == 0) {
            // Headings 4 and 12 move along a row, so the wake is lowered 5 pixels there.
            int lift = (shipHeading == 4 || shipHeading == 12) ? 5 : 0;
            for (int back : {8, 9})
                DoWake(GetXAt(shipCol) + dx * (shipStep - back),
                       GetYAt(shipRow) + dy * (shipStep - back) + lift);
        }
        shipStep += 3;
        return;
    }
    shipCol = shipDestCol;
    shipRow = shipDestRow;
    shipStep = 0;
    // Arriving on an active whirlpool starts the trip instead of the enemies' turn.
    if (ActiveWhirlpoolAt(shipCol, shipRow)) {
        phase = PHASE_WHIRL_IN;
        scoresDue = true;
        app->PlaySample(SOUND_WHIRLOUT, GetPanAt(shipCol));
        shipFrame = 0;
        return;
    }
    PrepareEnemyTurn();
}

void Board::UpdateWhirlIn() {
    // The ship spins with rising heading until it faces 0, then shipFrame counts from 1 to 30
    // before the ship is placed elsewhere.
    if (shipHeading != 0) {
        shipHeading = (shipHeading + 1) % 16;
        return;
    }
    if (++shipFrame <= 29)
        return;
    PlaceShipSafe();
    shipHeading = 0;
    shipFrame = 30;
    phase = PHASE_WHIRL_OUT;
    scoresDue = true;
    app->PlaySample(SOUND_WHIRLIN, GetPanAt(shipCol));
}

void Board::UpdateWhirlOut() {
    // shipFrame runs down from 30, then the heading falls one step at a time (0, 15, 14, …) until
    // it faces 4.
    if (shipFrame > 0)
        --shipFrame;
    else if (shipHeading != 4)
        shipHeading = (shipHeading + 15) % 16;
    else
        PrepareEnemyTurn();
}

void Board::LaunchBroadside(int col, int row, int heading, int owner, int (&guns)[3][3]) {
    Side sides[2];
    SidesOf(heading, sides[0], sides[1]);
    for (const Side& side : sides) {
        if (side.dx == 0 && side.dy == 0)
            continue;
        int length = 0;
        // A ball's range is the count of open squares on that side, at most 3; the board edge and
        // islands stop it, ships do not. With no open square next to the ship, that side launches
        // nothing and its gun stays cold.
        while (length < 3) {
            int c = col + (length + 1) * side.dx;
            int r = row + (length + 1) * side.dy;
            if (!OnBoard(c, r) || islands[c][r] != 0)
                break;
            ++length;
        }
        if (length == 0)
            continue;
        Projectile* p = new Projectile;
        p->owner = owner;
        p->col = col + side.dx;
        p->row = row + side.dy;
        p->dCol = side.dx;
        p->dRow = side.dy;
        p->range = length;
        // A one-square shot starts at height 0 and drops; a longer one starts at -7 and rises to 5
        // in UpdateProjectile.
        p->height = length == 1 ? 0 : -7;
        projectiles.push_back(p);
        // The gun is indexed by the side's offset, as the arrow images are.
        guns[side.dx + 1][side.dy + 1] = 14;
    }
}

void Board::PrepareCannons() {
    Journal(JOURNAL_FIRE);
    LaunchBroadside(shipCol, shipRow, shipHeading, 0, shipGuns);
    // The phase changes even when nothing was launched; FinishShipFire then finds the list empty
    // and goes on to the enemies.
    if (!projectiles.empty())
        app->PlaySample(SOUND_BOOM, GetPanAt(shipCol));
    scoresDue = true;
    phase = PHASE_SHIP_FIRE;
}

bool Sea::CanShootAt(int col, int row, int heading, int targetCol, int targetRow, int range) const {
    Side sides[2];
    SidesOf(heading, sides[0], sides[1]);
    for (const Side& side : sides) {
        if (side.dx == 0 && side.dy == 0)
            continue;
        // Uses the same open-line rule as LaunchBroadside, so a ship in the line does not shield
        // the target.
        for (int i = 1; i <= range; ++i) {
            int c = col + i * side.dx;
            int r = row + i * side.dy;
            if (!OnBoard(c, r) || islands[c][r] != 0)
                break;
            if (c == targetCol && r == targetRow)
                return true;
        }
    }
    return false;
}

int Sea::CannonLife(int col, int row, int heading, int firstCol, int firstRow) const {
    int dc = firstCol - col;
    int dr = firstRow - row;
    bool onSide = false;
    if (heading % 2 == 0) {
        switch (heading % 8) {
            case 0:
                onSide = dr == 0 && std::abs(dc) == 1;
                break;
            case 2:
                onSide = dc == dr && std::abs(dc) == 1;
                break;
            case 4:
                onSide = dc == 0 && std::abs(dr) == 1;
                break;
            case 6:
                onSide = (dc == -1 && dr == 1) || (dc == 1 && dr == -1);
                break;
        }
    }
    if (!onSide)
        return 0;
    // Each step after the first looks at the square the ball has just left. With open sea and an
    // enemy on the second square, the count reaches 2 and stops at the third square.
    int count = 0;
    int prevCol = col, prevRow = row;
    for (int i = 1; i <= 3; ++i) {
        int c = firstCol + (i - 1) * dc;
        int r = firstRow + (i - 1) * dr;
        if (!OnBoard(c, r) || islands[c][r] != 0 || FindEnemyAt(prevCol, prevRow, nullptr))
            break;
        ++count;
        prevCol = c;
        prevRow = r;
    }
    return count;
}

}  // namespace Vela
