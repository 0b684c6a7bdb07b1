#!/usr/bin/env bash
# Sets up, builds and runs the whole test suite headless. Arguments go to CMake;
# SALTREACH_BUILD_DIR picks the build folder and SALTREACH_CTEST_ARGS adds CTest options.
set -euo pipefail
cd "$(dirname "$0")"
tools/setup.sh test
build="${SALTREACH_BUILD_DIR:-build}"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSALTREACH_WERROR=ON "$@" >/dev/null
cmake --build "$build"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
cd "$build"
# shellcheck disable=SC2086
ctest --output-on-failure -j"$(nproc)" ${SALTREACH_CTEST_ARGS:-}
