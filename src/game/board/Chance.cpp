// The rules' and the cosmetic streams, and the test seam in front of both.
#include "game/board/Chance.h"

#include "game/board/GameRandom.h"

namespace Vela {

namespace {

ChanceSource* gChanceSources[2] = {nullptr, nullptr};
uint64_t gCosmeticState = Pcg32::GameState(0xC05E71C5ULL);

// The generator's 32 bits, shifted into random()'s range so that every draw site
// keeps the arithmetic (and the sign) it was written with.
long ToDraw(uint32_t bits) {
    return static_cast<long>(bits >> 1);
}

}  // namespace

void SetChanceSource(ChanceStream stream, ChanceSource* source) {
    gChanceSources[static_cast<int>(stream)] = source;
}

ChanceSource* GetChanceSource(ChanceStream stream) {
    return gChanceSources[static_cast<int>(stream)];
}

long DrawRules(uint64_t& state) {
    if (ChanceSource* source = gChanceSources[static_cast<int>(ChanceStream::Rules)])
        return source->Draw();
    return ToDraw(Pcg32::NextGame(state));
}

long CosmeticRandom() {
    if (ChanceSource* source = gChanceSources[static_cast<int>(ChanceStream::Cosmetic)])
        return source->Draw();
    return ToDraw(Pcg32::NextGame(gCosmeticState));
}

void SeedCosmetic(uint64_t seed) {
    // Another sequence than the rules' own seeding would give, so the two streams of
    // one game never run in step.
    gCosmeticState = Pcg32(seed, Pcg32::kGameSequence + 1).state;
}

uint64_t FreshGameSeed() {
    const uint64_t high = static_cast<uint64_t>(random());
    const uint64_t low = static_cast<uint64_t>(random());
    return (high << 31) ^ low;
}

}  // namespace Vela
