#!/usr/bin/env bash
# The performance record: builds the release preset, runs every benchmark,
# times the cold start of the window-less game to its first drawn frame and
# measures the peak memory of a full play of the largest level of each device
# class, then writes docs/performance.md. The start, the memory and a drawn
# frame are also set beside yardsticks measured in the same run, as ratios:
# pzm_reference_stack (the least program of the game's stack: software
# renderer at the same size, one PNG, one TTF, one frame, with the game's
# audio, HTTP and digest libraries started as the game starts them), the
# same without those libraries (pzm_reference_sdl) and BM_ReferenceFrame
# (the clear and one opaque full-screen copy).
#
#   scripts/bench.sh            (PZM_BENCH_BUILD_DIR picks another build folder)
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/install-deps.sh bench/debian-packages.txt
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

# The yardstick program and the game at the tall phone size, in this run.
tall=1080x2340
reference=$build/tools/soak/pzm_reference_stack
bare_reference=$build/tools/soak/pzm_reference_sdl
reference_png=assets/Images/UI/Backgrounds/GameBg.png
reference_ttf=/usr/share/fonts/truetype/wqy/wqy-microhei.ttc
reference_args=(--png "$reference_png" --ttf "$reference_ttf" --size "$tall")
first_frame_tall() { PZM_LOG=off "$build/tools/soak/pzm_first_frame" --data-dir "$1" --size "$tall"; }
reference_start() { "$reference" "${reference_args[@]}"; : "$1"; }
bare_reference_start() { "$bare_reference" "${reference_args[@]}"; : "$1"; }
cold_tall_ms=$(best_ms first_frame_tall)
cold_reference_ms=$(best_ms reference_start)
cold_bare_ms=$(best_ms bare_reference_start)

peak_rss_kb() {  # command... -> the peak resident set of the command, in KB
    /usr/bin/time -f '%M' -o "$scratch/rss" "$@" >/dev/null 2>&1 || true
    tail -1 "$scratch/rss"
}
reference_kb=$(peak_rss_kb "$reference" "${reference_args[@]}")
bare_reference_kb=$(peak_rss_kb "$bare_reference" "${reference_args[@]}")

# Full play of the largest level at the tall size with a screenshot every two
# pairs (about once a second of play).
data=$scratch/play-shots
mkdir -p "$data"
"$build/tools/soak/pzm_play_script" --data-dir "$data" --size "$tall" >"$scratch/play-shots.txt"
awk -v shot="$scratch/shot.png" '{ print } /^wait 0.45$/ && ++pairs % 2 == 0 { print "screenshot " shot }' \
    "$scratch/play-shots.txt" >"$scratch/play-shots-script.txt"
shots_kb=$(PZM_LOG=off peak_rss_kb "$pzm" --headless --script "$scratch/play-shots-script.txt" --size "$tall" \
    --data-dir "$data")

# A window under Xvfb: four seconds of the largest level against the
# yardstick's window for as long, both on SDL's software renderer.
window_kb="" window_reference_kb="" window_bare_kb="" window_no_gl_kb=""
if command -v xvfb-run >/dev/null; then
    data=$scratch/window
    mkdir -p "$data"
    "$build/tools/soak/pzm_play_script" --data-dir "$data" --size "$tall" >/dev/null
    level=$(head -1 "$scratch/play-shots.txt" | awk '{ print $3 }' | tr -d ,)
    xvfb() { xvfb-run -a -s "-screen 0 1200x2400x24" "$@"; }
    SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software PZM_LOG=off xvfb /usr/bin/time -f '%M' -o "$scratch/window.rss" \
        timeout -s INT 4 "$pzm" --size "$tall" --data-dir "$data" --level "$level" >/dev/null 2>&1 || true
    window_reference() {  # name program [environment...]
        local name=$1 program=$2
        shift 2
        env "$@" xvfb-run -a -s "-screen 0 1200x2400x24" /usr/bin/time -f '%M' -o "$scratch/$name.rss" \
            "$program" --window --frames 240 "${reference_args[@]}" >/dev/null 2>&1 || true
        tail -1 "$scratch/$name.rss"
    }
    window_kb=$(tail -1 "$scratch/window.rss")
    window_reference_kb=$(window_reference window-reference "$reference" SDL_AUDIODRIVER=dummy)
    window_bare_kb=$(window_reference window-bare "$bare_reference" SDL_AUDIODRIVER=dummy)
    # SDL's window surface probes OpenGL by default; the game's software
    # window tells it not to.
    window_no_gl_kb=$(window_reference window-no-gl "$reference" SDL_AUDIODRIVER=dummy SDL_FRAMEBUFFER_ACCELERATION=0)
fi

# What a package carries: the stripped game and its assets (the font subset
# included).
strip -o "$scratch/pzm.stripped" "$pzm"
binary_bytes=$(stat -c %s "$scratch/pzm.stripped")
assets_bytes=$(du -sb assets | cut -f1)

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
at_most() {  # value target -> "yes" when value <= target
    awk -v v="$1" -v t="$2" 'BEGIN { print (v != "" && v + 0 <= t + 0) ? "yes" : "**no**" }'
}
ratio() {  # a b -> a / b to two places, empty when either is missing
    awk -v a="$1" -v b="$2" 'BEGIN { if (a != "" && b + 0 > 0) printf "%.2f", a / b }'
}
mb() { awk -v kb="$1" 'BEGIN { if (kb != "") printf "%.1f", kb / 1024 }'; }

