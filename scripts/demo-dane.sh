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

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
sed "s/@ROK_POPRZEDNI@/$((year - 1))/g" "$root/scripts/demo-dane.sql" >"$tmp/firma.sql"
run "$company" "$tmp/firma.sql"
run "$admin" "$root/scripts/demo-dane-admin.sql"
echo "Dane demonstracyjne: plan kont jednostki budżetowej z klasyfikacją budżetową, tabela odsetek, bank firmy, bilans jednostki budżetowej, magazyn 01, asortymenty, kontrahenci i dane firmy w $company."
