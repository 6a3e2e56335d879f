#!/usr/bin/env bash
# Installs what is missing (with what only the tests use and the de_DE.UTF-8
# locale they run under), builds, and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh --tests
# The build must print no warning, of the compiler or of CMake (a compile that
# ccache answers prints the warnings it printed the first time). Only what
# this build compiles is seen.
mkdir -p build
bash scripts/build.sh 2>&1 | tee build/build.log
if grep -qiE 'warning:|^CMake Warning' build/build.log; then
  grep -iE -A3 'warning:|^CMake Warning' build/build.log
  echo "the build printed warnings (build/build.log)"
  exit 1
fi
# The Debian package, checked for its file list (a fraction of a second).
bash scripts/package.sh
# Short fuzz runs of the radio block decoders and of the data-file reader,
# when clang is there.
if command -v clang++ >/dev/null 2>&1 || command -v clang++-14 >/dev/null 2>&1; then
  bash scripts/fuzz.sh 20 > build/fuzz.log 2>&1 || { tail -40 build/fuzz.log; echo "fuzzing the block decoders found a fault"; exit 1; }
  echo "fuzzing the block decoders: no finding ($(grep -o 'number_of_executed_units: *[0-9]*' build/fuzz.log | tr -s ' '))"
  bash scripts/fuzz.sh 20 datafile_fuzz > build/fuzz-datafile.log 2>&1 || { tail -40 build/fuzz-datafile.log; echo "fuzzing the data-file reader found a fault"; exit 1; }
  echo "fuzzing the data-file reader: no finding ($(grep -o 'number_of_executed_units: *[0-9]*' build/fuzz-datafile.log | tr -s ' '))"
fi
cd build
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)" --timeout 300
