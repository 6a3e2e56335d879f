#!/usr/bin/env bash
# Installs the program into a temporary prefix, makes it read-only and runs it
# twice with a home of its own: the user's choices must be kept in
# ~/.config/VQ68/ and nothing under the prefix may change.
#   installed_program.sh <build folder> <gui_tests executable> [cmake]
set -euo pipefail
build=$1
gui_tests=$2
cmake=${3:-cmake}
work=$(mktemp -d)
cleanup() { chmod -R u+w "$work" 2>/dev/null || true; rm -rf "$work"; }
trap cleanup EXIT
prefix=$work/prefix
home=$work/home
mkdir -p "$home"

fail() { echo "FAILED: $*" >&2; exit 1; }
listing() { (cd "$prefix" && find . -printf '%y %m %p %l\n' | sort && find . -type f -exec sha256sum {} + | sort); }

"$cmake" --install "$build" --prefix "$prefix" >/dev/null
program=$prefix/lib/vq68/VQ68
for f in "$program/vq68" "$program/language/english.ini" "$program/language/mysetup.ini" \
         "$program/Init/QX40UV_0.dat" "$prefix/lib/vq68/Version.ini" \
         "$prefix/share/applications/vq68.desktop" "$prefix/share/icons/hicolor/scalable/apps/vq68.svg"; do
  [ -f "$f" ] || fail "not installed: ${f#"$prefix"/}"
done
[ -L "$prefix/bin/vq68" ] && [ "$(readlink -f "$prefix/bin/vq68")" = "$(readlink -f "$program/vq68")" ] ||
  fail "bin/vq68 is not a link to the program"
chmod -R a-w "$prefix"
before=$(listing)

run() { env -u XDG_CONFIG_HOME HOME="$home" QT_QPA_PLATFORM=offscreen "$@"; }

# The installed command, started through its link: start-up must find the
# program folder behind the link (the user's mysetup.ini starts as a copy of
# the shipped one) and write nothing beside itself. It has no way to be told
# to end, so it is stopped once start-up has written the batch flag file.
run "$prefix/bin/vq68" >"$work/run.log" 2>&1 &
pid=$!
for _ in $(seq 100); do
  [ -f "$home/.config/VQ68/BatchFun.ini" ] && break
  kill -0 "$pid" 2>/dev/null || { cat "$work/run.log"; fail "the installed program ended at start-up"; }
  sleep 0.1
done
kill "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
[ -f "$home/.config/VQ68/BatchFun.ini" ] || fail "the installed program wrote no batch flag file in ~/.config/VQ68"
grep -q '^Handshaking=' "$home/.config/VQ68/language/mysetup.ini" ||
  fail "~/.config/VQ68/language/mysetup.ini does not start from the shipped one"

# Two runs against the installed program folder, with the port and a batch
# item changed through their dialogs and the real shut-down between them.
rm -rf "$home/.config"
VQ_INSTALLED_PROGRAM=$program run "$gui_tests" --gtest_filter='InstalledProgram.*' >"$work/gui.log" 2>&1 ||
  { cat "$work/gui.log"; fail "the two runs of the installed program"; }
grep -q '\[  PASSED  \] 1 test' "$work/gui.log" || { cat "$work/gui.log"; fail "the two runs did not run"; }

[ "$before" = "$(listing)" ] || { diff <(echo "$before") <(listing) || true; fail "files under the prefix changed"; }
echo "installed program: settings kept in ~/.config/VQ68, prefix unchanged"
