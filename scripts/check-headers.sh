#!/usr/bin/env bash
# Fails when a header does not compile on its own: each header of the game,
# the engine and the server is included, twice, into an otherwise empty
# translation unit and checked for syntax with the build's warnings as
# errors. A header that leans on what its includer happened to include first
# breaks the next file that includes it in another order.
#     bash scripts/check-headers.sh [JOBS]
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${1:-$(nproc)}
cxx=${CXX:-c++}
flags="-std=c++20 -fsyntax-only -Wall -Wextra -Wpedantic -Wshadow -Werror -I."
flags+=" $(pkg-config --cflags sdl2 SDL2_ttf SDL2_image vorbisfile libcurl sqlite3 libpq 2>/dev/null || true)"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

check_one() {
    local header=$1 unit
    unit="$scratch/$(echo "$header" | tr '/.' '__').cpp"
    printf '#include "%s"\n#include "%s"\n' "$header" "$header" > "$unit"
    # shellcheck disable=SC2086
    if ! $cxx $flags -x c++ "$unit" -o /dev/null 2> "$unit.log"; then
        echo "== $header does not compile on its own:"
        head -20 "$unit.log"
        return 1
    fi
}
export -f check_one
export scratch cxx flags

# The Android host needs the JNI headers of the Android build.
headers=$(git ls-files -- 'base/*.h' 'logic/*.h' 'net/*.h' 'host/*.h' 'engine/*.h' 'game/*.h' 'content/*.h' \
                           'app/*.h' 'server/*.h' | grep -v '^host/android/')
count=$(echo "$headers" | wc -l)
if ! echo "$headers" | xargs -P "$jobs" -I{} bash -c 'check_one "$1"' _ {}; then
    echo "check-headers: some of $count headers do not compile on their own"
    exit 1
fi
echo "check-headers: all $count headers compile on their own"
