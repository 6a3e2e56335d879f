#!/usr/bin/env bash
# Configures and builds everything (or only the targets named), and stages
# the program folder in build/stage/.
#   build.sh [target...]
set -euo pipefail
cd "$(dirname "$0")/.."
launcher=()
if command -v ccache >/dev/null 2>&1; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
targets=()
[ $# -eq 0 ] || targets=(--target "$@")
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release "${launcher[@]}" >/dev/null
cmake --build build -j"$(nproc)" "${targets[@]}"
