#!/usr/bin/env bash
# Builds the libFuzzer targets (clang with address and undefined-behaviour
# checks: the optimised "fuzz" preset for long runs, the "asan" build for the
# smoke run) and runs every one of them.
#
#   scripts/fuzz.sh [MINUTES]   every target at once for MINUTES (default 10);
#                               what they learn is kept in build/fuzz-corpus/
#   scripts/fuzz.sh --smoke     each target over its seed corpus plus 3000
#                               fresh inputs (what CI runs)
#
# An input that crashes, hangs or runs out of memory is written to
# build/fuzz-findings/<target>/ and the script fails. Add such an input, once
# fixed, to fuzz/corpus/<target>/ as a regression case.
set -euo pipefail
cd "$(dirname "$0")/.."

mode=long
minutes=10
case "${1:-}" in
    --smoke) mode=smoke ;;
    "") ;;
    *) minutes=$1 ;;
esac

# The smoke run takes its targets from the sanitizer build, which CI makes
# anyway, instead of building everything a second time; the long run wants the
# optimised fuzz build.
preset=fuzz
[ "$mode" = smoke ] && preset=asan
bash scripts/install-deps.sh
[ "$preset" = asan ] && bash scripts/install-deps.sh scripts/debian-packages-libcxx.txt
cmake --preset "$preset" >/dev/null
cmake --build "build/$preset" --target pzm_fuzzers -j "${PZM_JOBS:-$(nproc)}"

bin=build/$preset/fuzz
findings=build/fuzz-findings
targets=()
for exe in "$bin"/fuzz_*; do targets+=("$(basename "$exe" | sed 's/^fuzz_//')"); done
[ ${#targets[@]} -gt 0 ] || { echo "no fuzz targets were built" >&2; exit 1; }

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
common=(-rss_limit_mb=2048 -malloc_limit_mb=1024 -timeout=10 -max_len=8192 -print_final_stats=0)

run_one() {
    local target=$1 work=$2
    shift 2
    mkdir -p "$work" "$findings/$target"
    # New inputs go to the first folder only, so the committed seeds stay as they are.
    "$bin/fuzz_$target" "${common[@]}" -artifact_prefix="$findings/$target/" "$@" \
        "$work" "fuzz/corpus/$target"
}

failed=()
if [ "$mode" = smoke ]; then
    scratch=$(mktemp -d)
    trap 'rm -rf "$scratch"' EXIT
    for target in "${targets[@]}"; do
        if run_one "$target" "$scratch/$target" -runs=3000 -seed=1 >"$scratch/$target.log" 2>&1; then
            echo "fuzz $target: ok"
        else
            echo "fuzz $target: FAILED"; tail -40 "$scratch/$target.log"
            failed+=("$target")
        fi
    done
else
    logs=build/fuzz-logs
    mkdir -p "$logs"
    pids=()
    for target in "${targets[@]}"; do
        run_one "$target" "build/fuzz-corpus/$target" -max_total_time=$((minutes * 60)) \
            >"$logs/$target.log" 2>&1 &
        pids+=($!)
    done
    for i in "${!targets[@]}"; do
        if wait "${pids[$i]}"; then
            echo "fuzz ${targets[$i]}: ok ($(grep -c . "$logs/${targets[$i]}.log") log lines)"
        else
            echo "fuzz ${targets[$i]}: FAILED, see $logs/${targets[$i]}.log and $findings/${targets[$i]}/"
            failed+=("${targets[$i]}")
        fi
    done
fi

if [ ${#failed[@]} -gt 0 ]; then
    echo "fuzz targets that failed: ${failed[*]}" >&2
    exit 1
fi
