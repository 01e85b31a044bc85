#!/usr/bin/env bash
# Builds the game, the server and the tests for another processor with
# Debian's cross toolchain and runs the tests under qemu's user-mode emulation.
# Installs what is missing first (the architecture's multiarch packages too).
#
#   scripts/cross-test.sh arm64 [CTEST-ARGS...]
#
# Extra arguments go to ctest, e.g. `-L '^(base|logic)$'` for some layers only
# (each test carries its folder under tests/ as label: base, logic, net,
# engine/core, game/play, ...).
set -euo pipefail
cd "$(dirname "$0")/.."
arch=${1:-}
[ "$arch" = arm64 ] || { echo "usage: scripts/cross-test.sh arm64 [CTEST-ARGS...]" >&2; exit 2; }
shift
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
cmake --build --preset "$arch" -j "$jobs"
echo "== test ($arch, under qemu)"
ctest --preset "$arch" -j "$jobs" "$@"
