#!/usr/bin/env bash
# Installs the built tree into a temporary prefix and creates an installation with the
# installed Administrator, from a folder holding nothing of the build tree.
# Usage: installed_tree_test.sh BUILD_DIR
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 || { cat "$work/install.log"; fail "cmake --install failed"; }

for f in bin/Administrator bin/JV bin/libbuttons.so bin/fbroot/firebird.conf bin/fbroot/intl/libfbintl.so \
         lib/libplatform_fb.so lib/libcorelib.so lib/libadministrator_core.so lib/libjv_core.so; do
  [ -e "$prefix/$f" ] || fail "$f is not installed"
done
grep -q '^ServerMode = SuperClassic$' "$prefix/bin/fbroot/firebird.conf" || fail "the engine root is not the shared one"
if ls "$prefix"/lib/libtesting_* >/dev/null 2>&1 || [ -e "$prefix/bin/fb_engine_root" ]; then
  fail "test support or build tools were installed"
fi

# Relative run paths only: nothing may point back into the build tree.
for f in "$prefix"/bin/Administrator "$prefix"/bin/JV "$prefix"/lib/*.so; do
  rp=$(readelf -d "$f" | sed -n 's/.*(RUNPATH).*\[\(.*\)\]/\1/p;s/.*(RPATH).*\[\(.*\)\]/\1/p')
  case "$rp" in
    *"$build"*|/*) fail "$(basename "$f") has the run path '$rp'" ;;
  esac
done
resolved=$(ldd "$prefix/bin/Administrator")
echo "$resolved" | grep -q "not found" && fail "Administrator misses libraries: $resolved"
echo "$resolved" | grep -Eq "libadministrator_core.so => $prefix/(bin/\.\./)?lib/" || fail "Administrator does not load its library from the prefix: $resolved"

# The build tree moved away from its place must not matter: copy the prefix elsewhere too.
moved=$work/moved
cp -a "$prefix" "$moved"

export KELM_SETTINGS_MACHINE=$work/settings/machine KELM_SETTINGS_USER=$work/settings/user
export KELM_ADMIN_PASSWORD=instalacja-1
export HOME=$work/home
mkdir -p "$HOME"
target=$work/instalacja
(cd "$work" && "$moved/bin/Administrator" --create-installation "$target" --year 2026) >"$work/create.log" 2>&1 \
  || { cat "$work/create.log"; fail "the installed Administrator could not create an installation"; }
[ -s "$target/config.kcf" ] || fail "no config.kcf in the new installation: $(cat "$work/create.log")"
ls "$target"/*.fdb >/dev/null 2>&1 || fail "no databases in the new installation: $(ls -R "$target")"
echo "installed tree: all checks passed"
