#!/usr/bin/env bash
# Builds a fuzz target with clang (libFuzzer, AddressSanitizer,
# UndefinedBehaviorSanitizer) in build-fuzz/ and runs it for a while.
# Usage: scripts/fuzz.sh [seconds] [target]   (default 30 seconds, decoders_fuzz)
#   decoders_fuzz  the radio block decoders
#   datafile_fuzz  the data-file reader and writer; its corpus starts from the
#                  default data files of the Init folder
# Exits non-zero when the fuzzer finds a crash, a sanitizer report or a
# broken rule of the target; the input that caused it is left in build-fuzz/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-30}"
target="${2:-decoders_fuzz}"

cxx="${FUZZ_CXX:-}"
if [ -z "$cxx" ]; then
  for c in clang++ clang++-14; do
    if command -v "$c" >/dev/null 2>&1; then cxx="$c"; break; fi
  done
fi
if [ -z "$cxx" ]; then
  echo "fuzz.sh: clang++ not found" >&2
  exit 2
fi

flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVQ_HARDENING=OFF \
  -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_CXX_FLAGS="$flags" >/dev/null
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

case "$target" in
  decoders_fuzz)
    cmake --build build-fuzz --target decoders_fuzz
    mkdir -p build-fuzz/fuzz-corpus
    cd build-fuzz
    ./tests/decoders_fuzz -max_total_time="$seconds" -max_len=8192 -timeout=10 \
      -print_final_stats=1 fuzz-corpus
    ;;
  datafile_fuzz)
    cmake --build build-fuzz --target datafile_fuzz initgen
    mkdir -p build-fuzz/fuzz-corpus-datafile
    ASAN_OPTIONS=detect_leaks=0 build-fuzz/tools/initgen/initgen build-fuzz/fuzz-corpus-datafile >/dev/null
    cd build-fuzz
    ./tests/datafile_fuzz -max_total_time="$seconds" -max_len=72000 -timeout=10 \
      -print_final_stats=1 fuzz-corpus-datafile
    ;;
  *)
    echo "fuzz.sh: unknown target $target" >&2
    exit 2
    ;;
esac
