#!/usr/bin/env bash
# Regenerates the sound effects (resources/sounds/*.ogg) and the music module
# (resources/music/game.it). Same inputs, same bytes.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../../.." && pwd)
export PYTHONDONTWRITEBYTECODE=1
/usr/bin/python3 "$here/make_sfx.py" "$root/resources/sounds"
mkdir -p "$root/resources/music"
/usr/bin/python3 "$here/make_music.py" "$root/resources/music/game.it"
