#!/usr/bin/env bash
# Builds the game, the server and the tests for another processor with
# Debian's cross toolchain and runs the tests under qemu's user-mode emulation.
# Installs what is missing first (the architecture's multiarch packages too).
#
#   scripts/cross-test.sh arm64 [--layers L1,L2,...] [CTEST-ARGS...]
#
# --layers builds the whole game, server and tools but only the tests of those
# folders under tests/ (base, logic, net, engine/core, e2e, game/play, ...),
# and runs only those. Further arguments go to ctest.
set -euo pipefail
cd "$(dirname "$0")/.."
usage="usage: scripts/cross-test.sh arm64 [--layers L1,L2,...] [CTEST-ARGS...]"
arch=${1:-}
[ "$arch" = arm64 ] || { echo "$usage" >&2; exit 2; }
shift
layers=()
if [ "${1:-}" = --layers ]; then
    [ -n "${2:-}" ] || { echo "$usage" >&2; exit 2; }
    IFS=, read -ra layers <<<"$2"
    shift 2
fi
jobs=${PZM_JOBS:-$(nproc)}

as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
if ! dpkg --print-foreign-architectures | grep -qx "$arch"; then
    echo "== adding the $arch architecture to dpkg"
    "${as_root[@]}" dpkg --add-architecture "$arch"
    "${as_root[@]}" apt-get update -qq
fi
bash scripts/install-deps.sh scripts/debian-packages.txt "scripts/debian-packages-$arch.txt"

# Tests that start another of our programs (the server, the game) need the
# kernel to hand arm64 executables to qemu; ctest itself runs the test
# programs through qemu-aarch64 (the toolchain's emulator) either way.
binfmt=/proc/sys/fs/binfmt_misc
arm64_programs_run() { grep -qx enabled "$binfmt/qemu-aarch64" 2>/dev/null; }
if ! arm64_programs_run; then
    [ -e "$binfmt/register" ] || "${as_root[@]}" mount -t binfmt_misc binfmt_misc "$binfmt" 2>/dev/null || true
    "${as_root[@]}" update-binfmts --enable qemu-aarch64 2>/dev/null || true
fi
if ! arm64_programs_run; then
    echo "warning: arm64 programs cannot be started directly here (no binfmt_misc);" \
         "tests that start the server or the game will fail" >&2
fi

# Built with optimisation as the ci preset is, but without debug information,
# which takes a third of the cross build's time and serves no one under qemu.
echo "== build ($arch)"
cmake --preset "$arch"
if [ ${#layers[@]} -eq 0 ]; then
    cmake --build --preset "$arch" -j "$jobs"
    echo "== test ($arch, under qemu)"
    ctest --preset "$arch" -j "$jobs" "$@"
    exit 0
fi
# Every folder of the house, then the chosen test folders (Ninja's per-folder
# "all" targets); each test case is labelled with its folder.
targets=()
for folder in base logic engine host net game content app server tools; do
    [ -f "$folder/CMakeLists.txt" ] && targets+=("$folder/all")
done
for layer in "${layers[@]}"; do targets+=("tests/$layer/all"); done
cmake --build --preset "$arch" -j "$jobs" --target "${targets[@]}"
echo "== test ($arch, under qemu): ${layers[*]}"
ctest --preset "$arch" -j "$jobs" -L "^($(IFS='|'; echo "${layers[*]}"))$" "$@"
