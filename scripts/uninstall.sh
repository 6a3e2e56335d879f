#!/usr/bin/env bash
# Removes what `cmake --install build --prefix <prefix>` laid down: the files
# the install of this build lays down, found by installing it into a scratch
# folder, and then the program's own folders when they are empty. Other files
# and folders under the prefix are left as they are, and so are the users'
# settings in their home folders.
#   uninstall.sh [prefix [build folder]]   (/usr/local and build/ when left out)
set -euo pipefail
prefix=${1:-/usr/local}
build=${2:-$(dirname "$0")/../build}
fail() { echo "uninstall: $*" >&2; exit 1; }

case $prefix in
  /*) ;;
  *) fail "the prefix must be an absolute path: $prefix" ;;
esac
prefix=${prefix%/}
[ -n "$prefix" ] || fail "the prefix must not be /"
if command -v dpkg-query >/dev/null 2>&1 && dpkg-query -S "$prefix/lib/vq68/VQ68/installed" >/dev/null 2>&1; then
  fail "the program in $prefix belongs to the Debian package: remove it with apt remove vq68"
fi

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
DESTDIR=$scratch cmake --install "$build" --prefix "$prefix" >/dev/null ||
  fail "the build folder $build cannot install; nothing removed"
removed=0
while IFS= read -r -d '' f; do
  if [ -e "$prefix/$f" ] || [ -L "$prefix/$f" ]; then
    rm -f -- "$prefix/$f"
    removed=$((removed + 1))
  fi
done < <(cd "$scratch$prefix" && find . ! -type d -printf '%P\0')
for d in lib/vq68/VQ68/language lib/vq68/VQ68/Init lib/vq68/VQ68 lib/vq68 share/doc/vq68; do
  [ ! -d "$prefix/$d" ] || rmdir --ignore-fail-on-non-empty -- "$prefix/$d"
done
echo "uninstall: $removed files removed from $prefix"
