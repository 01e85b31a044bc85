#!/usr/bin/env bash
# Installs what is missing, checks that every file keeps to its layer and every
# header compiles on its own, builds with warnings as errors and runs every test;
# then runs each fuzz target briefly, and the whole suite once more with
# AddressSanitizer and UndefinedBehaviorSanitizer (leaks checked too).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
jobs=$(nproc)

echo "== build hygiene: layers and self-contained headers"
bash scripts/check-layers.sh
bash scripts/check-headers.sh "$jobs"

echo "== build and test (ci)"
cmake --preset ci
cmake --build --preset ci -j "$jobs"
ctest --preset ci -j "$jobs"

echo "== fuzz targets, smoke run"
bash scripts/fuzz.sh --smoke

echo "== build and test (asan)"
cmake --preset asan
cmake --build --preset asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --preset asan -j "$jobs"
