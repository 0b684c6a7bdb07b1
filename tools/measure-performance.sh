#!/usr/bin/env bash
# Measures the game as a new player meets it, on a private 1920 x 1080 Xvfb desktop (no GPU),
# once for each way the picture can be shown: the default window (2x on that desktop), a 1x
# window (--scale 1), full screen, and a 3x window on a 2560 x 1600 desktop. Each run starts
# with empty settings and reports the time from start to the first window, from the key
# press that skips the splash to the title drawn and to loading complete (the play link
# shown), the processor use while idling on the title, intro and board screens, the peak
# resident memory, and whether an OpenGL stack was loaded. A table of the goals follows,
# with the busy-board frame of bench_BoardDrawBench when that benchmark is built.
#
#   tools/measure-performance.sh [executable] [idle seconds] [cases]
#
# The executable defaults to build/src/saltreach; idle periods default to 20 s; cases is a
# space-separated choice of "default 1x fullscreen 3x" (all by default). Needs Xvfb, xdotool
# and ImageMagick (installed through tools/setup.sh when missing). SALTREACH_BOARD_BENCH names
# another busy-board benchmark program.
# No -e: the window may go away under a probe while SDL makes it anew; probes then fail
# and are tried again.
set -uo pipefail
cd "$(dirname "$0")/.."

GAME=$(realpath "${1:-build/src/saltreach}")
IDLE=${2:-20}
CASES=${3:-default 1x fullscreen 3x}
[ -x "$GAME" ] || { echo "No executable at $GAME; build it first (./run.sh or cmake)." >&2; exit 2; }
SALTREACH_EXTRA_PACKAGES="xvfb xauth xdotool imagemagick x11-utils bc python3 python3-numpy" tools/setup.sh >/dev/null || exit 1
BENCH=${SALTREACH_BOARD_BENCH:-"$(dirname "$GAME")/../bench/bench_BoardDrawBench"}

WORK=$(mktemp -d /tmp/saltreach-measure-XXXXXX)
stop_game() {
  # The game saves its settings as it quits: let it finish before its folders go.
  if [ -n "${GAME_PID:-}" ]; then
    kill "$GAME_PID" 2>/dev/null || true
    wait "$GAME_PID" 2>/dev/null || true
    GAME_PID=""
  fi
}
stop_display() {
  if [ -n "${XVFB_PID:-}" ]; then
    kill "$XVFB_PID" 2>/dev/null || true
    wait "$XVFB_PID" 2>/dev/null || true
    XVFB_PID=""
  fi
}
cleanup() { stop_game; stop_display; rm -rf "$WORK"; }
trap cleanup EXIT

# Starts Xvfb on a free display of the given size ("1920x1080").
start_display() {
  rm -f "$WORK/display"
  Xvfb -displayfd 3 -screen 0 "${1}x24" -nolisten tcp 3>"$WORK/display" >/dev/null 2>&1 &
  XVFB_PID=$!
  for _ in $(seq 100); do [ -s "$WORK/display" ] && break; sleep 0.05; done
  [ -s "$WORK/display" ] || { echo "Xvfb did not start." >&2; exit 1; }
  export DISPLAY=":$(head -1 "$WORK/display")"
  # The number is announced before the server takes clients on a busy machine: wait until
  # it answers, so that the game does not start without a display.
  for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && return; sleep 0.05; done
  echo "Xvfb on $DISPLAY does not answer." >&2
  exit 1
}

now() { date +%s.%N; }
elapsed() { echo "scale=3; ($2 - $1) / 1" | bc; }
load_average() { cut -d' ' -f1 /proc/loadavg; }

