#!/usr/bin/env bash
# Installs what is missing, builds, stages the program folder and starts the program.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
bash scripts/build.sh
exec build/stage/VQ68/vq68 "$@"
