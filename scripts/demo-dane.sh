#!/usr/bin/env bash
# Fills a new demo installation with what a newcomer needs to try every road at once (a
# budgetary unit's chart with its budget classification, the counterparties' settlement
# accounts, the interest table, the company's bank and the transfer parameters, the balance
# sheet's statement set and template, a warehouse with its cost accounts and posting rules,
# items, counterparties, the company data), after
# Administrator made it as any installation is made and its company database was brought to
# the program's version (scripts/demo-instalacja.sh).
#
#   scripts/demo-dane.sh FOLDER
#
# FOLDER holds the installation (admin.fdb and the company database registered in it). The
# databases are opened by the embedded engine the programs run with: FIREBIRD names its root
# (default: the build's bin/fbroot). Each database is filled in one transaction; a failure
# leaves it as it was and the script ends with an error.
set -euo pipefail

folder=${1:?użycie: $0 FOLDER_INSTALACJI}
root=$(cd "$(dirname "$0")/.." && pwd)
build=${KELM_BUILD_DIR:-$root/build}
export FIREBIRD=${FIREBIRD:-$build/bin/fbroot}

isql=$(command -v isql-fb || command -v isql || true)
if [ -z "$isql" ]; then
  echo "Brak programu isql-fb (pakiet firebird3.0-utils): nie wpisano danych demonstracyjnych." >&2
  exit 1
fi
admin=$folder/admin.fdb
if [ ! -f "$admin" ]; then
  echo "Brak bazy administracyjnej $admin." >&2
  exit 1
fi

# Runs an SQL file on a database through the embedded engine; the output is kept for the error.
run() {
  local db=$1 file=$2 out
  if ! out=$("$isql" -q -b -u SYSDBA -ch UTF8 -i "$file" "$db" 2>&1) || [ -n "$out" ]; then
    echo "Nie wpisano danych demonstracyjnych do $db:" >&2
    echo "$out" >&2
    return 1
  fi
}

# The company database and its year, as the administration database registers them.
line=$(printf 'SET HEADING OFF;\nSELECT FIRST 1 ROK, SCIEZKA FROM AD_BAZY ORDER BY ID;\n' |
  "$isql" -q -u SYSDBA -ch UTF8 "$admin" | awk 'NF >= 2 { print; exit }')
year=$(awk '{ print $1 }' <<<"$line")
company=$(sed -E 's/^[[:space:]]*[0-9]+[[:space:]]+//; s/[[:space:]]+$//' <<<"$line")
if ! [[ $year =~ ^[0-9]{4}$ ]] || [ ! -f "$company" ]; then
  echo "Baza administracyjna $admin nie wskazuje bazy firmy." >&2
  exit 1
fi

# The folder of the company bank's payment files, inside the installation; the bank keeps its
# path in 60 characters, so a longer one is left for the user to choose in the bank's window.
przelewy=$(cd "$folder" && pwd)/przelewy
mkdir -p "$przelewy"
if [ ${#przelewy} -gt 60 ] || [[ $przelewy == *[\'\|\&]* ]]; then
  echo "Folder zbiorów przelewów $przelewy nie mieści się w danych banku firmy (do 60 znaków, bez ' | &): wskaż go w oknie banków." >&2
  przelewy=
fi
user=${KELM_DEMO_USER:-KSIEGOWA}

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
sed -e "s/@ROK_POPRZEDNI@/$((year - 1))/g" -e "s/@ROK@/$year/g" \
  -e "s|@FOLDER_PRZELEWOW@|$przelewy|g" "$root/scripts/demo-dane.sql" >"$tmp/firma.sql"
run "$company" "$tmp/firma.sql"
sed -e "s/@UZYTKOWNIK@/${user//[^A-Za-z0-9_]/}/g" "$root/scripts/demo-dane-admin.sql" >"$tmp/admin.sql"
run "$admin" "$tmp/admin.sql"
echo "Dane demonstracyjne: plan kont jednostki budżetowej z klasyfikacją budżetową, bilans otwarcia i plan finansowy, tabela odsetek, bank firmy, bilans jednostki budżetowej, magazyny 01 i 02 (02 z bilansem otwarcia), asortymenty, kontrahenci i dane firmy w $company."
