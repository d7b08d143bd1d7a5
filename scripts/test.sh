#!/usr/bin/env bash
# Builds the suite and runs every test binary (real embedded databases,
# a Firebird server on loopback for the network tests, widgets offscreen).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/build.sh"
build=${KELM_BUILD_DIR:-$root/build}
cd "$build"
# One folder for the run, removed at its end. It holds the engine's lock files (each test process
# in a folder of its own there, shared with the children it starts), so that a test process
# killed while holding one of the engine's shared locks cannot stop other runs on the machine,
# nor the next one, nor the run's other test processes. The tests' own folders and databases go there too when it is in
# memory: KELM_TEST_TMPDIR (default /dev/shm) with 4 GB free; the engine writes and syncs its
# pages at every commit, and on a busy disk those waits were most of the suite's time. Set
# KELM_TEST_TMPDIR empty to keep the databases in the system's temporary folder.
parent=${KELM_TEST_TMPDIR-/dev/shm}
if [ -n "$parent" ] && [ -d "$parent" ] && [ -w "$parent" ] \
  && [ "$(df -Pk "$parent" | awk 'NR == 2 { print $4 }')" -ge 4194304 ]; then
  # A short name: the administration database keeps a company database's path in 60 characters.
  run=$(mktemp -d "$parent/kXXX")
  export TMPDIR=$run
else
  run=$(mktemp -d "${TMPDIR:-/tmp}/kXXX")
fi
trap 'rm -rf "$run"' EXIT
export FIREBIRD_LOCK=$run/firebird
mkdir -p "$FIREBIRD_LOCK"
# The templates every test process builds alike (the installations, the upgraded company
# database) are built once for the run, by the first process that needs each, and copied by the
# rest (testenv::sharedTemplate): every process of the run is of this one build.
export KELM_TEST_SHARED=$run/w
# Two entries a core: much of a test's time is spent waiting on the engine's locks, its server
# and the child processes of the kill tests, so a core waiting for one entry runs another.
# Every entry has its own limit (1,500 s for a test binary's entry); the rest get 600 s.
jobs=${KELM_TEST_JOBS:-$((2 * $(nproc)))}
# As root, the tests of folder rights run as nobody in entries of their own (see
# testing/scripts/unprivileged.sh). CTest counts an entry whose cases skipped as passed: the
# skipped cases are listed after the run, whatever its outcome.
status=0
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$jobs" --timeout 600 "$@" || status=$?
"$root/scripts/skipped.sh" "$build/Testing/Temporary/LastTest.log" || status=1
exit "$status"
