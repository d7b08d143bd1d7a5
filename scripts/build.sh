#!/usr/bin/env bash
# Configures and builds the suite in build/ (Ninja, ccache when present); further arguments go
# to the build (`--target programs` builds the three programs and what they load, no tests).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${KELM_BUILD_DIR:-$root/build}
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=${CMAKE_BUILD_TYPE:-RelWithDebInfo}
fi
cmake --build "$build" --parallel "$(nproc)" "$@"
