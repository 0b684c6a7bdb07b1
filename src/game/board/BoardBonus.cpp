// The bonus level's rules: placing graves and the chest, and digging.
#include <algorithm>
#include <cstdlib>

#include "game/board/Board.h"
#include "game/board/BoardHost.h"
#include "game/board/GameIds.h"

namespace Vela {

namespace {

constexpr int kField = 9;
constexpr int kChest = -2;
constexpr int kGrave = -3;
constexpr int kChestDug = 99;
constexpr int kGraveDug = 100;

}  // namespace

// Graves, then the chest, each drawn as a column and then a row until the square is
// undug and is not (col, row), the square dug first. However many graves the level
// asks for, the chest keeps a square: far beyond any level a game reaches the
// graves would otherwise fill the field and leave a bonus level that cannot be won.
void Sea::GenBonusLevel(int col, int row) {
    int free = 0;
    for (int c = 0; c < kField; ++c)
        for (int r = 0; r < kField; ++r)
            free += (bonusGrid[c][r] == -1 && !(c == col && r == row)) ? 1 : 0;
    auto draw = [&](int& c, int& r) {
        do {
            c = static_cast<int>(Random() % kField);
            r = static_cast<int>(Random() % kField);
        } while (bonusGrid[c][r] != -1 || (c == col && r == row));
    };
    int graves = std::min(level / 10 + 13, free - 1);
    int c = 0, r = 0;
    for (int i = 0; i < graves; ++i) {
        draw(c, r);
        bonusGrid[c][r] = kGrave;
    }
    if (free > 0) {
        draw(c, r);
        bonusGrid[c][r] = kChest;
        treasureCol = c;
        treasureRow = r;
    }
    lastDigCol = lastDigRow = -1;
    bonusGenerated = true;
}

int Sea::GravesAround(int c, int r) const {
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

void Board::BonusClick(int c, int r) {
    if (bonusState == 1) {
        if (updateCnt - bonusWonTick > 49) {
            Journal(JOURNAL_CONTINUE);
            EndBonusLevel();
        }
        return;
    }
    if (bonusState == 2) {
        Journal(JOURNAL_CONTINUE);
        EndBonusLevel();
        return;
    }
    if (c < 0 || c >= kField || r < 0 || r >= kField || bonusGrid[c][r] >= 0)
        return;
    Journal(JOURNAL_DIG, c, r);
    if (!bonusGenerated)
        GenBonusLevel(c, r);
    if (bonusGrid[c][r] == kChest) {
        bonusGrid[c][r] = kChestDug;
        bonusWonTick = updateCnt;
        bonusState = 1;
        // Twice: an immediate switch leaves the music in the slot it started from.
        app->DoMusic(MUSIC_BONUS_CHEST_FOUND, false);
        app->DoMusic(MUSIC_BONUS_CHEST_FOUND, false);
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

void Board::EndBonusLevel() {
    bonusLevel = false;
    DeleteAnims();
    DoNextLevel();
}

}  // namespace Vela
