#!/usr/bin/env bash
# Installs what building and running the program needs on Debian 12, when
# missing. With --tests, also what only the tests use (clang for the fuzz
# targets, lintian and desktop-file-validate for the package) and the
# de_DE.UTF-8 locale the tests run under; without it the system's locale
# set-up is left alone.
#   deps.sh [--tests]
set -euo pipefail
tests=false
case ${1-} in
  "") ;;
  --tests) tests=true ;;
  *) echo "usage: deps.sh [--tests]" >&2; exit 2 ;;
esac
# Configuring the build looks for GoogleTest and Google Benchmark, so they
# are needed to build the program too. The fonts give the window its text.
packages=(build-essential cmake ninja-build pkg-config
          qt6-base-dev qt6-serialport-dev libqt6svg6 libgl-dev
          libgtest-dev libgmock-dev libbenchmark-dev
          fontconfig fonts-dejavu-core)
if $tests; then
  packages+=(locales clang libclang-rt-14-dev lintian desktop-file-utils)
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# Installing needs root: run as root, or through sudo. Without either, stop
# before anything changes and say what to run as root.
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
locale_missing=false
if $tests && ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
  locale_missing=true
fi
if [ -n "$SUDO" ] && ! command -v sudo >/dev/null 2>&1 && { [ ${#missing[@]} -gt 0 ] || $locale_missing; }; then
  self="bash scripts/deps.sh${1:+ $1}"
  {
    if [ ${#missing[@]} -gt 0 ]; then
      echo "deps.sh: missing packages: ${missing[*]}"
      echo "Installing them needs root, and sudo is not installed. Run as root, from the project folder:"
      echo "  $self"
      echo "or install them as root with:"
      echo "  apt-get update && apt-get install --no-install-recommends ${missing[*]}"
    else
      echo "deps.sh: the de_DE.UTF-8 locale the tests run under is missing."
      echo "Making it needs root, and sudo is not installed. Run as root, from the project folder:"
      echo "  $self"
    fi
    echo "then run your command again."
  } >&2
  exit 1
fi
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
# A "," decimal locale, so the tests can show that numbers never follow the user's locale.
if $locale_missing; then
  $SUDO sed -i 's/^# *de_DE.UTF-8 UTF-8/de_DE.UTF-8 UTF-8/' /etc/locale.gen
  grep -q '^de_DE.UTF-8 UTF-8' /etc/locale.gen || echo 'de_DE.UTF-8 UTF-8' | $SUDO tee -a /etc/locale.gen >/dev/null
  $SUDO locale-gen >/dev/null
fi
