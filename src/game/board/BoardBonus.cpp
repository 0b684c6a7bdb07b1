// The bonus level's rules: placing graves and the chest, and digging.
#include <cstdlib>

#include "game/board/Board.h"
#include "game/shell/SRApp.h"

namespace Vela {

namespace {

constexpr int kField = 9;
constexpr int kChest = -2;
constexpr int kGrave = -3;
constexpr int kChestDug = 99;
constexpr int kGraveDug = 100;

} // namespace

// The square (col, row), dug first, is kept free. When more graves are asked for
// than the field holds, placing stops once only that square is left.
void Board::GenBonusLevel(int col, int row)
{
    auto draw = [&](int& c, int& r) {
        int free = 0;
        for (int i = 0; i < kField; ++i)
            for (int j = 0; j < kField; ++j)
                free += (bonusGrid[i][j] == -1 && !(i == col && j == row)) ? 1 : 0;
        if (free == 0)
            return false;
        do {
            c = static_cast<int>(random() % kField);
            r = static_cast<int>(random() % kField);
        } while (bonusGrid[c][r] != -1 || (c == col && r == row));
        return true;
    };
    int c = 0, r = 0;
    for (int i = 0; i < level / 10 + 13; ++i)
        if (draw(c, r))
            bonusGrid[c][r] = kGrave;
    if (draw(c, r)) {
        bonusGrid[c][r] = kChest;
        treasureCol = c;
        treasureRow = r;
    }
    lastDigCol = lastDigRow = -1;
    bonusGenerated = true;
}

int Board::GravesAround(int c, int r) const
{
    int count = 0;
    for (int i = -1; i <= 1; ++i)
        for (int j = -1; j <= 1; ++j) {
            int nc = c + i, nr = r + j;
            if ((i != 0 || j != 0) && nc >= 0 && nc < kField && nr >= 0 && nr < kField &&
                (bonusGrid[nc][nr] == kGrave || bonusGrid[nc][nr] == kGraveDug))
                ++count;
        }
    return count;
}

void Board::BonusClick(int c, int r)
{
    if (bonusState == 1) {
        if (updateCnt - bonusWonTick > 49)
            EndBonusLevel();
        return;
    }
    if (bonusState == 2) {
        EndBonusLevel();
        return;
    }
    if (c < 0 || c >= kField || r < 0 || r >= kField || bonusGrid[c][r] >= 0)
        return;
    if (!bonusGenerated)
        GenBonusLevel(c, r);
    if (bonusGrid[c][r] == kChest) {
        bonusGrid[c][r] = kChestDug;
        bonusWonTick = updateCnt;
        bonusState = 1;
        app->DoMusic(16, false);
        app->DoMusic(16, false);
    } else if (bonusGrid[c][r] == kGrave) {
        bonusGrid[c][r] = kGraveDug;
        DoGhost(c + 1, r + 1);
        bonusState = 2;
        bonusLostTick = updateCnt;
        app->PlaySample(SOUND_BONUSLOSE);
    } else {
        app->PlaySample(SOUND_BONUSDIG, GetPanAt(c));
        bonusGrid[c][r] = GravesAround(c, r);
        if (bonusGrid[c][r] != 0)
            app->PlaySample(SOUND_BONUSGRAVES, GetPanAt(c));
        lastDigCol = c;
        lastDigRow = r;
    }
}

void Board::EndBonusLevel()
{
    bonusLevel = false;
    DeleteAnims();
    DoNextLevel();
}

} // namespace Vela
