#!/usr/bin/env bash
# The set-up (scripts/deps.sh) run by an ordinary user on a machine without
# sudo, with packages missing: it must change nothing and say what to run as
# root, the apt-get install line with the missing packages among it. The
# machine is played by a folder of commands: those the script uses, no sudo,
# a dpkg-query that finds no package installed and an apt-get that notes
# that it ran. Run as root, the script runs as uid 65534.
set -euo pipefail
source_dir=$(realpath "$(dirname "$0")/../..")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAILED: $*" >&2; exit 1; }

bin=$work/bin
mkdir "$bin"
for c in bash cat dirname env grep id locale sed tee; do
  ln -s "$(command -v "$c")" "$bin/$c"
done
printf '#!%s\nexit 1\n' "$(command -v bash)" >"$bin/dpkg-query"
printf '#!%s\necho "$*" >>"%s/apt-get.ran"\n' "$(command -v bash)" "$work" >"$bin/apt-get"
chmod 755 "$bin/dpkg-query" "$bin/apt-get"
# A copy of the script, which uid 65534 can read wherever the project lies.
mkdir "$work/scripts"
cp "$source_dir/scripts/deps.sh" "$work/scripts/deps.sh"
chmod 755 "$work" "$work/scripts"
chmod 644 "$work/scripts/deps.sh"
as_user=()
[ "$(id -u)" -ne 0 ] || as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)

for args in "" --tests; do
  status=0
  # shellcheck disable=SC2086 # no argument or one
  "${as_user[@]}" env -i PATH="$bin" "$(command -v bash)" "$work/scripts/deps.sh" $args >"$work/out.log" 2>&1 || status=$?
  out=$(cat "$work/out.log")
  [ "$status" -ne 0 ] || fail "deps.sh $args without sudo went on: $out"
  [ ! -e "$work/apt-get.ran" ] || fail "deps.sh $args without sudo ran apt-get $(cat "$work/apt-get.ran")"
  grep -q 'apt-get install .*qt6-base-dev' <<<"$out" || fail "deps.sh $args without sudo does not say which apt-get install to run: $out"
  grep -q 'as root' <<<"$out" || fail "deps.sh $args without sudo does not say to run it as root: $out"
done
echo "set-up without sudo: nothing run, the apt-get install line to run as root named"
