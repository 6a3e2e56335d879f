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
declare -A goes=()
noted=()
if [ -f "$record" ] && [ ! -L "$record" ]; then
  while IFS= read -r d; do
    case $d in '#'* | '') ;; *) goes[$d]=1 ;; esac
  done <"$record"
  noted=("$program/install-folders")
fi
for d in "$program/language" "$program/Init" "$program" lib/vq68 share/doc/vq68; do
  goes[$d]=1
done
files=()
while IFS= read -r -d '' f; do
  if [ -e "$prefix/$f" ] || [ -L "$prefix/$f" ]; then
    files+=("$prefix/$f")
  fi
done < <(cd "$scratch$prefix" && find . ! -type d -printf '%P\0'; [ ${#noted[@]} -eq 0 ] || printf '%s\0' "${noted[@]}")
[ ${#files[@]} -eq 0 ] || rm -f -- "${files[@]}"

# The layout's folders, deepest first, and the prefix last: a folder goes when
# it is left empty and the install made it or it is the program's own.
# Nothing outside the layout is looked at, whatever the note says.
folders=()
while IFS= read -r d; do
  if [ -n "${goes[$d]-}" ] && [ -d "$prefix/$d" ] && [ ! -L "$prefix/$d" ]; then
    folders+=("$prefix/$d")
  fi
done < <(cd "$scratch$prefix" && find . -mindepth 1 -type d -printf '%d %P\n' | sort -rn | cut -d' ' -f2-)
itself=false
if [ -n "${goes[.]-}" ] && [ -d "$prefix" ] && [ ! -L "$prefix" ]; then
  folders+=("$prefix")
  itself=true
fi
[ ${#folders[@]} -eq 0 ] || rmdir --ignore-fail-on-non-empty -- "${folders[@]}"
gone=0
for d in "${folders[@]}"; do
  [ -e "$d" ] || gone=$((gone + 1))
done
if $itself && [ ! -e "$prefix" ]; then
  echo "uninstall: ${#files[@]} files and $((gone - 1)) folders removed from $prefix, and $prefix itself"
else
  echo "uninstall: ${#files[@]} files and $gone folders removed from $prefix"
fi
