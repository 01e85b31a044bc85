#!/usr/bin/env bash
# Installs what is missing, then runs each step of the checks in turn and
# fails on the first that fails. This is what CI runs.
#
#   scripts/test.sh            every step, in the order below
#   scripts/test.sh STEP...    only these steps (names as in the list below)
#
# Steps:
#   checks  every file includes only from its own layer or below, and every
#           header compiles on its own
#   ci      GCC + libstdc++, warnings as errors: build and the whole suite
#   asan    clang + libc++ (Android's standard library) with AddressSanitizer
#           and UndefinedBehaviorSanitizer, leaks checked: build (the fuzz
#           targets too) and the whole suite
#   fuzz    each fuzz target of the asan build over its seeds and 3000 fresh
#           inputs
#   arm64   the ARM64 cross build, and part of the suite under qemu's
#           emulation
#
# A new step is a function step_NAME below and its NAME in all_steps.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${PZM_JOBS:-$(nproc)}
all_steps=(checks ci asan fuzz arm64)

step_checks() {
    bash scripts/check-layers.sh
    bash scripts/check-headers.sh "$jobs"
}

step_ci() {
    cmake --preset ci
    cmake --build --preset ci -j "$jobs"
    ctest --preset ci -j "$jobs"
}

step_asan() {
    bash scripts/install-deps.sh scripts/debian-packages-libcxx.txt
    cmake --preset asan
    cmake --build --preset asan -j "$jobs"
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
        ctest --preset asan -j "$jobs"
}

step_fuzz() {
    PZM_JOBS=$jobs bash scripts/fuzz.sh --smoke
}

# Under emulation a test takes about five times as long, so CI runs the layers
# where the processor shows (the file formats, the rules, the transport, the
# engine core, the sound mixer) and the recorded plays of the whole game; by hand,
# scripts/cross-test.sh arm64 runs everything.
step_arm64() {
    PZM_JOBS=$jobs bash scripts/cross-test.sh arm64 --layers base,logic,net,engine/core,engine/audio,e2e
}

steps=("$@")
[ ${#steps[@]} -gt 0 ] || steps=("${all_steps[@]}")
for name in "${steps[@]}"; do
    declare -F "step_$name" >/dev/null || { echo "unknown step '$name' (steps: ${all_steps[*]})" >&2; exit 2; }
done

bash scripts/install-deps.sh
started=$SECONDS
for name in "${steps[@]}"; do
    echo "== $name"
    step_started=$SECONDS
    "step_$name"
    echo "== $name: passed in $((SECONDS - step_started)) s"
done
echo "== all steps passed in $((SECONDS - started)) s: ${steps[*]}"
