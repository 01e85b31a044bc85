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

# Every benchmark, one line each: executable,name,wall ms,CPU ms.
for exe in "$build"/bench/*/*; do
    [ -x "$exe" ] && [ -f "$exe" ] || continue
    echo "running $(basename "$exe")" >&2
    # JSON puts one field a line; a benchmark's unit comes after its times.
    SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$exe" --benchmark_format=json 2>/dev/null |
        awk -v bin="$(basename "$exe")" '
            function value(line) { sub(/^[^:]*: */, "", line); gsub(/[",]/, "", line); return line }
            /"name":/ { name = value($0) }
            /"real_time":/ { real = value($0) }
            /"cpu_time":/ { cpu = value($0) }
            /"time_unit":/ {
                unit = value($0)
                scale = (unit == "ns") ? 1e-6 : (unit == "us") ? 1e-3 : (unit == "ms") ? 1 : 1000
                printf "%s,%s,%.4f,%.4f\n", bin, name, real * scale, cpu * scale
            }' >>"$results"
done

cpu_ms() {  # the CPU time of the first benchmark whose name matches
    awk -F, -v pattern="$1" '$2 ~ pattern { print $4; exit }' "$results"
}

# Cold start to the first drawn frame of the home scene, the best of five
# wall-clock runs in milliseconds: pzm_first_frame starts the headless game as
# pzm does and draws the frame in memory; pzm itself with a screenshot adds
# the PNG encoding.
best_ms() {
    local best="" run data start end ms
    for run in 1 2 3 4 5; do
        data=$(mktemp -d "$scratch/cold.XXXXXX")
        start=$(date +%s%N)
        "$@" "$data" >/dev/null
        end=$(date +%s%N)
        ms=$(( (end - start) / 1000000 ))
        if [ -z "$best" ] || [ "$ms" -lt "$best" ]; then best=$ms; fi
    done
    echo "$best"
}
pzm=$build/app/pzm
first_frame() { PZM_LOG=off "$build/tools/soak/pzm_first_frame" --data-dir "$1"; }
screenshot() { echo "screenshot $1/first.png" | PZM_LOG=off "$pzm" --headless --script - --data-dir "$1"; }
cold_ms=$(best_ms first_frame)
cold_png_ms=$(best_ms screenshot)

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
enter_drawn=$(cpu_ms '^BM_EnterGameScene/draw:1')
frame=$(cpu_ms '^BM_PlayFrame/draw:0')
frame_drawn=$(cpu_ms '^BM_PlayFrame/draw:1')
levels=$(cpu_ms '^BM_BuildNinetyLevelButtons')
cold_s=$(awk -v ms="$cold_ms" 'BEGIN { printf "%.3f", ms / 1000 }')
cold_png_s=$(awk -v ms="$cold_png_ms" 'BEGIN { printf "%.3f", ms / 1000 }')
peak_mb=$(awk -v kb="$peak_kb" 'BEGIN { printf "%.1f", kb / 1024 }')

{
    echo "# Performance record"
    echo
    echo "Written by \`scripts/bench.sh\` on $(date -u +%Y-%m-%d) ($(nproc) of $(grep -c ^processor /proc/cpuinfo) cores,"
    echo "$(grep -m1 'model name' /proc/cpuinfo | sed 's/.*: //'), load average $(cut -d' ' -f1 /proc/loadavg) when it"
    echo "ended; release build). CPU times from Google Benchmark; the cold start is the best of five"
    echo "wall-clock runs, from a fresh data folder each."
    echo
    echo "| measure | figure | target | met |"
    echo "|---|---|---|---|"
    echo "| cold start of the headless game to the first drawn frame of the home scene | ${cold_s} s | < 0.3 s | $(verdict "$cold_s" 0.3) |"
    echo "| the same through \`pzm --headless\` with a screenshot (PNG encoding included) | ${cold_png_s} s | | |"
    echo "| level selection build, 90 saved boards | ${levels} ms | < 4 ms | $(verdict "$levels" 4) |"
    echo "| game scene entry, largest level | ${enter} ms | < 50 ms | $(verdict "$enter" 50) |"
    echo "| game scene entry, largest level, with its first frame drawn | ${enter_drawn} ms | < 50 ms | $(verdict "$enter_drawn" 50) |"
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
