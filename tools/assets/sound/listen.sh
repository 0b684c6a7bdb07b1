#!/usr/bin/env bash
# Listening aid for the game's sounds and music.
#   listen.sh music POSITION [SECONDS] [OUT.wav]  render one music position (default 30 s)
#   listen.sh sfx [OUT.wav]                       every sound effect, one after another
#   listen.sh check                               load and render every tune in openmpt123
# Play the result with `play OUT.wav` (sox) or look at it with
# `sox OUT.wav -n spectrogram -o OUT.png`.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../../.." && pwd)
module="$root/resources/music/game.it"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

case "${1:-}" in
  music)
    position=${2:?position}
    seconds=${3:-30}
    out=${4:-music-$position.wav}
    cc -O2 -o "$work/render_it" "$here/render_it.c" -lmikmod -lm
    "$work/render_it" "$module" "$position" "$seconds" "$out"
    echo "wrote $out"
    ;;
  sfx)
    out=${2:-sounds.wav}
    sox -n -r 44100 -c 1 "$work/gap.wav" trim 0 0.6
    parts=()
    for f in "$root"/resources/sounds/*.ogg; do
      echo "$(basename "$f" .ogg)"
      parts+=("$f" "$work/gap.wav")
    done
    sox "${parts[@]}" "$out"
    echo "wrote $out"
    ;;
  check)
    command -v openmpt123 >/dev/null || { echo "openmpt123 is not installed"; exit 1; }
    cp "$module" "$work/game.it"
    openmpt123 --info "$work/game.it"
    subsongs=$(openmpt123 --info "$work/game.it" 2>&1 | awk '/^Subsongs/ {print $2}')
    for ((s = 0; s < subsongs; s++)); do
      openmpt123 --quiet --render --no-float --dither 0 --force --subsong "$s" \
        "$work/game.it" >"$work/log" 2>&1
      if grep -qi -e warn -e error "$work/log"; then cat "$work/log"; exit 1; fi
      printf 'subsong %2d: %s\n' "$s" "$(sox "$work/game.it.wav" -n stat 2>&1 |
        awk '/Length/ {l=$3} /RMS +amplitude/ {r=$3} END {printf "%.1f s, RMS %s", l, r}')"
    done
    ;;
  *)
    sed -n '2,7p' "$0"
    exit 2
    ;;
esac
