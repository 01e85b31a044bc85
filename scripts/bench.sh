#!/usr/bin/env bash
# The performance record: builds the release preset, runs every benchmark,
# times the cold start of the window-less game to its first drawn frame and
# measures the peak memory of a full play of the largest level of each device
# class, then writes docs/performance.md.
#
#   scripts/bench.sh            (PZM_BENCH_BUILD_DIR picks another build folder)
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
build=${PZM_BENCH_BUILD_DIR:-build/release}
cmake --preset release -B "$build" >/dev/null
cmake --build "$build" -j "$(nproc)"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
results=$scratch/benchmarks.csv
: >"$results"

# Every benchmark, one CSV line each: name,cpu time in ms.
for exe in "$build"/bench/*/*; do
    [ -x "$exe" ] && [ -f "$exe" ] || continue
    echo "running $(basename "$exe")" >&2
    SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$exe" --benchmark_format=csv 2>/dev/null |
        awk -F, -v bin="$(basename "$exe")" '
            $1 ~ /^"/ && $5 != "" {
                gsub(/"/, "", $1)
                scale = ($5 == "ns") ? 1e-6 : ($5 == "us") ? 1e-3 : ($5 == "ms") ? 1 : 1000
                printf "%s,%s,%.4f,%.4f\n", bin, $1, $3 * scale, $4 * scale
            }' >>"$results"
done

cpu_ms() {  # the CPU time of the first benchmark whose name matches
    awk -F, -v pattern="$1" '$2 ~ pattern { print $4; exit }' "$results"
}

# Cold start: start, prepare, load the home scene and draw its first frame
# (written as a PNG, which is counted too). The best of five runs.
pzm=$build/app/pzm
cold_best=""
for run in 1 2 3 4 5; do
    data=$scratch/cold$run
    mkdir -p "$data"
    start=$(date +%s%N)
    echo "screenshot $data/first.png" | PZM_LOG=off "$pzm" --headless --script - --data-dir "$data" >/dev/null
    end=$(date +%s%N)
    ms=$(( (end - start) / 1000000 ))
    if [ -z "$cold_best" ] || [ "$ms" -lt "$cold_best" ]; then cold_best=$ms; fi
done

# Peak memory: a full play of the largest level, won, per device class.
peak_kb=0
peak_note=""
for size in 1125x2436 1080x1920 1536x2048; do
    data=$scratch/play-$size
    mkdir -p "$data"
    "$build/tools/soak/pzm_play_script" --data-dir "$data" --size "$size" >"$scratch/play-$size.txt"
    PZM_LOG=off /usr/bin/time -v "$pzm" --headless --script "$scratch/play-$size.txt" --size "$size" \
        --data-dir "$data" >"$scratch/play-$size.out" 2>"$scratch/play-$size.time"
    grep -q '"GameWinPopup"' "$scratch/play-$size.out" || { echo "the full play at $size was not won" >&2; exit 1; }
    kb=$(awk -F: '/Maximum resident set size/ { gsub(/ /, "", $2); print $2 }' "$scratch/play-$size.time")
    if [ "$kb" -gt "$peak_kb" ]; then
        peak_kb=$kb
        peak_note="$size, $(head -1 "$scratch/play-$size.txt" | sed 's/^# //')"
    fi
done

verdict() {  # value target -> "yes" when value < target
    awk -v v="$1" -v t="$2" 'BEGIN { print (v != "" && v + 0 < t + 0) ? "yes" : "**no**" }'
}

rule=$(cpu_ms '^RuleScanLargestLevel')
bfs=$(cpu_ms '^BfsScanLargestLevel')
enter=$(cpu_ms '^BM_EnterGameScene/draw:0')
frame=$(cpu_ms '^BM_PlayFrame/draw:0')
frame_drawn=$(cpu_ms '^BM_PlayFrame/draw:1')
levels=$(cpu_ms '^BM_BuildNinetyLevelButtons')
cold_s=$(awk -v ms="$cold_best" 'BEGIN { printf "%.3f", ms / 1000 }')
peak_mb=$(awk -v kb="$peak_kb" 'BEGIN { printf "%.1f", kb / 1024 }')

{
    echo "# Performance record"
    echo
    echo "Written by \`scripts/bench.sh\` on $(date -u +%Y-%m-%d) ($(nproc) cores,"
    echo "$(grep -m1 'model name' /proc/cpuinfo | sed 's/.*: //'), release build). CPU times"
    echo "from Google Benchmark; the cold start is the best of five wall-clock runs."
    echo
    echo "| measure | figure | target | met |"
    echo "|---|---|---|---|"
    echo "| cold start of the headless game to the first drawn frame of the home scene (PNG written) | ${cold_s} s | < 0.3 s | $(verdict "$cold_s" 0.3) |"
    echo "| level selection build, 90 saved boards | ${levels} ms | < 4 ms | $(verdict "$levels" 4) |"
    echo "| game scene entry, largest level | ${enter} ms | < 50 ms | $(verdict "$enter" 50) |"
    echo "| one frame of play (update) | ${frame} ms CPU | < 2 ms | $(verdict "$frame" 2) |"
    echo "| one frame of play, drawn by the software renderer | ${frame_drawn} ms CPU | | |"
    echo "| peak resident memory, full play of the largest level (${peak_note}) | ${peak_mb} MB | < 120 MB | $(verdict "$peak_mb" 120) |"
    echo "| scan of the largest level for a joinable pair: the rule / breadth-first search | ${rule} ms / ${bfs} ms | | |"
    echo
    echo "## Every benchmark"
    echo
    echo "| benchmark | name | wall ms | CPU ms |"
    echo "|---|---|---|---|"
    awk -F, '{ printf "| %s | %s | %s | %s |\n", $1, $2, $3, $4 }' "$results"
} >docs/performance.md
echo "wrote docs/performance.md"
cat docs/performance.md
