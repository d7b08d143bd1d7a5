#!/usr/bin/env bash
# Installs the Debian packages the suite builds and runs with. Needs root (or sudo).
set -euo pipefail

packages=(
  cmake ninja-build ccache g++ pkg-config mold
  qt6-base-dev qt6-base-dev-tools libqt6opengl6-dev
  libfbclient2 firebird-dev firebird3.0-server-core firebird3.0-utils firebird3.0-server
  libsodium-dev libgtest-dev libgmock-dev
  qt6-translations-l10n  # Qt's own dialogs in Polish
  qt6-svg-dev            # vector export of printouts
  xvfb xauth openbox x11-utils  # the picture script: a display with a window manager
  poppler-utils          # tests read exported PDF files back
  python3-dbf            # tests read the dBase files back with an independent reader
  python3                # tests read the bank payment files back with an independent reader
  util-linux             # setpriv: as root, the tests of folder rights run as nobody
  locales-all
  fonts-dejavu-core  # lettering of the button pictures
  fonts-liberation2  # printouts: a sans face with the widths the report layouts were drawn for
)

# As root the commands run as they stand; otherwise through sudo. The environment
# reaches apt-get through env, so no option of sudo's is needed.
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

# The server package would start a system-wide Firebird service; the suite starts
# its own processes when it needs a server, so service starts are refused here.
# KELM_POLICY_RC moves the file (the script's own test uses a temporary one).
policy=${KELM_POLICY_RC:-/usr/sbin/policy-rc.d}
created_policy=0
if [ ! -e "$policy" ]; then
  printf '#!/bin/sh\nexit 101\n' | "${sudo_cmd[@]}" tee "$policy" >/dev/null
  "${sudo_cmd[@]}" chmod +x "$policy"
  created_policy=1
fi
cleanup() { if [ "$created_policy" = 1 ]; then "${sudo_cmd[@]}" rm -f "$policy"; fi; }
trap cleanup EXIT

"${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update
"${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"

# Debian's server package enables its service for the next boot. The suite needs no system-wide
# server (the tests start their own on loopback), so one that install-deps brought in is left
# disabled; an office that sets up a server enables it (README, "Reaching a database").
if [[ " ${missing[*]} " == *" firebird3.0-server "* ]]; then
  "${sudo_cmd[@]}" deb-systemd-helper disable firebird3.0.service >/dev/null 2>&1 || true
  "${sudo_cmd[@]}" update-rc.d firebird3.0 disable >/dev/null 2>&1 || true
fi
