// Reading animation files: the game's own, and a 71-byte file whose row asks for 910,000
// frames, which the reader must refuse at once rather than build.
#include <benchmark/benchmark.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "game/board/AnimsFile.h"

using namespace Vela;

namespace {

// Only its address is used: every image lookup made while parsing returns it as a non-null Image
// pointer, so the parser can run without any loaded art.
int gSomeImage;

// Each call parses into a fresh map and a fresh warning stream, so nothing carries over between
// iterations; only the Result is kept, and the parsed anims and warnings are discarded.
AnimsFile::Result ReadAnims(const std::string& text) {
    std::map<std::string, Anim> anims;
    std::ostringstream warnings;
    return AnimsFile::Parse(
        text, anims, [](const std::string&) { return reinterpret_cast<Image*>(&gSomeImage); },
        warnings);
}

void HugeRowIsRefused(benchmark::State& state) {
    const std::string text =
        "EXPLODE fxexplode 0 0 0\nhr 910000 0 0 64 64 4\n\nSPLASH fxsplash 0 0 0\n\n\n";
    for (auto _ : state) {
        AnimsFile::Result result = ReadAnims(text);
        // Refusal is the expected outcome, so only an accepted file marks the run as failed.
        if (result.ok)
            state.SkipWithError("the 910,000-frame row was accepted");
        benchmark::DoNotOptimize(result);
    }
    // Throughput is counted over the input bytes alone.
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(HugeRowIsRefused);

void GameAnimsFile(benchmark::State& state) {
    std::ifstream file(std::string(SALTREACH_SOURCE_RESOURCES) + "data/anims.txt");
    std::ostringstream text;
    text << file.rdbuf();
    for (auto _ : state) {
        // text.str() returns a new copy of the file's contents on every iteration, so that copy is
        // timed along with the parse.
        AnimsFile::Result result = ReadAnims(text.str());
        if (!result.ok)
            state.SkipWithError("the game's file was refused");
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(GameAnimsFile);

}  // namespace
