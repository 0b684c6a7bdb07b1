#!/usr/bin/env bash
# Compares the board's idle processor use of two builds of the game, measured at the same
# time. One run of tools/measure-performance.sh wanders by a third on a shared machine from
# one quarter of an hour to the next; two runs side by side, each on its own Xvfb display,
# meet the same conditions, so their difference is the programs'.
#
#   tools/measure-side-by-side.sh before-executable after-executable [rounds] [case] [idle seconds]
#
# The case is one of "default 1x fullscreen 3x" (1x by default); 3 rounds of 20 s idle
# periods by default. Prints the board idle figures of each round, before and after.
set -uo pipefail
cd "$(dirname "$0")/.."

BEFORE=$(realpath "${1:?the executable before}")
AFTER=$(realpath "${2:?the executable after}")
ROUNDS=${3:-3}
CASE=${4:-1x}
IDLE=${5:-20}
WORK=$(mktemp -d /tmp/saltreach-side-by-side-XXXXXX)
trap 'rm -rf "$WORK"' EXIT

board_idle() { awk '/idle CPU, board/ { print $4 }' "$1"; }

echo "board idle, $CASE, $IDLE s periods: before / after"
for round in $(seq "$ROUNDS"); do
  tools/measure-performance.sh "$BEFORE" "$IDLE" "$CASE" >"$WORK/before" 2>&1 &
  tools/measure-performance.sh "$AFTER" "$IDLE" "$CASE" >"$WORK/after" 2>&1 &
  wait
  echo "round $round: $(board_idle "$WORK/before") % / $(board_idle "$WORK/after") %"
done
