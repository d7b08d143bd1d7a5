#!/usr/bin/env bash
# Runs scripts/install-deps.sh with stand-ins for dpkg-query, apt-get, id and sudo on the
# PATH: it must reach apt-get with exactly the missing packages, as root and through sudo,
# and never touch the machine's own service policy file.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
script=$root/scripts/install-deps.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

real_policy=/usr/sbin/policy-rc.d
real_state() { if [ -e "$real_policy" ]; then stat -c '%i %s %Y' "$real_policy"; else echo absent; fi; }
before=$(real_state)

bin=$work/bin
mkdir -p "$bin"
# Installed are only the packages named in FAKE_INSTALLED.
cat >"$bin/dpkg-query" <<'SH'
#!/usr/bin/env bash
pkg=${!#}
for p in $FAKE_INSTALLED; do [ "$p" = "$pkg" ] && { printf 'install ok installed'; exit 0; }; done
exit 1
SH
# Records each call with the frontend it was given and whether service starts were refused.
cat >"$bin/apt-get" <<'SH'
#!/usr/bin/env bash
refused=no
if [ -x "$KELM_POLICY_RC" ] && ! "$KELM_POLICY_RC"; then refused=yes; fi
echo "frontend=${DEBIAN_FRONTEND:-} refused=$refused args=$*" >>"$FAKE_LOG/apt-get"
SH
cat >"$bin/id" <<'SH'
#!/usr/bin/env bash
[ "${1:-}" = "-u" ] && { echo "$FAKE_UID"; exit 0; }
exec /usr/bin/id "$@"
SH
cat >"$bin/sudo" <<'SH'
#!/usr/bin/env bash
echo "$*" >>"$FAKE_LOG/sudo"
exec "$@"
SH
# The service switches record what they were asked.
for helper in deb-systemd-helper update-rc.d; do
  printf '#!/usr/bin/env bash\necho "$*" >>"$FAKE_LOG/%s"\n' "$helper" >"$bin/$helper"
done
chmod +x "$bin"/*

all=$(sed -n '/^packages=(/,/^)/p' "$script" | sed -e '1d;$d' -e 's/#.*//' | tr -s ' \n' ' ' | sed 's/^ //;s/ $//')
[ -n "$all" ] || fail "the package list of install-deps.sh could not be read"

# run NAME UID INSTALLED: runs the script in a fresh log folder, prints the folder.
run() {
  local name=$1 uid=$2 installed=$3 log=$work/$1
  mkdir -p "$log"
  if ! PATH="$bin:$PATH" FAKE_UID=$uid FAKE_INSTALLED=$installed FAKE_LOG=$log \
       KELM_POLICY_RC=$log/policy-rc.d bash "$script" >"$log/out" 2>&1; then
    fail "$name: the script failed: $(cat "$log/out")"
  fi
}

expect_install() { # NAME PACKAGES
  local log=$work/$1
  grep -qx "frontend=noninteractive refused=yes args=update" "$log/apt-get" 2>/dev/null \
    || fail "$1: no noninteractive apt-get update with service starts refused: $(cat "$log/apt-get" 2>/dev/null)"
  grep -qx "frontend=noninteractive refused=yes args=install -y --no-install-recommends $2" "$log/apt-get" 2>/dev/null \
    || fail "$1: the install step did not get the missing packages: $(cat "$log/apt-get" 2>/dev/null)"
  [ ! -e "$log/policy-rc.d" ] || fail "$1: the service policy file it made is left behind"
}

# As root, nothing installed: apt-get runs directly, sudo never.
run root 0 ""
expect_install root "$all"
[ ! -e "$work/root/sudo" ] || fail "root: sudo was used: $(cat "$work/root/sudo")"
# The server it brought in is left disabled for the next boot, under both service managers.
grep -qx "disable firebird3.0.service" "$work/root/deb-systemd-helper" 2>/dev/null \
  || fail "root: the server's systemd service was not disabled"
grep -qx "firebird3.0 disable" "$work/root/update-rc.d" 2>/dev/null \
  || fail "root: the server's init script was not disabled"

# As a user with sudo, two packages already there: every privileged step goes through sudo.
first=${all%% *}
rest=${all#"$first" }
run user 1000 "$first fonts-dejavu-core"
expect_install user "${rest/ fonts-dejavu-core/}"
grep -q "^env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends " "$work/user/sudo" 2>/dev/null \
  || fail "user: the install step did not go through sudo: $(cat "$work/user/sudo" 2>/dev/null)"
grep -q "^tee $work/user/policy-rc.d" "$work/user/sudo" 2>/dev/null \
  || fail "user: the service policy file was not written through sudo"

grep -q "^deb-systemd-helper disable firebird3.0.service" "$work/user/sudo" 2>/dev/null \
  || fail "user: the server's service was not disabled through sudo"

# A server the machine had already is left as its administrator set it.
run keep 0 "firebird3.0-server"
[ ! -e "$work/keep/deb-systemd-helper" ] && [ ! -e "$work/keep/update-rc.d" ] \
  || fail "keep: an existing server's service was switched off"

# Everything installed: nothing is run.
run complete 0 "$all"
[ ! -e "$work/complete/apt-get" ] || fail "complete: apt-get ran with nothing missing"

[ "$(real_state)" = "$before" ] || fail "the machine's $real_policy was changed"
if grep -rqs -- "$real_policy" "$work"/*/apt-get "$work"/*/sudo; then fail "$real_policy was named to a privileged command"; fi

[ "$failures" -eq 0 ] && echo "install-deps.sh: all cases passed"
exit "$failures"
