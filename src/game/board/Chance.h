// Chance: the two streams the game draws from, and the seam through which a test or a
// tool supplies either of them.
//
// - The rules' stream belongs to each game (Sea::Random, state Sea::randomState, seeded
//   by the game's seed): level generation, pursuit ties, the monster's wandering, the
//   whirlpools that come and go, a safe square after a sinking or a whirlpool, the bonus
//   level's graves. Only the rules draw from it, so a game's course depends on its seed
//   and the player's commands alone, never on how many updates passed between them.
// - The cosmetic stream (CosmeticRandom) is for everything that only changes the
//   picture or the sound: water sparkles, pixels, blotches and waves, ships' and
//   whirlpools' start frames, the talking pirate, the title and the intro. A board seeds
//   it from its game's seed, so a replay also looks like the game it replays.
//
// SetChanceSource puts a ChanceSource in place of either stream (null restores the
// game's own); LibcChance answers with the C library's random(), so a test that seeds
// srandom() sees the draws it was written for.
#pragma once

#include <cstdint>
#include <cstdlib>

namespace Vela {

enum class ChanceStream { Rules = 0, Cosmetic = 1 };

class ChanceSource {
public:
    virtual ~ChanceSource() = default;
    // A number in 0 .. 2^31 - 1, like random().
    virtual long Draw() = 0;
};

class LibcChance : public ChanceSource {
public:
    long Draw() override { return random(); }
};

// Null puts the game's own generator back. The source is not owned.
void SetChanceSource(ChanceStream stream, ChanceSource* source);
ChanceSource* GetChanceSource(ChanceStream stream);

// Puts a source in place for the lifetime of the guard, then restores what was there.
class ScopedChanceSource {
public:
    ScopedChanceSource(ChanceStream stream, ChanceSource* source)
        : stream(stream), previous(GetChanceSource(stream)) {
        SetChanceSource(stream, source);
    }
    ~ScopedChanceSource() { SetChanceSource(stream, previous); }
    ScopedChanceSource(const ScopedChanceSource&) = delete;
    ScopedChanceSource& operator=(const ScopedChanceSource&) = delete;

private:
    ChanceStream stream;
    ChanceSource* previous;
};

// One draw of the rules' stream, advancing `state` (unless a source stands in).
long DrawRules(uint64_t& state);

// One draw of the cosmetic stream, in 0 .. 2^31 - 1.
long CosmeticRandom();
void SeedCosmetic(uint64_t seed);

// A fresh game seed, 62 bits from the C library's stream, which the application seeds
// from the clock at start (so a test that seeds srandom() gets the same games again).
uint64_t FreshGameSeed();

}  // namespace Vela
