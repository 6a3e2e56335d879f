#!/usr/bin/env bash
# Makes the Debian package of a built tree (build/package/vq68_<version>_<arch>.deb)
# and checks what it holds: the program folder under /usr/lib/vq68/VQ68 with
# Version.ini beside it, the launcher /usr/bin/vq68, the menu entry, the icons,
# the manual page, the copyright and the changelog, that Installed-Size is
# within 5 % of what the package lays down, that its folders are 0755 and its
# files 0644 or 0755 when made under umask 077, and that it depends on the
# packages of the libraries the program links and of the SVG plugin, and on
# no other. Run as root, the package is made as root from a build folder of
# another user (uid 65534 for the time of the run), and everything cpack
# leaves in the build folder must then belong to that user. Then lintian
# checks the package and desktop-file-validate the menu entry, when they are
# installed (scripts/deps.sh --tests installs them); an error of either, or a
# warning of lintian, fails.
set -euo pipefail
cd "$(dirname "$0")/.."
if ! command -v dpkg-deb >/dev/null 2>&1; then
  echo "Debian package: skipped, dpkg-deb is missing"
  exit 0
fi
fail() { echo "Debian package: $*" >&2; exit 1; }

# What root's cpack or install left here before they gave it back to the
# build folder's owner: a manifest this user cannot write is removed (cpack's
# install writes it anew); a package folder this user cannot remove is named.
[ ! -e build/install_manifest.txt ] || [ -w build/install_manifest.txt ] || rm -f build/install_manifest.txt
rm -rf build/package 2>/dev/null ||
  fail "build/package holds files of another user (of root, left by a cpack run as root): remove it as root (sudo rm -rf build/package)"
build_owner=$(stat -c %u:%g build)
give_build_back() { chown "$build_owner" build; chown -R -h "$build_owner" build/package build/install_manifest.txt 2>/dev/null || true; }
if [ "$(id -u)" -eq 0 ]; then
  chown 65534:65534 build
  trap give_build_back EXIT
fi
start=$(date +%s%N)
(umask 077 && cd build && cpack -G DEB -B package >package.log 2>&1) || { cat build/package.log; fail "cpack failed"; }
took=$(( ($(date +%s%N) - start) / 1000000 ))
if [ "$(id -u)" -eq 0 ]; then
  foreign=$(find build/package build/install_manifest.txt ! -user 65534 -printf '%u %p\n')
  give_build_back
  trap - EXIT
  [ -z "$foreign" ] || fail "made by root from a build folder of another user, cpack left there $(wc -l <<<"$foreign") files that user cannot replace, such as: $(head -3 <<<"$foreign")"
  echo "Debian package made by root from a build folder of another user: all it left there belongs to that user"
else
  echo "Debian package made by root from a build folder of another user: not checked, needs root"
fi
debs=(build/package/vq68_*.deb)
[ -f "${debs[0]}" ] || fail "no package made"
deb=${debs[0]}

