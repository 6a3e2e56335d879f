#!/usr/bin/env bash
# Installs what the program needs when missing (not what only the tests use,
# and leaving the system's locale set-up alone), builds the program and its
# staged folder (not the tests) and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
bash scripts/build.sh vq68 stage
exec build/stage/VQ68/vq68 "$@"
