#!/usr/bin/env bash
# Installs what is missing, builds the program and its staged folder (not the
# tests) and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
bash scripts/build.sh vq68 stage
exec build/stage/VQ68/vq68 "$@"
