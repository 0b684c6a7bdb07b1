#!/usr/bin/env bash
# Plays the game with random input for a long time: the random-event test program
# (tests/randomplay) with EVENTS events (default one million) from SEED (default 1),
# split into SHARDS plays of consecutive seeds run one after another (default 10, so that
# a failure is replayed from a short play). Builds into build/ first.
# Usage: tools/random-play.sh [EVENTS] [SEED] [SHARDS]
set -euo pipefail
cd "$(dirname "$0")/.."
events="${1:-1000000}"
seed="${2:-1}"
shards="${3:-10}"
build="${SALTREACH_BUILD_DIR:-build}"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSALTREACH_WERROR=ON >/dev/null
cmake --build "$build" --target test_randomplay
start=$(date +%s)
for ((i = 0; i < shards; i++)); do
  s=$((seed + i))
  echo "== seed $s, $((events / shards)) events"
  SALTREACH_RANDOM_SEED=$s SALTREACH_RANDOM_EVENTS=$((events / shards)) \
    "$build/tests/test_randomplay" --gtest_brief=1
done
echo "== $events events in $(( $(date +%s) - start )) s"
