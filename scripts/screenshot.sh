#!/usr/bin/env bash
# Saves a picture of JV's main window after a login on the demo installation (made by
# scripts/demo.sh, which this script runs first with JV left out), without a display:
# the tool jv_screenshot draws the window on Qt's offscreen platform.
#
#   scripts/screenshot.sh [OUTPUT.png]      (default build/jv-main.png)
#
# Logs in as KELM_DEMO_USER (default: the demo's ordinary user) with KELM_USER_PASSWORD, or as
# ADMIN with KELM_ADMIN_PASSWORD when KELM_DEMO_USER=ADMIN; the password goes in on standard input.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${KELM_BUILD_DIR:-$root/build}
out=${1:-$build/jv-main.png}
demo=${KELM_DEMO_DIR:-$HOME/kelm-demo}

KELM_DEMO_NO_START=1 "$root/scripts/demo.sh"
KELM_BUILD_DIR=$build "$root/scripts/build.sh" --target jv_screenshot

export KELM_SETTINGS_USER=${KELM_SETTINGS_USER:-$demo/settings/user.ini}
export KELM_SETTINGS_MACHINE=${KELM_SETTINGS_MACHINE:-$demo/settings/machine.ini}
export KELM_ADMIN_PASSWORD=${KELM_ADMIN_PASSWORD:-demo-admin}
export KELM_USER_PASSWORD=${KELM_USER_PASSWORD:-demo-user}
export KELM_SYSDBA_PASSWORD=${KELM_SYSDBA_PASSWORD:-demo-sysdba}
user=${KELM_DEMO_USER:-$(sed -n 's/^user=//p' "$demo/.kelm-demo")}
if [ "$user" = ADMIN ]; then password=$KELM_ADMIN_PASSWORD; else password=$KELM_USER_PASSWORD; fi

mkdir -p "$(dirname "$out")"
cd "$demo"
printf '%s\n' "$password" | QT_QPA_PLATFORM=offscreen "$build/bin/jv_screenshot" "$out" "$user"