# Where the 640 x 480 picture lies in the window: "x y scale". The candidates are the largest
# whole factor with borders and the largest fraction that fills the window; the title
# screen's probes tell which one the program shows.
window_size() {
  xdotool getwindowgeometry "$WINDOW" 2>/dev/null |
    awk '/Geometry/ { sub("x", " ", $2); g = $2 } END { print (g ? g : "640 480") }'
}
mapping() {  # $1: whole or fill
  read -r w h <<<"$(window_size)"
  awk -v w="$w" -v h="$h" -v kind="$1" 'BEGIN {
    s = w / 640; if (h / 480 < s) s = h / 480
    if (kind == "whole") { s = int(s); if (s < 1) s = 1 }
    printf "%d %d %.6f\n", int((w - 640 * s) / 2), int((h - 480 * s) / 2), s }'
}
# A game pixel's (or a game rectangle's) place in the window under mapping $MAP.
to_window() {
  read -r ox oy s <<<"$MAP"
  awk -v ox="$ox" -v oy="$oy" -v s="$s" -v x="$1" -v y="$2" \
    'BEGIN { printf "%d %d\n", ox + (x + 0.5) * s, oy + (y + 0.5) * s }'
}

# "r g b" of ImageMagick's txt: listing, one line per pixel.
rgb_lines() { sed -n 's/.*srgba\{0,1\}(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1 \2 \3/p'; }
# The waits for the title and the play link look at one raw capture of the window a probe
# ($SHOT, $SHOT_W x $SHOT_H, 3 bytes a pixel), taken at $SHOT_TIME: a capture per pixel
# took longer than the loading it timed, and longer still on a full-screen window.
capture() {
  read -r SHOT_W SHOT_H <<<"$(window_size)"
  SHOT_TIME=$(now)
  import -window "$WINDOW" -depth 8 "rgb:$WORK/shot.rgb" 2>/dev/null &&
    [ "$(stat -c %s "$WORK/shot.rgb")" -eq $((SHOT_W * SHOT_H * 3)) ]
}
# One pixel of the capture (x, y in game pixels) as "r g b".
pixel() {
  read -r wx wy <<<"$(to_window "$1" "$2")"
  od -An -tu1 -j $(((wy * SHOT_W + wx) * 3)) -N3 "$WORK/shot.rgb" | xargs
}
# One pixel of an image file.
file_pixel() { convert "$1" -crop "1x1+$2+$3" txt:- | rgb_lines; }
close_to() {  # two "r g b" strings within a few steps of each other
  read -r r1 g1 b1 <<<"$1"; read -r r2 g2 b2 <<<"$2"
  [ -n "$r1" ] && [ $(( (r1-r2)*(r1-r2) + (g1-g2)*(g1-g2) + (b1-b2)*(b1-b2) )) -lt 300 ]
}
# Yellow pixels of the play link's line in the capture.
yellow_pixels() {
  read -r x0 y0 <<<"$(to_window 170 375)"
  read -r x1 y1 <<<"$(to_window 470 399)"
  convert -size "${SHOT_W}x${SHOT_H}" -depth 8 "rgb:$WORK/shot.rgb" \
    -crop "$((x1 - x0))x$((y1 - y0))+$x0+$y0" txt:- 2>/dev/null | rgb_lines |
    awk '$1 > 200 && $2 > 200 && $3 < 90 { n++ } END { print n + 0 }'
}
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$GAME_PID/stat"; }
idle_cpu() {  # percent of one core over $IDLE seconds
  local before after
  before=$(cpu_ticks); sleep "$IDLE"; after=$(cpu_ticks)
  echo "scale=1; ($after - $before) * 100 / $(getconf CLK_TCK) / $IDLE" | bc
}
click() {
  read -r wx wy <<<"$(to_window "$1" "$2")"
  xdotool mousemove --window "$WINDOW" "$wx" "$wy" click 1
}
# Whether an OpenGL stack is mapped into the game.
gl_loaded() {
  if grep -qE 'libGL[X.]|libEGL|libglapi|libgallium|swrast|_dri\.so|libLLVM' "/proc/$GAME_PID/maps"; then
    echo yes
  else
    echo no
  fi
}

