#!/usr/bin/env bash
# Regenerates the small sound and music fixtures of the audio tests (sox, python3).
set -euo pipefail
cd "$(dirname "$0")"
mkdir -p sounds music
sox -n -r 22050 -c 1 sounds/tone22050.ogg synth 0.5 sine 440
sox -n -r 44100 -c 1 sounds/tone44100.ogg synth 0.25 sine 440
sox -n -r 24000 -c 1 sounds/tone24000.ogg synth 0.5 sine 440
sox -n -r 32000 -c 1 sounds/tone32000.ogg synth 0.25 sine 440
sox -n -r 44100 -c 2 sounds/stereo.ogg synth 0.25 sine 440 sine 660
sox -n -r 24000 -c 2 sounds/stereo24000.ogg synth 0.25 sine 440 sine 660
cp sounds/tone22050.ogg sounds/CLICK.OGG
# The same name as MP3 and Ogg: the MP3 (decoded to mono) must win.
cp sounds/stereo.ogg sounds/both.ogg
# A stream whose middle pages are damaged: the decoder meets a hole before the end.
python3 - <<'PY'
data = bytearray(open("sounds/stereo.ogg", "rb").read())
middle = len(data) // 2
for i in range(middle, middle + 64):
    data[i] ^= 0x5A
open("sounds/damaged.ogg", "wb").write(bytes(data))
open("sounds/notvorbis.ogg", "wb").write(b"this is not an Ogg Vorbis stream\n" * 8)
PY
sox -n -r 44100 -c 1 -C 32 sounds/tone.mp3 synth 2 sine 440
sox -n -r 22050 -c 2 -C 32 sounds/stereo22050.mp3 synth 1 sine 440 sine 660
cp sounds/stereo22050.mp3 sounds/both.mp3
sox -n -r 8000 -c 1 -e u-law sounds/mulaw8000.au synth 0.5 sine 440
sox -n -r 22050 -c 2 -e signed -b 16 sounds/linear22050.au synth 0.25 sine 440 sine 660
printf 'not an au file' > sounds/garbage.au
python3 make_module.py music/test.mod
