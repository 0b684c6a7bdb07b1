// The game's generator against its published reference values, the seam that lets the
// board's draw-by-draw tests keep the C library's stream, and the two streams kept apart.
#include <gtest/gtest.h>

#include <cstdlib>

#include "FakeGameApp.h"
#include "game/board/Chance.h"
#include "game/board/GameRandom.h"

namespace Vela {
namespace {

// The board's tests were written draw by draw against random() after srandom(seed):
// both streams answer from it here unless a test puts the game's own back.
class LibcChanceEverywhere : public ::testing::Environment {
public:
    void SetUp() override {
        SetChanceSource(ChanceStream::Rules, &libc);
        SetChanceSource(ChanceStream::Cosmetic, &libc);
    }
    void TearDown() override {
        SetChanceSource(ChanceStream::Rules, nullptr);
        SetChanceSource(ChanceStream::Cosmetic, nullptr);
    }

private:
    LibcChance libc;
};

[[maybe_unused]] ::testing::Environment* const gLibcChance =
    ::testing::AddGlobalTestEnvironment(new LibcChanceEverywhere);

TEST(GameRandom, GivesThePublishedReferenceOutputs) {
    // The generator's own demonstration: seed 42, sequence 54.
    Pcg32 reference(42, 54);
    const uint32_t expected[] = {0xa15c02b7u, 0x7b47f409u, 0xba1d3330u,
                                 0x83d2f293u, 0xbfa4784bu, 0xcbed606eu};
    for (uint32_t value : expected) EXPECT_EQ(reference.Next(), value);
}

TEST(GameRandom, GameStreamsArePinnedForTwoSeeds) {
    // A change of algorithm, sequence or seeding would change every recorded game.
    struct Case {
        uint64_t seed;
        uint32_t first[5];
    };
    const Case cases[] = {
        {1, {0x2880a058u, 0x376ef13au, 0x0b3df754u, 0xee37d626u, 0x2bf9f857u}},
        {20261213, {0x55efa579u, 0xe6a1fd13u, 0x073f7082u, 0xe9ed227au, 0x22fb4f2au}},
    };
    for (const Case& c : cases) {
        uint64_t state = Pcg32::GameState(c.seed);
        for (uint32_t value : c.first) EXPECT_EQ(Pcg32::NextGame(state), value) << c.seed;
    }
}

TEST(Chance, RulesDrawFromTheGamesOwnStateUnlessASourceStandsIn) {
    ScopedChanceSource own(ChanceStream::Rules, nullptr);
    Sea a, b;
    a.SeedRules(99);
    b.SeedRules(99);
    for (int i = 0; i < 100; ++i) {
        const long draw = a.Random();
        ASSERT_GE(draw, 0);
        ASSERT_LT(draw, 1L << 31);
        ASSERT_EQ(draw, b.Random());
    }
    // The cosmetic stream in between changes nothing in the rules' stream.
    const long next = a.Random();
    for (int i = 0; i < 10; ++i) CosmeticRandom();
    EXPECT_EQ(b.Random(), next);

    LibcChance libc;
    ScopedChanceSource standIn(ChanceStream::Rules, &libc);
    srandom(5);
    const long fromLibc = random();
    srandom(5);
    const unsigned long long before = a.randomState;
    EXPECT_EQ(a.Random(), fromLibc);
    EXPECT_EQ(a.randomState, before);
}

TEST(Chance, ABoardsLevelDependsOnItsSeedOnly) {
    ScopedChanceSource ownRules(ChanceStream::Rules, nullptr);
    ScopedChanceSource ownCosmetic(ChanceStream::Cosmetic, nullptr);
    auto levelOf = [](uint64_t seed, int cosmeticDraws) {
        FakeGameApp host;
        host.skillLevel = 3;
        host.gameSeed = seed;
        for (int i = 0; i < cosmeticDraws; ++i) CosmeticRandom();
        srandom(static_cast<unsigned>(cosmeticDraws));
        Board board(&host);
        Sea sea = board;
        return sea;
    };
    EXPECT_TRUE(levelOf(7, 0) == levelOf(7, 13));
    EXPECT_FALSE(levelOf(7, 0) == levelOf(8, 0));
}

}  // namespace
}  // namespace Vela
