#!/usr/bin/env bash
# Regenerates every resource the game ships from the generators below, one step a line.
set -euo pipefail
cd "$(dirname "$0")"
/usr/bin/python3 art/build.py
/usr/bin/python3 art/icons.py
sound/generate.sh
