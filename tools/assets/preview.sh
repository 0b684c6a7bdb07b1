#!/usr/bin/env bash
# Writes contact sheets of every picture and mock screens of the game into a folder
# (default /tmp/saltreach-preview), to judge the art by eye.
set -euo pipefail
cd "$(dirname "$0")"
/usr/bin/python3 art/preview.py ../../resources "${1:-/tmp/saltreach-preview}"
