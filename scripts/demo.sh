#!/usr/bin/env bash
# Builds the suite and starts the accounting program JV (or the materials program XQ, or the
# administration program) on a demo installation of the current user, made on the first run and
# reused afterwards.
#
#   scripts/demo.sh [JV|XQ|Administrator]      (default JV)
#
# Settings (environment; the defaults are for the demo only):
#   KELM_DEMO_DIR           the installation folder   (default ~/kelm-demo)
#   KELM_DEMO_YEAR          fiscal year of the company database (default: this year)
#   KELM_ADMIN_PASSWORD     first password of the built-in administrator ADMIN (default demo-admin)
#   KELM_DEMO_USER          an ordinary user with access to the company database (default KSIEGOWA)
#   KELM_USER_PASSWORD      that user's first password (default demo-user)
#   KELM_SYSDBA_PASSWORD    the database administrator's password JV asks before upgrading a
#                           company database (default demo-sysdba)
# Passwords are handed to the programs through the environment only, never as arguments.
set -euo pipefail

program=${1:-JV}
case $program in
  JV|XQ|Administrator) ;;
  *) echo "użycie: $0 [JV|XQ|Administrator]" >&2; exit 2 ;;
esac

root=$(cd "$(dirname "$0")/.." && pwd)
build=${KELM_BUILD_DIR:-$root/build}
demo=${KELM_DEMO_DIR:-$HOME/kelm-demo}
year=${KELM_DEMO_YEAR:-$(date +%Y)}
user=${KELM_DEMO_USER:-KSIEGOWA}
# A reused installation keeps the user it was made with.
if [ -f "$demo/.kelm-demo" ]; then
  user=$(sed -n 's/^user=//p' "$demo/.kelm-demo")
fi
# Passwords the user set are never printed; the demo defaults are.
shown() { if [ -n "${!1:-}" ]; then echo "(z $1)"; else echo "$2"; fi; }
show_admin=$(shown KELM_ADMIN_PASSWORD demo-admin)
show_user=$(shown KELM_USER_PASSWORD demo-user)
show_sysdba=$(shown KELM_SYSDBA_PASSWORD demo-sysdba)
export KELM_ADMIN_PASSWORD=${KELM_ADMIN_PASSWORD:-demo-admin}
export KELM_USER_PASSWORD=${KELM_USER_PASSWORD:-demo-user}
export KELM_SYSDBA_PASSWORD=${KELM_SYSDBA_PASSWORD:-demo-sysdba}

# JV and XQ are desktop programs: without a display there is nothing to start them on, so say so
# before installing or building anything.
if [ "${KELM_DEMO_NO_START:-0}" != 1 ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  cat >&2 <<TXT
Brak pulpitu: zmienne DISPLAY i WAYLAND_DISPLAY są puste (na przykład sesja SSH bez
przekazywania X11). $program jest programem okienkowym i potrzebuje pulpitu.
Bez pulpitu:
  scripts/screenshot.sh       tworzy instalację demonstracyjną i zapisuje obraz okna JV,
  scripts/pictures.sh         przechodzi okna JV, XQ i Administratora na ekranie Xvfb.
TXT
  exit 1
fi

# 1. What a fresh machine lacks (the script asks for root only when something is missing).
"$root/scripts/install-deps.sh"

# 2. The programs. A first build makes them alone (the test binaries and benchmarks are most of
#    a full build); once the tests have been built, everything is kept up to date.
if [ -x "$build/bin/jv_tests" ]; then
  KELM_BUILD_DIR=$build "$root/scripts/build.sh"
else
  KELM_BUILD_DIR=$build "$root/scripts/build.sh" --target programs
fi
bin=$build/bin

# The demo keeps its settings roots inside its folder, so it never changes the settings of
# another installation of this user; the creation writes InstallPath into them.
export KELM_SETTINGS_USER=${KELM_SETTINGS_USER:-$demo/settings/user.ini}
export KELM_SETTINGS_MACHINE=${KELM_SETTINGS_MACHINE:-$demo/settings/machine.ini}

# 3. The installation, once: configuration file, administration database, one company database
#    for the year with ADMIN and the ordinary user allowed into it and one for the year after,
#    made as Administrator makes every installation and every next year's database; then the
#    demo's own data go into the year's database (a budgetary unit's chart with its budget
#    classification, a warehouse, items, counterparties, the company data:
#    scripts/demo-instalacja.sh, scripts/demo-dane.sh).
#    A marker written after a complete creation; a half-made folder is made again.
if [ ! -f "$demo/.kelm-demo" ]; then
  echo "Tworzenie instalacji demonstracyjnej w $demo ..."
  KELM_BUILD_DIR=$build KELM_DEMO_YEAR=$year KELM_DEMO_USER=$user "$root/scripts/demo-instalacja.sh" "$demo"
else
  echo "Instalacja demonstracyjna: $demo"
fi

# 4. JV finds the installation through InstallPath of the user's settings (written by the
#    creation); it starts in the folder, which is also where it looks when the value is gone.

if [ "$program" = Administrator ]; then
  cat <<TXT

Logowanie do Administratora (użytkownik ADMINISTRATOR): hasło ADMIN $show_admin

TXT
else
  cat <<TXT

Logowanie do $program (hasła demonstracyjne; zmień je zmiennymi środowiska opisanymi w skrypcie):
  ADMIN     hasło: $show_admin
  $user  hasło: $show_user
Bazy firmy: "Firma $year" (rok obrachunkowy) i "Firma $((year + 1))" (następny rok, do którego
zamknięcie roku przenosi bilans otwarcia).
Po aktualizacji programu pierwsze logowanie aktualizuje bazę firmy: poprosi o hasło
administratora bazy danych ($show_sysdba) i wykona najpierw kopię bazy.

TXT
fi

# 5. The program (KELM_DEMO_NO_START=1 stops before it, for scripts/screenshot.sh).
[ "${KELM_DEMO_NO_START:-0}" = 1 ] && exit 0
cd "$demo"
exec "$bin/$program"
