#!/usr/bin/env bash
# The long soak: every one of the 90 levels on each device class, from a fresh
# data folder, through the headless game against a real server on loopback.
# CI plays the first few levels only.
#
#   tools/soak/soak.sh [LEVELS] [SEED]     (defaults: 90, a random seed)
set -euo pipefail
cd "$(dirname "$0")/../.."
bash scripts/install-deps.sh
cmake --preset ci >/dev/null
cmake --build --preset ci -j "$(nproc)" --target soak_tests pzm_server
PZM_SOAK_LEVELS=${1:-90} PZM_SOAK_SEED=${2:-} SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
    build/ci/tests/soak/soak_tests
