#!/usr/bin/env bash
# Pictures of every window of JV, XQ and Administrator as a person sees them: the programs run
# under Xvfb with the openbox window manager, walk to each window that exists (the login, the
# main window with each menu open, each dialog) and save a picture of each. Then the libraries'
# picture programs (their test sources built with KELM_PICTURES, see testing/pictures.h) show
# their windows on the tests' fixtures, each into a folder of its own.
#
#   scripts/pictures.sh [FOLDER]      (default build/obrazy; JV's in FOLDER/jv, XQ's in
#                                      FOLDER/xq, Administrator's in FOLDER/administrator, a library's
#                                      in FOLDER/<library>)
#
# JV and XQ log in on the demo installation (made by scripts/demo.sh, which this script runs first
# with JV left out) as KELM_DEMO_USER, its password on standard input. The programs run under
# the C locale on purpose: what they show must be Polish whatever the machine's locale.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${KELM_BUILD_DIR:-$root/build}
out=${1:-$build/obrazy}
demo=${KELM_DEMO_DIR:-$HOME/kelm-demo}

KELM_DEMO_NO_START=1 "$root/scripts/demo.sh"
# Configured again: a test binary whose sources got their first picture gets its program.
cmake "$build" >/dev/null
cmake --build "$build" --parallel 4 --target jv_obrazy xq_obrazy administrator_obrazy pictures_programs >/dev/null
libraries=()
for program in "$build"/bin/*_obrazy; do
  name=$(basename "$program" _obrazy)
  case $name in jv|xq|administrator) ;; *) libraries+=("$name") ;; esac
done

export KELM_SETTINGS_USER=${KELM_SETTINGS_USER:-$demo/settings/user.ini}
export KELM_SETTINGS_MACHINE=${KELM_SETTINGS_MACHINE:-$demo/settings/machine.ini}
export KELM_ADMIN_PASSWORD=${KELM_ADMIN_PASSWORD:-demo-admin}
export KELM_USER_PASSWORD=${KELM_USER_PASSWORD:-demo-user}
export KELM_SYSDBA_PASSWORD=${KELM_SYSDBA_PASSWORD:-demo-sysdba}
user=${KELM_DEMO_USER:-$(sed -n 's/^user=//p' "$demo/.kelm-demo")}
if [ "$user" = ADMIN ]; then password=$KELM_ADMIN_PASSWORD; else password=$KELM_USER_PASSWORD; fi

rm -rf "$out"
mkdir -p "$out/jv" "$out/xq" "$out/administrator"
out=$(cd "$out" && pwd)

# One display for the programs, with a window manager so that windows get frames and title
# bars and are placed as on a desktop. Both are ended by their process ids when the script ends.
run_on_display() {
  openbox >/dev/null 2>&1 &
  local wm=$!
  trap 'kill "$wm" 2>/dev/null || true' EXIT
  sleep 1
  export LANG=C LC_ALL=C QT_QPA_PLATFORM=xcb
  cd "$KELM_PICTURES_DEMO"
  printf '%s\n' "$KELM_PICTURES_PASSWORD" | "$KELM_PICTURES_BIN/jv_obrazy" "$KELM_PICTURES_OUT/jv" "$KELM_PICTURES_USER"
  printf '%s\n' "$KELM_PICTURES_PASSWORD" | "$KELM_PICTURES_BIN/xq_obrazy" "$KELM_PICTURES_OUT/xq" "$KELM_PICTURES_USER"
  "$KELM_PICTURES_BIN/administrator_obrazy" "$KELM_PICTURES_OUT/administrator"
  # The libraries' programs make their own installations, as the tests do.
  cd "$KELM_PICTURES_OUT"
  local library
  for library in $KELM_PICTURES_LIBRARIES; do
    KELM_TEST_BIN=$KELM_PICTURES_BIN "$KELM_PICTURES_BIN/${library}_obrazy" "$KELM_PICTURES_OUT/$library" >"$KELM_PICTURES_OUT/$library.log" 2>&1 ||
      { echo "the pictures of $library failed, see $KELM_PICTURES_OUT/$library.log" >&2; return 1; }
  done
}
# xvfb-run is a POSIX shell script, which drops exported bash functions from the environment:
# the function goes to the display in a script file of its own.
runner=$(mktemp)
trap 'rm -f "$runner"' EXIT
{ declare -f run_on_display; echo run_on_display; } >"$runner"
KELM_PICTURES_DEMO=$demo KELM_PICTURES_BIN=$build/bin KELM_PICTURES_OUT=$out KELM_PICTURES_USER=$user \
KELM_PICTURES_PASSWORD=$password KELM_PICTURES_LIBRARIES="${libraries[*]}" \
  xvfb-run -a -s "-screen 0 1280x800x24" bash "$runner"

echo "Obrazy okien: $out"
