#!/usr/bin/env bash
# scripts/skipped.sh over a CTest log of two entries: it must count and name every skipped
# case once, with its entry and reason, and fail when the log cannot be read.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

cat >"$work/LastTest.log" <<'LOG'
Start testing: Dec 17 22:18 UTC
----------------------------------------------------------
1/2 Testing: fb_tests
1/2 Test: fb_tests
Command: "/build/bin/fb_tests" "--gtest_color=no"
Output:
----------------------------------------------------------
[ RUN      ] Services.BackupThenRestoreGivesTheSameDatabase/Embedded
[       OK ] Services.BackupThenRestoreGivesTheSameDatabase/Embedded (80 ms)
[ RUN      ] Services.ABackupCutOffShortIsAFailedRestore/Embedded
platform/fb/tests/services_test.cpp:236: Skipped
the embedded engine would wait on the terminal
[  SKIPPED ] Services.ABackupCutOffShortIsAFailedRestore/Embedded (0 ms)
[==========] 2 tests from 1 test suite ran. (80 ms total)
[  PASSED  ] 1 test.
[  SKIPPED ] 1 test, listed below:
[  SKIPPED ] Services.ABackupCutOffShortIsAFailedRestore/Embedded
<end of output>
Test time =   0.10 sec
----------------------------------------------------------
Test Passed.
"fb_tests" end time: Dec 17 22:18 UTC
2/2 Testing: jv_tests_1of2
2/2 Test: jv_tests_1of2
Output:
----------------------------------------------------------
[ RUN      ] Demo.TheDemoData
testing/tools.cpp:62: Skipped
skipped: isql-fb / isql (firebird3.0-utils) is not available
[  SKIPPED ] Demo.TheDemoData (3 ms)
[ RUN      ] Road.Day
[  SKIPPED ] Road.Day (1 ms)
[  SKIPPED ] 2 tests, listed below:
[  SKIPPED ] Demo.TheDemoData
[  SKIPPED ] Road.Day
<end of output>
LOG
expected='Skipped test cases: 3
  fb_tests: Services.ABackupCutOffShortIsAFailedRestore/Embedded (the embedded engine would wait on the terminal)
  jv_tests_1of2: Demo.TheDemoData (skipped: isql-fb / isql (firebird3.0-utils) is not available)
  jv_tests_1of2: Road.Day'
got=$("$root/scripts/skipped.sh" "$work/LastTest.log") || fail "exit status $? for a readable log"
[ "$got" = "$expected" ] || fail "the summary reads:
$got"

printf 'Start testing\n1/1 Test: x\n[       OK ] A.B (1 ms)\n' >"$work/none.log"
got=$("$root/scripts/skipped.sh" "$work/none.log") || fail "exit status $? for a run without skips"
[ "$got" = "Skipped test cases: 0" ] || fail "without skips the summary reads: $got"

if "$root/scripts/skipped.sh" "$work/missing.log" 2>/dev/null; then fail "a missing log passes"; fi

[ "$failures" -eq 0 ] && echo "skipped.sh: all checks passed"
exit $((failures > 0))