# Every file and link of the package, as ./usr/... paths.
contents=$(dpkg-deb -c "$deb")
files=$(awk '$1 !~ /^d/ { print $6 }' <<<"$contents" | sort)
expected=$( {
  echo ./usr/bin/vq68
  echo ./usr/lib/vq68/Version.ini
  echo ./usr/lib/vq68/VQ68/vq68
  echo ./usr/lib/vq68/VQ68/language/english.ini
  echo ./usr/lib/vq68/VQ68/language/mysetup.ini
  echo ./usr/lib/vq68/VQ68/installed
  for f in build/stage/VQ68/Init/*.dat; do echo "./usr/lib/vq68/VQ68/Init/${f##*/}"; done
  echo ./usr/share/applications/vq68.desktop
  echo ./usr/share/icons/hicolor/scalable/apps/vq68.svg
  for n in 16 24 32 48 64 128 256; do echo "./usr/share/icons/hicolor/${n}x$n/apps/vq68.png"; done
  echo ./usr/share/man/man1/vq68.1.gz
  echo ./usr/share/doc/vq68/copyright
  echo ./usr/share/doc/vq68/changelog.gz
} | sort)
[ "$files" = "$expected" ] || { diff <(echo "$expected") <(echo "$files") || true; fail "unexpected file list (< expected, > packed)"; }
grep -q ' \./usr/bin/vq68 -> \.\./lib/vq68/VQ68/vq68$' <<<"$contents" || fail "/usr/bin/vq68 is not a link to the program"
modes=$(awk '$1 !~ /^(drwxr-xr-x|-rw-r--r--|-rwxr-xr-x|lrwxrwxrwx)$/ { print $1, $6 }' <<<"$contents")
[ -z "$modes" ] || fail "made under umask 077, the package holds modes other than 0755 and 0644: $modes"
# Installed-Size must be what the package lays down, counted as dpkg-gencontrol
# counts it: each file its size in KiB rounded up, each directory and link 1.
installed=$(awk '$1 ~ /^[dl]/ { n += 1; next } $1 ~ /^-/ { n += int(($3 + 1023) / 1024) } END { print n + 0 }' <<<"$contents")
declared=$(dpkg-deb -f "$deb" Installed-Size)
off=$(( declared > installed ? declared - installed : installed - declared ))
[ $(( off * 100 )) -le $(( installed * 5 )) ] ||
  fail "Installed-Size is $declared KiB, the package lays down $installed KiB"
# The packages the program needs: those of the libraries it links (found
# through the program the build staged, which the package packs), and
# libqt6svg6, whose plugin draws the toolbar's pictures. The package depends
# on each of them and on nothing else.
program=build/stage/VQ68/vq68
needed=$(readelf -d "$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
[ -n "$needed" ] || fail "found no library that $program links"
used=libqt6svg6
for lib in $needed; do
  path=$(ldd "$program" | awk -v lib="$lib" '$1 == lib { print $3 }')
  [ -n "$path" ] || fail "ldd does not find $lib, which $program links"
  # dpkg knows a library under /usr/lib or /lib, as its package ships it.
  owner=
  for p in "$path" "/usr${path#/usr}" "${path#/usr}"; do
    owner=$(dpkg-query -S "$p" 2>/dev/null | sed -n '1s/[:,].*//p') && [ -n "$owner" ] && break
  done
  [ -n "$owner" ] || fail "no Debian package holds $path ($lib)"
  used+=" $owner"
done
used=$(tr ' ' '\n' <<<"$used" | sort -u)
depends=$(dpkg-deb -f "$deb" Depends | tr ',' '\n' | sed 's/^ *//; s/[ (].*//' | sort -u)
[ "$depends" = "$used" ] ||
  { diff <(echo "$used") <(echo "$depends") || true; fail "depends on other packages than those the program uses (< used, > Depends)"; }
echo "Debian package: $deb, $(wc -l <<<"$files") files, Installed-Size $declared KiB, made in ${took} ms"

if command -v lintian >/dev/null 2>&1; then
  # Errors and warnings fail; notes are shown.
  lintian --fail-on error,warning --info --tag-display-limit 0 "$deb" >build/lintian.log 2>&1 ||
    { cat build/lintian.log; fail "lintian found errors or warnings"; }
  tags=$(grep -E '^[EWIPX]: ' build/lintian.log || true)
  if [ -n "$tags" ]; then echo "$tags"; else echo "lintian: no errors, no warnings"; fi
else
  echo "lintian: skipped, not installed"
fi
if command -v desktop-file-validate >/dev/null 2>&1; then
  desktop-file-validate resources/desktop/vq68.desktop || fail "desktop-file-validate found errors in vq68.desktop"
  echo "desktop-file-validate: vq68.desktop is valid"
else
  echo "desktop-file-validate: skipped, not installed"
fi
