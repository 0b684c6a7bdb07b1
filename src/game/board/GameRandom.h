// GameRandom: the game's own generator, PCG32 (a 64-bit linear congruential state with
// the XSH-RR output: xorshift high, random rotate) as published by its author. It is
// small, fast, has no bad seeds and is the same on every machine and C library, so a
// game's seed and its player's commands replay it exactly.
//
// The rules draw from one stream whose whole state is a single 64-bit word (the Sea's
// randomState): the game's increment below is fixed. Seeding follows the reference
// procedure (state 0, step, add the seed, step), so Pcg32(seed, sequence) gives the
// reference outputs for any (seed, sequence) pair.
#pragma once

#include <cstdint>

namespace Vela {

class Pcg32 {
public:
    static constexpr uint64_t kMultiplier = 6364136223846793005ULL;
    // The sequence every game stream uses; its increment is (sequence << 1) | 1.
    static constexpr uint64_t kGameSequence = 0x5A17EAC4ULL;

    constexpr Pcg32(uint64_t seed, uint64_t sequence) : inc((sequence << 1) | 1u) {
        Step();
        state += seed;
        Step();
    }

    constexpr uint32_t Next() {
        const uint64_t old = state;
        Step();
        return Output(old);
    }

    // The generator's output for a state (before the step that leaves it).
    static constexpr uint32_t Output(uint64_t old) {
        const uint32_t xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
        const uint32_t rot = static_cast<uint32_t>(old >> 59u);
        return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
    }

    // --- The game's stream, kept as one word of state ---
    static constexpr uint64_t GameIncrement() { return (kGameSequence << 1) | 1u; }
    static constexpr uint64_t GameState(uint64_t seed) { return Pcg32(seed, kGameSequence).state; }
    static constexpr uint32_t NextGame(uint64_t& gameState) {
        const uint64_t old = gameState;
        gameState = old * kMultiplier + GameIncrement();
        return Output(old);
    }

    uint64_t state = 0;
    uint64_t inc = 1;

private:
    constexpr void Step() { state = state * kMultiplier + inc; }
};

}  // namespace Vela
