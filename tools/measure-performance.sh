#!/usr/bin/env bash
# Measures the game as a player meets it, on a private Xvfb display: the time from start to
# the first window, from the key press that skips the splash to the title screen drawn and
# to loading complete, the processor use while idling on the title, intro and board
# screens, and the peak resident memory.
#
#   tools/measure-performance.sh [executable] [idle seconds]
#
# The executable defaults to build/src/saltreach; idle periods default to 20 s. Needs
# Xvfb, xdotool and ImageMagick (installed through tools/setup.sh when missing).
set -euo pipefail
cd "$(dirname "$0")/.."

GAME=$(realpath "${1:-build/src/saltreach}")
IDLE=${2:-20}
[ -x "$GAME" ] || { echo "No executable at $GAME; build it first (./run.sh or cmake)." >&2; exit 2; }
SALTREACH_EXTRA_PACKAGES="xvfb xauth xdotool imagemagick x11-utils bc" tools/setup.sh >/dev/null

WORK=$(mktemp -d /tmp/saltreach-measure-XXXXXX)
cleanup() {
  # The game saves its settings as it quits: let it finish before its folders go.
  if [ -n "${GAME_PID:-}" ]; then
    kill "$GAME_PID" 2>/dev/null || true
    wait "$GAME_PID" 2>/dev/null || true
  fi
  [ -n "${XVFB_PID:-}" ] && kill "$XVFB_PID" 2>/dev/null || true
  rm -rf "$WORK"
}
trap cleanup EXIT

# Xvfb picks a free display and writes its number.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$WORK/display" >/dev/null 2>&1 &
XVFB_PID=$!
for _ in $(seq 100); do [ -s "$WORK/display" ] && break; sleep 0.05; done
[ -s "$WORK/display" ] || { echo "Xvfb did not start." >&2; exit 1; }
export DISPLAY=":$(head -1 "$WORK/display")"

now() { date +%s.%N; }
elapsed() { echo "scale=3; ($2 - $1) / 1" | bc; }

# "r g b" of ImageMagick's txt: listing, one line per pixel.
rgb_lines() { sed -n 's/.*srgba\{0,1\}(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1 \2 \3/p'; }
# One pixel of the window (x, y in game pixels) as "r g b".
pixel() { import -window "$WINDOW" -crop "1x1+$1+$2" txt:- 2>/dev/null | rgb_lines; }
# One pixel of an image file.
file_pixel() { convert "$1" -crop "1x1+$2+$3" txt:- | rgb_lines; }
close_to() {  # two "r g b" strings within a few steps of each other
  read -r r1 g1 b1 <<<"$1"; read -r r2 g2 b2 <<<"$2"
  [ -n "$r1" ] && [ $(( (r1-r2)*(r1-r2) + (g1-g2)*(g1-g2) + (b1-b2)*(b1-b2) )) -lt 300 ]
}
# Yellow pixels of the play link's line.
yellow_pixels() {
  import -window "$WINDOW" -crop 300x24+170+375 txt:- 2>/dev/null | rgb_lines |
    awk '$1 > 200 && $2 > 200 && $3 < 90 { n++ } END { print n + 0 }'
}
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$GAME_PID/stat"; }
idle_cpu() {  # percent of one core over $IDLE seconds
  local before after
  before=$(cpu_ticks); sleep "$IDLE"; after=$(cpu_ticks)
  echo "scale=1; ($after - $before) * 100 / $(getconf CLK_TCK) / $IDLE" | bc
}
click() { xdotool mousemove --window "$WINDOW" "$1" "$2" click 1; }

TITLE="resources/images/saltreachtitle.png"
PROBES="60 300 600 300 320 460"
title_shown() {
  set -- $PROBES
  while [ $# -gt 0 ]; do
    close_to "$(pixel "$1" "$2")" "$(file_pixel "$TITLE" "$1" "$2")" || return 1
    shift 2
  done
}

START=$(now)
XDG_DATA_HOME="$WORK/data" XDG_CONFIG_HOME="$WORK/config" SALTREACH_DATA_DIR="$PWD/resources" \
  "$GAME" >"$WORK/game.log" 2>&1 &
GAME_PID=$!

WINDOW=""
while [ -z "$WINDOW" ]; do
  WINDOW=$(xdotool search --onlyvisible --name '^Saltreach' 2>/dev/null | head -1 || true)
  kill -0 "$GAME_PID" 2>/dev/null || { cat "$WORK/game.log" >&2; exit 1; }
done
WINDOW_TIME=$(now)
xdotool key --window "$WINDOW" space
KEY_TIME=$(now)
until title_shown; do sleep 0.01; done
TITLE_TIME=$(now)
until [ "$(yellow_pixels)" -gt 50 ]; do sleep 0.01; done
LOADED_TIME=$(now)
LOADED_CPU=$(echo "scale=2; $(cpu_ticks) / $(getconf CLK_TCK)" | bc)

echo "start to first window:           $(elapsed "$START" "$WINDOW_TIME") s"
echo "key press to title screen drawn: $(elapsed "$KEY_TIME" "$TITLE_TIME") s"
echo "key press to loading complete:   $(elapsed "$KEY_TIME" "$LOADED_TIME") s"
echo "processor time to that point:    $LOADED_CPU s (load average $(cut -d' ' -f1 /proc/loadavg))"

echo "idle CPU, title screen:          $(idle_cpu) %"
click 320 387
sleep 6  # the pirate's welcome
echo "idle CPU, intro screen:          $(idle_cpu) %"
click 502 398
sleep 5  # the pirate's answer, then the first level
echo "idle CPU, board:                 $(idle_cpu) %"
echo "peak resident memory:            $(awk '/VmHWM/ { printf "%.1f MB", $2 / 1024 }' "/proc/$GAME_PID/status")"
