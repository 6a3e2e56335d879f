#!/usr/bin/env bash
# Checks that the target the run command builds ("program") makes every file
# the install takes from the build folder. Installs the program into a
# temporary prefix under umask 077 (folders must still be 0755, the prefix the
# install makes too, files 0644 or 0755) and runs it there with a home of its
# own, first with the install as it is laid down (folders 0755, which root may
# write in, and so may its owner), then made read-only: either way the user's
# choices must be kept in ~/.config/VQ68/, nothing under the prefix may
# change, and no process of the program may be left. Then scripts/uninstall.sh
# must refuse to run without a build folder, naming the command that makes
# it, and then remove every file the install laid down and the folders it
# made, and nothing else: a prefix the install made goes altogether, a prefix
# that was there keeps its folders and its other files. Run as root, the
# install and the uninstall run from a build folder of another user (uid
# 65534 for the time of it), which must be left such that this user's own
# install still runs.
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
# The owner of the build folder, while another user's is played (as root).
build_owner=
give_build_back() {
  chown "$build_owner" "$build"
  [ ! -e "$build/install_manifest.txt" ] || chown -h "$build_owner" "$build/install_manifest.txt"
  build_owner=
}
cleanup() {
  local p
  for p in $(left); do kill -9 "$p" 2>/dev/null || true; done
  [ -z "$build_owner" ] || give_build_back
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
# The install under the strictest umask. The prefix is made by the install.
install_into() { (umask 077 && "$cmake" --install "$build" --prefix "$1" >/dev/null); }
uninstall_from() {
  bash "$source_dir/scripts/uninstall.sh" "$1" "$build" >"$work/uninstall.log" 2>&1 ||
    { cat "$work/uninstall.log"; fail "the uninstall from $1 failed"; }
}
install_into "$prefix"
modes=$(cd "$prefix" && find . \( \( -type d ! -perm 0755 \) -o \( -type f ! -perm 0644 ! -perm 0755 \) \) -printf '%m %p\n')
[ -z "$modes" ] || fail "under umask 077 the install laid down modes other than 0755 and 0644: $(wc -l <<<"$modes") such as $(head -3 <<<"$modes")"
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

# Without its build folder the uninstall cannot know what the install laid
# down: it removes nothing and names the command that makes the build folder.
chmod -R u+w "$prefix"
before=$(listing)
status=0
bash "$source_dir/scripts/uninstall.sh" "$prefix" "$work/no-build" >"$work/uninstall.log" 2>&1 || status=$?
[ "$status" -ne 0 ] || { cat "$work/uninstall.log"; fail "the uninstall without a build folder succeeded"; }
grep -q 'scripts/build.sh program' "$work/uninstall.log" ||
  { cat "$work/uninstall.log"; fail "the uninstall without a build folder does not name the command that makes it"; }
[ "$before" = "$(listing)" ] || fail "the uninstall without a build folder changed the prefix"
echo "uninstall without a build folder: nothing removed, the command that makes it named"

# The uninstall removes what the install laid down and the folders it made,
# and leaves what it did not: another file in a folder it shares, another
# version beside VQ68/, and the folders that hold them.
mkdir -p "$prefix/lib/vq68/VQ68-other" "$prefix/share/applications"
echo other >"$prefix/lib/vq68/VQ68-other/keep"
echo other >"$prefix/share/applications/other.desktop"
uninstall_from "$prefix"
left_over=$(cd "$prefix" && find . | sort)
[ "$left_over" = "$(printf '%s\n' . ./lib ./lib/vq68 ./lib/vq68/VQ68-other ./lib/vq68/VQ68-other/keep \
                     ./share ./share/applications ./share/applications/other.desktop)" ] ||
  fail "after the uninstall the prefix holds: $left_over"
echo "uninstall: every file of the install removed, the folders it made too, other files and their folders kept"

# A prefix of the program's own, made by the install (as /opt/vq68), goes
# altogether, also after a second install over the first.
own=$work/opt/vq68
install_into "$own"
install_into "$own"
uninstall_from "$own"
[ ! -e "$own" ] || fail "the uninstall left the prefix the install made, with: $(cd "$own" && find . | sort)"
# In a prefix that was there (as /usr/local) the folders that were there stay,
# empty or not, with their modes, and so do other files: the uninstall leaves
# it as the install found it.
shared=$work/usr-local
mkdir -p "$shared"/{bin,lib,share/man/man1,share/icons/hicolor/48x48/apps,share/applications}
echo other >"$shared/share/applications/other.desktop"
chmod 2775 "$shared/share"
shared_listing() { (cd "$shared" && find . -printf '%y %m %p\n' | sort); }
before=$(shared_listing)
install_into "$shared"
[ "$(stat -c %a "$shared/share")" = 2775 ] || fail "the install changed the mode of a folder that was there"
uninstall_from "$shared"
[ "$before" = "$(shared_listing)" ] ||
  { diff <(echo "$before") <(shared_listing) || true; fail "the uninstall did not leave a prefix that was there as it was"; }
# An install without the note of the folders it made (as an earlier version's)
# loses its files and the program's own folders.
install_into "$own"
rm "$own/lib/vq68/VQ68/install-folders"
uninstall_from "$own"
left_over=$(cd "$own" && find . ! -type d -o -path ./lib/vq68 -o -path ./share/doc/vq68)
[ -z "$left_over" ] || fail "the uninstall of an install without its note of folders left: $left_over"
echo "uninstall: a prefix the install made gone, a prefix that was there as it was, an install without its note of folders removed"

# Root installs and uninstalls from a build folder of another user (as with
# sudo): what it leaves there must stay that user's, so that the user's own
# install (and the test command, and cpack) still runs. The build folder
# never installed before.
if [ "$(id -u)" -ne 0 ]; then
  echo "root's install from a build folder of another user: not checked, needs root"
elif ! setpriv --reuid=65534 --regid=65534 --clear-groups test -r "$build/cmake_install.cmake"; then
  echo "root's install from a build folder of another user: not checked, uid 65534 cannot read the build folder"
else
  build_owner=$(stat -c %u:%g "$build")
  chown 65534:65534 "$build"
  rm -f "$build/install_manifest.txt"
  install_into "$work/root-prefix"
  uninstall_from "$work/root-prefix"
  foreign=$(find "$build" -maxdepth 1 -name 'install_manifest*' ! -user 65534 -printf '%u %p\n')
  [ -z "$foreign" ] || fail "root's install and uninstall left in a build folder of another user: $foreign"
  mkdir "$work/user"
  chown 65534:65534 "$work/user"
  chmod 711 "$work"
  setpriv --reuid=65534 --regid=65534 --clear-groups "$cmake" --install "$build" --prefix "$work/user/prefix" >"$work/user.log" 2>&1 ||
    { cat "$work/user.log"; fail "after root's install the user's own install fails"; }
  give_build_back
  echo "root's install and uninstall from a build folder of another user: the user's own install still runs"
fi