TITLE="resources/images/saltreachtitle.png"
PROBES="60 300 600 300 320 460"
declare -A TITLE_PIXEL
set -- $PROBES
while [ $# -gt 0 ]; do TITLE_PIXEL[$1.$2]=$(file_pixel "$TITLE" "$1" "$2"); shift 2; done
# Whether the capture shows the title picture, under either mapping (kept in $MAP).
title_shown() {
  local kind
  for kind in whole fill; do
    MAP=$(mapping "$kind")
    set -- $PROBES
    while [ $# -gt 0 ]; do
      close_to "$(pixel "$1" "$2")" "${TITLE_PIXEL[$1.$2]}" || continue 2
      shift 2
    done
    return 0
  done
  return 1
}

# tools/watch-window.py's arguments: under each mapping, the title's probe pixels and the
# play link's line in window pixels.
watch_arguments() {
  local kind x y x1 y1 points
  for kind in whole fill; do
    MAP=$(mapping "$kind")
    points=""
    set -- $PROBES
    while [ $# -gt 0 ]; do
      read -r x y <<<"$(to_window "$1" "$2")"
      points+="${points:+/}$x,$y,$(tr ' ' , <<<"${TITLE_PIXEL[$1.$2]}")"
      shift 2
    done
    read -r x y <<<"$(to_window 170 375)"
    read -r x1 y1 <<<"$(to_window 470 399)"
    echo "$kind=$points@$x,$y,$((x1 - x)),$((y1 - y))"
  done
}

# The game's visible window, in $WINDOW; false while there is none.
find_window() {
  WINDOW=$(xdotool search --onlyvisible --classname 'saltreach' 2>/dev/null | tail -1 || true)
  [ -n "$WINDOW" ] && xdotool getwindowgeometry "$WINDOW" >/dev/null 2>&1
}

declare -A RESULT
# measure_case NAME DESKTOP [game arguments]
measure_case() {
  local name=$1 desktop=$2
  shift 2
  start_display "$desktop"
  rm -rf "$WORK/data" "$WORK/config"
  local start window_time key_time title_time loaded_time
  start=$(now)
  mkdir -p -m 700 "$WORK/runtime"
  # Only the private X display: without a session's runtime folder SDL would otherwise try
  # Wayland and fall back to its invisible driver when the display is not there.
  XDG_DATA_HOME="$WORK/data" XDG_CONFIG_HOME="$WORK/config" XDG_RUNTIME_DIR="$WORK/runtime" \
    SDL_VIDEODRIVER=x11 SALTREACH_DATA_DIR="$PWD/resources" \
    "$GAME" "$@" >"$WORK/game.log" 2>&1 &
  GAME_PID=$!
  WINDOW=""
  until find_window; do
    if ! kill -0 "$GAME_PID" 2>/dev/null; then
      # A game that found no display is given one more, new display; then it is an error.
      cat "$WORK/game.log" >&2
      wait "$GAME_PID" 2>/dev/null
      GAME_PID=""
      stop_display
      [ -z "${RETRYING:-}" ] || exit 1
      echo "The game ended before its window showed; the case is run once more." >&2
      RETRYING=1 measure_case "$name" "$desktop" "$@"
      return
    fi
  done
  window_time=$(now)
  # A change is timed at the capture that first shows it. One watcher, started and ready
  # before the key press, reads the few pixels it needs; when it sees nothing (SDL may have
  # made the window anew as it set up a renderer), whole captures are compared.
  local watched kind watcher
  # Debian's Python, which has the numpy the setup installs.
  /usr/bin/python3 tools/watch-window.py "$WINDOW" 20 $(watch_arguments) >"$WORK/watched" &
  watcher=$!
  for _ in $(seq 200); do [ -s "$WORK/watched" ] && break; sleep 0.01; done
  until xdotool key --window "$WINDOW" space 2>/dev/null; do find_window; done
  key_time=$(now)
  wait "$watcher"
  watched=$(sed -n 2p "$WORK/watched")
  if [ -n "$watched" ]; then
    read -r title_time kind loaded_time <<<"$watched"
    MAP=$(mapping "$kind")
  else
    until find_window && capture && title_shown; do sleep 0.005; done
    title_time=$SHOT_TIME
    until capture && [ "$(yellow_pixels)" -gt 50 ]; do sleep 0.005; done
    loaded_time=$SHOT_TIME
  fi
  local loaded_cpu
  loaded_cpu=$(echo "scale=2; $(cpu_ticks) / $(getconf CLK_TCK)" | bc)

  echo "== $name ($desktop desktop${*:+, $*}; window $(window_size | tr ' ' x))"
  echo "start to first window:           $(elapsed "$start" "$window_time") s"
  echo "key press to title screen drawn: $(elapsed "$key_time" "$title_time") s"
  RESULT[$name.loading]=$(elapsed "$key_time" "$loaded_time")
  echo "key press to loading complete:   ${RESULT[$name.loading]} s"
  echo "processor time to that point:    $loaded_cpu s (load average $(load_average))"
  RESULT[$name.title]=$(idle_cpu)
  echo "idle CPU, title screen:          ${RESULT[$name.title]} %"
  click 320 387
  sleep 6  # the pirate's welcome
  RESULT[$name.intro]=$(idle_cpu)
  echo "idle CPU, intro screen:          ${RESULT[$name.intro]} %"
  click 502 398
  sleep 5  # the pirate's answer, then the first level
  RESULT[$name.board]=$(idle_cpu)
  echo "idle CPU, board:                 ${RESULT[$name.board]} %"
  RESULT[$name.memory]=$(awk '/VmHWM/ { printf "%.1f", $2 / 1024 }' "/proc/$GAME_PID/status")
  echo "peak resident memory:            ${RESULT[$name.memory]} MB"
  echo "OpenGL stack loaded:             $(gl_loaded) (load average $(load_average))"
  stop_game
  stop_display
}

for c in $CASES; do
  case $c in
    default) measure_case default 1920x1080 ;;
    1x) measure_case 1x 1920x1080 --scale 1 ;;
    fullscreen) measure_case fullscreen 1920x1080 --fullscreen ;;
    3x) measure_case 3x 2560x1600 --scale 3 ;;
    *) echo "Unknown case $c" >&2; exit 2 ;;
  esac
