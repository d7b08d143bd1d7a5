#!/usr/bin/env bash
# Builds the suite and runs every test binary (real embedded databases,
# a Firebird server on loopback for the network tests, widgets offscreen).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/build.sh"
build=${KELM_BUILD_DIR:-$root/build}
cd "$build"
# Every entry has its own limit (900 s for a test binary's entry); the rest get 600 s.
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$(nproc)" --timeout 600 "$@"
