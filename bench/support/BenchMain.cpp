// The entry of the benchmarks that run headless: the null platform, then Google Benchmark.
#include <benchmark/benchmark.h>

#include "platform/null/NullPlatform.h"

int main(int argc, char** argv) {
    Vela::InstallNullPlatform();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
