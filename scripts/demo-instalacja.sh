#!/usr/bin/env bash
# Makes the demo installation in FOLDER as scripts/demo.sh makes it on its first run: the
# installation (configuration file, administration database, the company database for the year
# with ADMIN and the ordinary user allowed into it) and the company database for the year after,
# both made by Administrator as it makes every installation and every next year's database and
# brought to the program's version by the upgrade the programs' login runs (aktualizacja_bazy);
# then the demo's own data go into the year's database (scripts/demo-dane.sh). The tests' demo
# fixture (testing/demo.h) makes its template through this script too.
#
#   scripts/demo-instalacja.sh FOLDER
#
# Settings (environment, as scripts/demo.sh gives them): KELM_BUILD_DIR (default: the build
# folder of this tree), KELM_DEMO_YEAR (default: this year), KELM_DEMO_USER (default KSIEGOWA),
# KELM_ADMIN_PASSWORD and KELM_USER_PASSWORD (the first passwords, required), and the settings
# roots KELM_SETTINGS_USER / KELM_SETTINGS_MACHINE (default: inside FOLDER).
# A marker .kelm-demo is written after a complete creation; a half-made folder is made again.
set -euo pipefail

folder=${1:?użycie: $0 FOLDER_INSTALACJI}
root=$(cd "$(dirname "$0")/.." && pwd)
build=${KELM_BUILD_DIR:-$root/build}
bin=$build/bin
year=${KELM_DEMO_YEAR:-$(date +%Y)}
user=${KELM_DEMO_USER:-KSIEGOWA}
: "${KELM_ADMIN_PASSWORD:?Brak pierwszego hasła administratora (KELM_ADMIN_PASSWORD).}"
: "${KELM_USER_PASSWORD:?Brak pierwszego hasła użytkownika (KELM_USER_PASSWORD).}"
export KELM_SETTINGS_USER=${KELM_SETTINGS_USER:-$folder/settings/user.ini}
export KELM_SETTINGS_MACHINE=${KELM_SETTINGS_MACHINE:-$folder/settings/machine.ini}

mkdir -p "$folder/settings"
rm -f "$folder/.kelm-demo"
"$bin/Administrator" --create-installation "$folder" --year "$year" --user "$user" --replace
# A next year's database a half-made run left is kept aside under a dated name, as the
# installation keeps the databases it replaces.
next=$folder/firma$((year + 1)).fdb
if [ -e "$next" ]; then
  mv "$next" "${next%.fdb}.zastapiona-$(date +%Y%m%d-%H%M%S).fdb"
fi
"$bin/Administrator" --create-year-database "$folder" --year $((year + 1))
# Both company databases at the program's version, through the upgrade the first login runs, so
# that the demo's data go into the tables as the program knows them.
"$bin/aktualizacja_bazy" "$folder/firma$year.fdb" "$next"
FIREBIRD="$bin/fbroot" KELM_BUILD_DIR=$build "$root/scripts/demo-dane.sh" "$folder"
# A value under \Software\Kelm of a settings file, unless the file has one already.
ustaw() {
  local plik=$1 nazwa=$2 wartosc=$3
  grep -q "^$nazwa=" "$plik" 2>/dev/null && return 0
  if grep -qxF '[Software\Kelm]' "$plik" 2>/dev/null; then
    awk -v line="$nazwa=text:$wartosc" '{ print } $0 == "[Software\\Kelm]" { print line }' "$plik" >"$plik.new" &&
      mv "$plik.new" "$plik"
  else
    printf '\n[Software\\Kelm]\n%s=text:%s\n' "$nazwa" "$wartosc" >>"$plik"
  fi
}
# XQ's login offers the databases by name, the latest first, so a newcomer would land in the
# next year's empty database; the stock, the items and the counterparties are in this year's.
# XQ starts there as if it had been chosen once, as its login remembers a database chosen.
isql=$(command -v isql-fb || command -v isql)
name=$(printf 'SET HEADING OFF;\nSELECT NAZWA FROM AD_BAZY WHERE ROK = %s;\n' "$year" |
  FIREBIRD="$bin/fbroot" "$isql" -q -u SYSDBA -ch UTF8 "$folder/admin.fdb" |
  sed -E 's/^[[:space:]]+//; s/[[:space:]]+$//' | awk 'NF { print; exit }')
[ -n "$name" ] && ustaw "$KELM_SETTINGS_USER" Baza_XQ "$name"
# The place of issue the stock documents' transfer annex prints, a machine-wide setting of the
# installation as its administrator sets it.
ustaw "$KELM_SETTINGS_MACHINE" AneksMiejsce "Przykładowo"
printf 'year=%s\nuser=%s\n' "$year" "$user" >"$folder/.kelm-demo"
# The database files are the user's own; a backup must not be readable by others either.
chmod 700 "$folder"
