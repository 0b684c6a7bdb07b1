// Level generation drawn from the game's own generator keeps the rules' distribution:
// over 2,000 seeds per skill level, the mean numbers of islands and of each enemy kind
// are what the rules give, islands take each look about half the time, and the ships
// spread evenly left and right of the start.
#include <gtest/gtest.h>

#include <cmath>

#include "FakeGameApp.h"
#include "game/board/Chance.h"

namespace Vela {
namespace {

// The level's contents worked out from the rules directly, for this test alone.
struct Expected {
    double pirates, islands, crimson, blue, ghosts, monsters;
};

Expected FromTheRules(int level, int skill) {
    const int g = level + 10 * skill - 20;
    Expected e{};
    if (g >= 0) {
        const int q = g / 10, r = g % 10;
        e.pirates = q + 4 + (r == 2) + 2 * (r == 3) + 4 * (r == 8);
        e.islands = e.pirates - 2;
        e.crimson = (r == 4 || r == 6) ? q + 1 : 0;
        e.blue = r == 7 ? q + 1 : 0;
        e.ghosts = r == 9 ? q + 1 : 0;
        e.monsters = (r == 5 || r == 6) ? 1 : 0;
        if (g > 30)
            e.crimson += q - 2;
    } else {
        const int k = (g + 10 == 1 || g + 10 == 2 || g + 10 == 7)   ? 1
                      : (g + 10 == 3 || g + 10 == 4 || g + 10 == 8) ? 2
                                                                    : 3;
        e.pirates = k + 2;
        e.islands = (g + 10) % 2 != 0 ? 4 * k : 3 * k;
        e.crimson = g + 10 >= 7 ? 1 : 0;
    }
    return e;
}

void ExpectWithinTwoPercent(double mean, double expected, const char* what) {
    if (expected == 0)
        EXPECT_EQ(mean, 0) << what;
    else
        EXPECT_LE(std::abs(mean - expected), 0.02 * expected) << what << ": " << mean;
}

TEST(LevelStatistics, TwoThousandSeedsPerSkillKeepTheRulesMeans) {
    ScopedChanceSource ownRules(ChanceStream::Rules, nullptr);
    ScopedChanceSource ownCosmetic(ChanceStream::Cosmetic, nullptr);
    constexpr int kSeeds = 2000;
    for (int skill = 1; skill <= 3; ++skill) {
        FakeGameApp host;
        host.skillLevel = skill;
        Board board(&host);
        for (int level : {1, 9, 19, 39, 61}) {
            SCOPED_TRACE("skill " + std::to_string(skill) + ", level " + std::to_string(level));
            double kinds[5] = {}, islands = 0, firstLook = 0, shipColumns = 0, ships = 0;
            for (int seed = 0; seed < kSeeds; ++seed) {
                board.SeedRules(static_cast<uint64_t>(seed) * 7919 + level);
                board.level = level - 1;
                board.lives = 3;
                board.DoNextLevel();
                for (const Enemy* e : board.enemies) {
                    ++kinds[e->kind];
                    shipColumns += e->col;
                    ++ships;
                }
                for (const auto& column : board.islands)
                    for (int look : column) {
                        islands += look != 0;
                        firstLook += look == 1;
                    }
            }
            const Expected e = FromTheRules(level, skill);
            ExpectWithinTwoPercent(islands / kSeeds, e.islands, "islands");
            ExpectWithinTwoPercent(kinds[ENEMY_RED_PIRATE] / kSeeds, e.pirates, "red pirates");
            ExpectWithinTwoPercent(kinds[ENEMY_CRIMSON_PIRATE] / kSeeds, e.crimson, "crimson");
            ExpectWithinTwoPercent(kinds[ENEMY_BLUE_PIRATE] / kSeeds, e.blue, "blue pirates");
            ExpectWithinTwoPercent(kinds[ENEMY_GHOST_SHIP] / kSeeds, e.ghosts, "ghost ships");
            ExpectWithinTwoPercent(kinds[ENEMY_SEA_MONSTER] / kSeeds, e.monsters, "sea monsters");
            // Chance itself, within four standard errors: each look of island half the
            // time, the ships centred on column 5 (columns spread by about 3.5).
            EXPECT_NEAR(firstLook / islands, 0.5, 4 * std::sqrt(0.25 / islands));
            EXPECT_NEAR(shipColumns / ships, 5.0, 4 * 3.5 / std::sqrt(ships));
        }
    }
}

}  // namespace
}  // namespace Vela