done

busy_board="not built"
if [ -x "$BENCH" ]; then
  busy_board=$("$BENCH" --benchmark_filter='BM_BoardDraw' --benchmark_repetitions=5 \
    --benchmark_report_aggregates_only=true 2>/dev/null | awk '
      $1 == "BM_BoardDraw_median" { ours = $4 }
      $1 == "BM_BoardDraw_PixmanSameSprites_median" { pixman = $4 }
      END { if (ours && pixman) printf "%.3f ms, %.2fx pixman", ours / 1000, ours / pixman }')
fi

r() { echo "${RESULT[$1]:-n/a}"; }
echo
echo "| Figure | Measured | Goal |"
echo "|---|---|---|"
echo "| board idle, default 2x window | $(r default.board) % | <= 1.5 % |"
echo "| intro idle, default 2x window | $(r default.intro) % | <= 1 % |"
echo "| title idle, default 2x window | $(r default.title) % | |"
echo "| board idle, full screen | $(r fullscreen.board) % | <= 1.5 % |"
echo "| board idle, 3x window | $(r 3x.board) % | <= 1.5 % |"
echo "| board idle, 1x | $(r 1x.board) % | <= 1 % |"
echo "| peak memory, default / 1x / full screen / 3x | $(r default.memory) / $(r 1x.memory) / $(r fullscreen.memory) / $(r 3x.memory) MB | <= 45 MB |"
echo "| loading after the splash (play link shown), default | $(r default.loading) s | <= 0.3 s |"
echo "| busy board frame (benchmark, median of 5) | $busy_board | <= 0.15 ms, <= 1.0x pixman |"
echo "load average at the end: $(cat /proc/loadavg)"
