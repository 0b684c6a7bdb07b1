#!/usr/bin/env bash
# Sets up, builds and runs the whole test suite headless.
set -euo pipefail
cd "$(dirname "$0")"
SALTREACH_EXTRA_PACKAGES="${SALTREACH_EXTRA_PACKAGES:-} xvfb xauth" tools/setup.sh
build="${SALTREACH_BUILD_DIR:-build}"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSALTREACH_WERROR=ON "$@" >/dev/null
cmake --build "$build"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
cd "$build" && ctest --output-on-failure -j"$(nproc)"
