#!/usr/bin/env bash
# Builds the suite with AddressSanitizer and UndefinedBehaviorSanitizer in a folder of its own
# (build-asan, or KELM_SANITIZER_BUILD_DIR) and runs every test there through scripts/test.sh.
# A memory error stops the process that made it, and its test fails; undefined behaviour is
# reported and the process goes on. Every report goes to a file of its own in the build folder's
# sanitizers/ (asan.<pid>, ubsan.<pid>), and the run fails when there is one.
# Warnings do not fail this build: the instrumented code draws warnings of its own from GCC.
# Leaks are not reported: the engine and Qt keep what they allocate until the process ends.
# Outside the default run: the instrumented tests take about three times as long. At most six
# compiles and six test entries at once (KELM_SANITIZER_JOBS sets another number); further
# arguments go to ctest.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${KELM_SANITIZER_BUILD_DIR:-$root/build-asan}
jobs=${KELM_SANITIZER_JOBS:-$(( $(nproc) < 6 ? $(nproc) : 6 ))}
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKELM_SANITIZERS=ON -DKELM_WERROR=OFF
fi
cmake --build "$build" --parallel "$jobs"
reports=$build/sanitizers
rm -rf "$reports"
mkdir -p "$reports"
export ASAN_OPTIONS=detect_leaks=0:log_path=$reports/asan
export UBSAN_OPTIONS=print_stacktrace=1:log_path=$reports/ubsan
status=0
KELM_BUILD_DIR=$build KELM_TEST_JOBS=$jobs "$root/scripts/test.sh" --timeout 1800 "$@" || status=$?
if compgen -G "$reports/*" > /dev/null; then
  echo "sanitizer reports:"
  ls "$reports"
  status=1
fi
exit "$status"
