#!/usr/bin/env bash
# Installs what the program needs when missing (not what only the tests use,
# and leaving the system's locale set-up alone), builds the program, its
# staged folder and what its install lays down (not the tests, benchmarks or
# the radio simulator), and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
bash scripts/build.sh program
exec build/stage/VQ68/vq68 "$@"
