#!/usr/bin/env bash
# Plays the game with random input for a long time: the random-event test program
# (tests/randomplay) with EVENTS events (default one million) from SEED (default 1),
# split into SHARDS plays of consecutive seeds (default 10, so that a failure is replayed
# from a short play), JOBS of them at a time (default 1). Builds into build/ first.
# Usage: tools/random-play.sh [EVENTS] [SEED] [SHARDS] [JOBS]
set -euo pipefail
cd "$(dirname "$0")/.."
events="${1:-1000000}"
seed="${2:-1}"
shards="${3:-10}"
jobs="${4:-1}"
build="${SALTREACH_BUILD_DIR:-build}"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSALTREACH_WERROR=ON >/dev/null
cmake --build "$build" --target test_randomplay
start=$(date +%s)
play() {
  local s=$1 out
  out=$(SALTREACH_RANDOM_SEED=$s SALTREACH_RANDOM_EVENTS=$((events / shards)) \
    "$build/tests/test_randomplay" --gtest_brief=1 2>&1) && status=0 || status=$?
  printf '== seed %s, %s events\n%s\n' "$s" "$((events / shards))" "$out"
  return "$status"
}
export -f play
export events shards build
clean=0
seq "$seed" $((seed + shards - 1)) | xargs -P "$jobs" -I{} bash -c 'play {}' || clean=1
echo "== $events events in $(($(date +%s) - start)) s$([ "$clean" = 0 ] || echo ', with failures')"
exit "$clean"
