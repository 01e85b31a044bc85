#!/usr/bin/env bash
# Installs what is missing, builds the game and runs it. Extra arguments go to pzm.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset release
cmake --build --preset release -j "$(nproc)"
exec build/release/app/pzm "$@"
