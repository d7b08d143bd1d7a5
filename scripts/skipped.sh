#!/usr/bin/env bash
# Prints how many test cases a CTest run skipped and which, with the reason each gave, from the
# run's log (scripts/test.sh passes build/Testing/Temporary/LastTest.log). CTest counts an entry
# whose cases were skipped as passed, so without this the skips show only in the log.
set -euo pipefail
log=${1:?usage: skipped.sh CTEST_LOG}
if [ ! -r "$log" ]; then
  echo "skipped.sh: the run's log $log cannot be read" >&2
  exit 1
fi
awk '
  /^[0-9]+\/[0-9]+ Test: / { entry = $0; sub(/^[0-9]+\/[0-9]+ Test: /, "", entry); reason = ""; next }
  /: Skipped$/ { want = 1; next }
  want { reason = $0; want = 0; next }
  /^\[  SKIPPED \] [^ ]+ \([0-9]+ ms\)$/ {
    line = "  " entry ": " $4 (reason != "" ? " (" reason ")" : "")
    if (!(line in seen)) { seen[line] = 1; lines[++n] = line }
    reason = ""
  }
  END {
    printf "Skipped test cases: %d\n", n
    for (i = 1; i <= n; ++i) print lines[i]
  }
' "$log"
