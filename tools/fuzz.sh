#!/usr/bin/env bash
# Builds the libFuzzer targets with clang-14 and runs each one for a bounded time.
# Usage: tools/fuzz.sh [seconds-per-target]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-30}"
SALTREACH_EXTRA_PACKAGES="clang-14 libclang-rt-14-dev" tools/setup.sh
ls fuzz/*.cpp >/dev/null 2>&1 || { echo "no fuzz targets"; exit 0; }

build=build-fuzz
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link" -DSALTREACH_SANITIZE=address,undefined \
  -DSALTREACH_FUZZ=ON -DSALTREACH_TESTS=OFF -DSALTREACH_BENCH=OFF >/dev/null
targets=$(for f in fuzz/*.cpp; do n=$(basename "$f" .cpp); echo "fuzz_$n"; done)
# shellcheck disable=SC2086
cmake --build "$build" --target $targets

for t in $targets; do
  name=${t#fuzz_}
  corpus="$build/corpus/$name"
  mkdir -p "$corpus"
  # Seed inputs live beside the target, in fuzz/seeds/<name>/ when there are any.
  seeds=()
  [ -d "fuzz/seeds/$name" ] && seeds=("fuzz/seeds/$name")
  echo "== $t for ${seconds}s"
  "$build/fuzz/$t" -max_total_time="$seconds" -rss_limit_mb=2048 -print_final_stats=0 \
    "$corpus" "${seeds[@]}" 2>&1 | tail -n 3
done
