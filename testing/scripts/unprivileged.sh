#!/usr/bin/env bash
# Runs a test binary's tests of folder rights: unprivileged.sh BINARY ARGUMENTS...
# Folder rights do not bind the superuser, so as root the tests run as nobody: the binary and
# the suite's libraries beside it are copied into a folder of nobody's own (the build folder
# may lie where nobody cannot reach, under /root), with its own temporary, lock and template
# folders. Anyone else runs the binary as it stands. A test that skips fails the run: these
# tests are here to be run.
set -euo pipefail
bin=$1
shift

if [ "$(id -u)" -ne 0 ]; then
  output=$("$bin" "$@" 2>&1) && status=0 || status=$?
else
  user=nobody
  group=$(id -gn "$user")
  command -v setpriv >/dev/null || { echo "setpriv (util-linux) is needed to run these tests as $user" >&2; exit 1; }
  parent=/dev/shm
  if [ ! -d "$parent" ] || [ ! -w "$parent" ]; then parent=/tmp; fi
  dir=$(mktemp -d "$parent/knXXX")
  trap 'rm -rf "$dir"' EXIT
  mkdir -p "$dir/bin" "$dir/tmp" "$dir/lock" "$dir/shared"
  cp "$bin" "$dir/bin/"
  for lib in "$(dirname "$bin")"/lib*.so; do
    if [ -e "$lib" ]; then cp "$lib" "$dir/bin/"; fi
  done
  chown -R "$user:$group" "$dir"
  cd "$dir/tmp"
  output=$(env -u XDG_RUNTIME_DIR TMPDIR="$dir/tmp" FIREBIRD_LOCK="$dir/lock" KELM_TEST_SHARED="$dir/shared" \
             KELM_TEST_BIN="$dir/bin" HOME="$dir/tmp" \
             setpriv --reuid="$user" --regid="$group" --clear-groups -- "$dir/bin/$(basename "$bin")" "$@" 2>&1) \
    && status=0 || status=$?
fi
printf '%s\n' "$output"
if [ "$status" -eq 0 ] && grep -q '^\[  SKIPPED \]' <<<"$output"; then
  echo "unprivileged.sh: a test of folder rights was skipped instead of run" >&2
  status=1
fi
if [ "$status" -eq 0 ] && ! grep -q '^\[       OK \]' <<<"$output"; then
  echo "unprivileged.sh: no test ran" >&2
  status=1
fi
exit "$status"
