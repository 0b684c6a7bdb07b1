#!/usr/bin/env bash
# Sets up, builds and starts Saltreach.
set -euo pipefail
cd "$(dirname "$0")"
tools/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target saltreach
exec build/src/saltreach "$@"
