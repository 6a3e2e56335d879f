#!/usr/bin/env bash
# Removes what `cmake --install build --prefix <prefix>` laid down: the files
# the install of this build lays down, found by installing it into a scratch
# folder, and then the folders of the install's layout that are left empty
# and that the install made (it keeps their list in
# lib/vq68/VQ68/install-folders), the prefix too when the install made it;
# and the program's own folders (lib/vq68/VQ68/..., share/doc/vq68) when they
# are empty. A folder that was there before the install stays, empty or not,
# and so do other files under the prefix and the users' settings in their
# home folders.
#   uninstall.sh [prefix [build folder]]   (/usr/local and build/ when left out)
set -euo pipefail
prefix=${1:-/usr/local}
build=${2:-$(cd "$(dirname "$0")/.." && pwd)/build}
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
if [ ! -f "$build/cmake_install.cmake" ]; then
  fail "there is no build folder in $build, and only the build folder knows what the install laid down; nothing removed.
Make it again from the sources of the installed program, as the user who builds it, from the project folder:
  bash scripts/build.sh program
(or bash scripts/run.sh, which also starts the program), then run this again."
fi

# The scratch install writes the build folder's install_manifest.txt: one
# that this user cannot write (root's, from an earlier install) is removed.
[ ! -e "$build/install_manifest.txt" ] || [ -w "$build/install_manifest.txt" ] || rm -f "$build/install_manifest.txt"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
DESTDIR=$scratch cmake --install "$build" --prefix "$prefix" >/dev/null ||
  fail "the build folder $build cannot install (see above); nothing removed"

# The folders the install made, as it noted them; the note goes with the files.
program=lib/vq68/VQ68
record=$prefix/$program/install-folders
made=
noted=()
if [ -f "$record" ] && [ ! -L "$record" ]; then
  made=$(grep -v '^#' "$record" || true)
  noted=("$program/install-folders")
fi
removed=0
while IFS= read -r -d '' f; do
  if [ -e "$prefix/$f" ] || [ -L "$prefix/$f" ]; then
    rm -f -- "$prefix/$f"
    removed=$((removed + 1))
  fi
done < <(cd "$scratch$prefix" && find . ! -type d -printf '%P\0'; [ ${#noted[@]} -eq 0 ] || printf '%s\0' "${noted[@]}")

# The layout's folders, deepest first: a folder goes when it is empty and the
# install made it or it is the program's own. Nothing outside the layout is
# looked at, whatever the note says.
own=$(printf '%s\n' "$program/language" "$program/Init" "$program" lib/vq68 share/doc/vq68)
folders=0
while IFS= read -r d; do
  dir=$prefix/$d
  if { grep -qxF -- "$d" <<<"$made" || grep -qxF -- "$d" <<<"$own"; } &&
     [ -d "$dir" ] && [ ! -L "$dir" ] && [ -z "$(ls -A -- "$dir")" ]; then
    rmdir -- "$dir"
    folders=$((folders + 1))
  fi
done < <(cd "$scratch$prefix" && find . -mindepth 1 -type d -printf '%d %P\n' | sort -rn | cut -d' ' -f2-)
if grep -qxF . <<<"$made" && [ -d "$prefix" ] && [ ! -L "$prefix" ] && [ -z "$(ls -A -- "$prefix")" ]; then
  rmdir -- "$prefix"
  echo "uninstall: $removed files and $folders folders removed from $prefix, and $prefix itself"
else
  echo "uninstall: $removed files and $folders folders removed from $prefix"
fi