rule=$(cpu_ms '^RuleScanLargestLevel')
bfs=$(cpu_ms '^BfsScanLargestLevel')
enter=$(cpu_ms '^BM_EnterGameScene/draw:0')
enter_drawn=$(cpu_ms '^BM_EnterGameScene/draw:1')
frame=$(cpu_ms '^BM_PlayFrame/draw:0')
frame_drawn=$(cpu_ms '^BM_PlayFrame/draw:1')
levels=$(cpu_ms '^BM_BuildNinetyLevelButtons')
still=$(cpu_ms '^BM_StillFrame/partial:1')
still_plain=$(cpu_ms '^BM_StillFrame/partial:0')
removal=$(cpu_ms '^BM_RemovalFrame')
reference_frame=$(cpu_ms '^BM_ReferenceFrame')
start_ratio=$(ratio "$cold_tall_ms" "$cold_reference_ms")
frame_ratio=$(ratio "$still" "$reference_frame")
memory_ratio=$(ratio "$shots_kb" "$reference_kb")
window_ratio=$(ratio "$window_kb" "$window_reference_kb")
package_mb=$(awk -v a="$binary_bytes" -v b="$assets_bytes" 'BEGIN { printf "%.2f", (a + b) / 1048576 }')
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
    echo "## Beside the yardsticks of this run"
    echo
    echo "At $tall. The yardstick program is \`pzm_reference_stack\` (SDL's software renderer at the"
    echo "same size, one PNG and one TTF loaded, one frame drawn, and the rest of the game's libraries"
    echo "started as the game starts them: its audio device, libcurl, one OpenSSL digest); the bare"
    echo "program is \`pzm_reference_sdl\`, the same without those libraries. The yardstick frame is"
    echo "\`BM_ReferenceFrame\` (the clear and one opaque full-screen copy, on the game's own device)."
    echo
    echo "| measure | figure | yardstick | ratio | bare program | ratio | target | met |"
    echo "|---|---|---|---|---|---|---|---|"
    echo "| cold start to the first drawn frame | ${cold_tall_ms} ms | ${cold_reference_ms} ms | ${start_ratio} | ${cold_bare_ms} ms | $(ratio "$cold_tall_ms" "$cold_bare_ms") | <= 1.5 | $(at_most "$start_ratio" 1.5) |"
    echo "| drawn frame of play, board still, software renderer | ${still} ms CPU | ${reference_frame} ms CPU | ${frame_ratio} | | | <= 2, and < 16.7 ms | $(at_most "$frame_ratio" 2), $(verdict "$still" 16.7) |"
    echo "| the same with every request drawn (no partial redraw) | ${still_plain} ms CPU | ${reference_frame} ms CPU | $(ratio "$still_plain" "$reference_frame") | | | | |"
    echo "| drawn frame while a joined pair goes | ${removal} ms CPU | | | | | < 16.7 ms | $(verdict "$removal" 16.7) |"
    echo "| peak memory, full play of the largest level with a screenshot every two pairs | $(mb "$shots_kb") MB | $(mb "$reference_kb") MB | ${memory_ratio} | $(mb "$bare_reference_kb") MB | $(ratio "$shots_kb" "$bare_reference_kb") | <= 2 | $(at_most "$memory_ratio" 2) |"
    if [ -n "$window_ratio" ]; then
        echo "| peak memory, a window under Xvfb for four seconds of the largest level | $(mb "$window_kb") MB | $(mb "$window_reference_kb") MB (its window) | ${window_ratio} | $(mb "$window_bare_kb") MB | $(ratio "$window_kb" "$window_bare_kb") | <= 1.2 | $(at_most "$window_ratio" 1.2) |"
        echo "| the same beside the yardstick's window told not to probe OpenGL, as the game's is | $(mb "$window_kb") MB | $(mb "$window_no_gl_kb") MB | $(ratio "$window_kb" "$window_no_gl_kb") | | | | |"
    else
        echo "| peak memory, a window under Xvfb | not measured (no xvfb-run) | | | | | <= 1.2 | |"
    fi
    echo "| package: stripped binary + assets (font subset included) | $(awk -v b="$binary_bytes" 'BEGIN { printf "%.2f", b / 1048576 }') MB + $(awk -v b="$assets_bytes" 'BEGIN { printf "%.2f", b / 1048576 }') MB = ${package_mb} MB | | | < 8 MB | $(verdict "$package_mb" 8) |"
    echo
    echo "## Every benchmark"
    echo
    echo "| benchmark | name | wall ms | CPU ms |"
    echo "|---|---|---|---|"
    awk -F, '{ printf "| %s | %s | %s | %s |\n", $1, $2, $3, $4 }' "$results"
} >docs/performance.md
echo "wrote docs/performance.md"
cat docs/performance.md
