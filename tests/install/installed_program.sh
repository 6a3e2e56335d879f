#!/usr/bin/env bash
# Checks that the target the run command builds ("program") makes every file
# the install takes from the build folder. Installs the program into a
# temporary prefix under umask 002 (folders must still be 0755, files 0644 or
# 0755) and runs it there with a home of its own, first with the install as it
# is laid down (folders 0755, which root may write in, and so may its owner),
# then made read-only: either way the user's choices must be kept in
# ~/.config/VQ68/, nothing under the prefix may change, and no process of the
# program may be left. Then scripts/uninstall.sh must remove every file the
# install laid down and the program's own folders, and nothing else.
#   installed_program.sh <build folder> <gui_tests executable> [cmake [ninja]]
set -euo pipefail
build=$1
gui_tests=$2
cmake=${3:-cmake}
ninja=${4:-ninja}
source_dir=$(realpath "$(dirname "$0")/../..")
work=$(realpath "$(mktemp -d)")
prefix=$work/prefix
home=$work/home

# The processes whose executable lies in the work folder (the installed program).
# One find, not a readlink per process: forks are slow on a busy machine.
left() {
  { find /proc/[0-9]*/exe -maxdepth 0 -lname "$work/*" 2>/dev/null || true; } | cut -d/ -f3
}
cleanup() {
  local p
  for p in $(left); do kill -9 "$p" 2>/dev/null || true; done
  chmod -R u+w "$work" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$home"

fail() { echo "FAILED: $*" >&2; exit 1; }
listing() { (cd "$prefix" && find . -printf '%y %m %u %p %l\n' | sort && find . -type f -exec sha256sum {} + | sort); }

# The files the install takes from the build folder that a build step makes
# (others, as the launcher link, are made by configuring) must all be made by
# the target "program", which the run command builds.
if [ -f "$build/build.ninja" ] && command -v "$ninja" >/dev/null 2>&1; then
  program_commands=$("$ninja" -C "$build" -t commands program) || fail "the build has no target \"program\""
  taken=$(grep -o "\"$build/[^\";]*\"" "$build/cmake_install.cmake" | tr -d '"' | sed "s|^$build/||" | sort -u)
  made=$(comm -12 <(echo "$taken") <("$ninja" -C "$build" -t targets all | sed -n 's/: .*//p' | sort -u))
  [ -n "$made" ] || fail "found no file of the build folder that the install takes"
  # shellcheck disable=SC2086 # one argument per file; the build's paths hold no blanks
  steps=$("$ninja" -C "$build" -t commands -s $made | { grep -vxF -f <(echo "$program_commands") || [ $? -eq 1 ]; })
  [ -z "$steps" ] || fail "the install takes files that the target \"program\" does not build; they are built by: $steps"
  echo "the target \"program\" builds every file the install takes from the build folder"
else
  echo "what the target \"program\" builds: not checked, the build is not a Ninja build"
fi

umask 002
"$cmake" --install "$build" --prefix "$prefix" >/dev/null
modes=$(cd "$prefix" && find . \( \( -type d ! -perm 0755 \) -o \( -type f ! -perm 0644 ! -perm 0755 \) \) -printf '%m %p\n')
[ -z "$modes" ] || fail "under umask 002 the install laid down modes other than 0755 and 0644: $modes"
program=$prefix/lib/vq68/VQ68
for f in "$program/vq68" "$program/language/english.ini" "$program/language/mysetup.ini" \
         "$program/Init/QX40UV_0.dat" "$program/installed" "$prefix/lib/vq68/Version.ini" \
         "$prefix/share/applications/vq68.desktop" "$prefix/share/icons/hicolor/scalable/apps/vq68.svg" \
         "$prefix"/share/icons/hicolor/{16x16,24x24,32x32,48x48,64x64,128x128,256x256}/apps/vq68.png \
         "$prefix/share/man/man1/vq68.1.gz" "$prefix/share/doc/vq68/copyright" "$prefix/share/doc/vq68/changelog.gz"; do
  [ -f "$f" ] || fail "not installed: ${f#"$prefix"/}"
done
[ -L "$prefix/bin/vq68" ] && [ "$(readlink -f "$prefix/bin/vq68")" = "$(readlink -f "$program/vq68")" ] ||
  fail "bin/vq68 is not a link to the program"

# The program itself is what runs in the background (exec), so that $! is
# the program and ending it leaves nothing behind.
run() { exec env -u XDG_CONFIG_HOME HOME="$home" QT_QPA_PLATFORM=offscreen "$@"; }

# The installed command, started through its link: start-up must find the
# program folder behind the link (the user's mysetup.ini starts as a copy of
# the shipped one) and write nothing beside itself. It has no way to be told
# to end, so it is ended once start-up has written the batch flag file.
start_installed_command() {
  rm -rf "$home/.config"
  run "$prefix/bin/vq68" >"$work/run.log" 2>&1 &
  local pid=$!
  for _ in $(seq 100); do
    [ -f "$home/.config/VQ68/BatchFun.ini" ] && break
    kill -0 "$pid" 2>/dev/null || { cat "$work/run.log"; fail "the installed program ended at start-up"; }
    sleep 0.1
  done
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  [ -z "$(left)" ] || fail "the installed program is still running: $(left)"
  [ -f "$home/.config/VQ68/BatchFun.ini" ] || fail "the installed program wrote no batch flag file in ~/.config/VQ68"
  grep -q '^Handshaking=' "$home/.config/VQ68/language/mysetup.ini" ||
    fail "~/.config/VQ68/language/mysetup.ini does not start from the shipped one"
}

# Two runs against the installed program folder, with the port and a batch
# item changed through their dialogs and the real shut-down between them.
two_runs() {
  rm -rf "$home/.config"
  (run env VQ_INSTALLED_PROGRAM="$program" "$gui_tests" --gtest_filter='InstalledProgram.*') >"$work/gui.log" 2>&1 ||
    { cat "$work/gui.log"; fail "the two runs of the installed program ($1)"; }
  grep -q '\[  PASSED  \] 1 test' "$work/gui.log" || { cat "$work/gui.log"; fail "the two runs did not run ($1)"; }
}

for install in writable read-only; do
  if [ "$install" = read-only ]; then
    chmod -R a-w "$prefix"
  elif [ "$(id -u)" -eq 0 ]; then
    install="0755, run as root"
  else
    install="0755, run by its owner"
  fi
  before=$(listing)
  start_installed_command
  two_runs "$install"
  [ "$before" = "$(listing)" ] || { diff <(echo "$before") <(listing) || true; fail "files under the prefix changed ($install)"; }
  echo "installed program ($install): settings kept in ~/.config/VQ68, prefix unchanged, no process left"
done

# Under a file-size limit of 0 no write can succeed: the program must keep
# running (a write over the limit fails like any other), copy no settings
# file in part and leave no temporary file. Its output goes nowhere: a log
# file could not be written either. SIGXFSZ is set back to its default in
# case this script was started with it ignored.
start_under_file_size_limit() {
  rm -rf "$home/.config"
  local default_xfsz=()
  env --default-signal=XFSZ true 2>/dev/null && default_xfsz=(env --default-signal=XFSZ)
  (ulimit -f 0 && run "${default_xfsz[@]}" "$prefix/bin/vq68") >/dev/null 2>&1 &
  local pid=$! status=0
  sleep 2
  if ! kill -0 "$pid" 2>/dev/null; then
    wait "$pid" || status=$?
    fail "the installed program ended under a file-size limit of 0 (exit status $status)"
  fi
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  [ -z "$(left)" ] || fail "the installed program is still running: $(left)"
  local leftovers
  leftovers=$(find "$home" -name '*.~*-*.tmp')
  [ -z "$leftovers" ] || fail "temporary files left under a file-size limit: $leftovers"
  local copy=$home/.config/VQ68/language/mysetup.ini
  [ ! -e "$copy" ] || cmp -s "$copy" "$program/language/mysetup.ini" ||
    fail "mysetup.ini copied in part under a file-size limit"
}

before=$(listing)
start_under_file_size_limit
[ "$before" = "$(listing)" ] || { diff <(echo "$before") <(listing) || true; fail "files under the prefix changed (file-size limit)"; }
echo "installed program under a file-size limit of 0: still running, no file in part, no temporary file left"

# The uninstall removes what the install laid down, and leaves what it did
# not: another file in a folder it shares, another version beside VQ68/.
chmod -R u+w "$prefix"
mkdir -p "$prefix/lib/vq68/VQ68-other" "$prefix/share/applications"
echo other >"$prefix/lib/vq68/VQ68-other/keep"
echo other >"$prefix/share/applications/other.desktop"
bash "$source_dir/scripts/uninstall.sh" "$prefix" "$build" >"$work/uninstall.log" 2>&1 ||
  { cat "$work/uninstall.log"; fail "the uninstall failed"; }
left_files=$(cd "$prefix" && find . ! -type d | sort)
[ "$left_files" = "$(printf '%s\n' ./lib/vq68/VQ68-other/keep ./share/applications/other.desktop)" ] ||
  fail "after the uninstall the prefix holds: $left_files"
for d in lib/vq68/VQ68 share/doc/vq68; do
  [ ! -e "$prefix/$d" ] || fail "the uninstall left the folder $d"
done
echo "uninstall: every file of the install removed, the program's folders too, other files kept"
