#!/usr/bin/env bash
# Fails when a source file includes from a layer it may not use, or a
# library links one. Each folder below is one layer (the deepest folder that
# matches names a file's layer); a layer may use itself and the layers
# listed after it. The game's layers and content use the engine's own
# libraries, never its backends (engine/sdl, engine/headless): only the app
# opens a window or runs headless. Tests, benchmarks, fuzz targets, tools
# and the server are not checked.
set -euo pipefail
cd "$(dirname "$0")/.."

engine_own="engine/core engine/render engine/audio engine/ui"
declare -A allowed=(
    [base]=""
    [logic]="base"
    [net]="base"
    [host]="base"
    [engine/core]="base"
    [engine/render]="base engine/core"
    [engine/audio]="base engine/core"
    [engine/ui]="base engine/core engine/render engine/audio"
    [engine/sdl]="base $engine_own"
    [engine/headless]="base $engine_own engine/sdl"
    [host/desktop]="base host $engine_own"
    [host/android]="base host $engine_own"
    [game/common]="base logic host $engine_own"
    # The popups and the shell's scenes lean on each other: a result popup
    # loads scenes, the shell's popups are popups.
    [game/popup]="base logic host $engine_own game/common game/shell"
    [game/shell]="base logic host $engine_own game/common game/popup"
    [game/play]="base logic host $engine_own game/common game/popup game/shell"
    [game/online]="base logic host net $engine_own game/common game/popup game/shell game/play"
    [content]="base logic host net $engine_own game/common game/popup game/shell game/play game/online"
    [app]="base logic host net $engine_own engine/sdl engine/headless host/desktop
           game/common game/popup game/shell game/play game/online content"
)
# Deepest first, so engine/ui wins over a plain "engine".
layers="host/desktop host/android engine/core engine/render engine/audio engine/ui engine/sdl engine/headless
        game/common game/popup game/shell game/play game/online base logic net host content app"

# Sets `layer` to the layer of a path, empty when it is in none (no subshell:
# this runs for every include).
layer_of() {
    local candidate
    layer=""
    for candidate in $layers; do
        if [[ $1 == "$candidate"/* ]]; then
            layer=$candidate
            return 0
        fi
    done
    return 0
}

failures=0
checked=0
while IFS= read -r file; do
    layer_of "$file"
    own=$layer
    [[ -z $own ]] && continue
    checked=$((checked + 1))
    while IFS= read -r included; do
        layer_of "$included"
        target=$layer
        [[ -z $target || $target == "$own" ]] && continue
        if [[ " $(echo ${allowed[$own]}) " != *" $target "* ]]; then
            echo "$file: includes $included ($target), which $own may not use"
            failures=$((failures + 1))
        fi
    done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file")
done < <(git ls-files -- '*.h' '*.cpp')

# The libraries: each pzm_* target belongs to the layer of the folder whose
# CMakeLists.txt adds it; pzm_engine, in engine/, is the engine's own
# libraries together.
declare -A target_layer=([pzm_engine]=engine/ui)
cmake_files=$(git ls-files -- '*CMakeLists.txt' | grep -E '^(base|logic|net|host|engine|game|content|app)/')
for cmake_file in $cmake_files; do
    for target in $(sed -n 's/^[[:space:]]*add_library(\(pzm_[a-z0-9_]*\).*/\1/p' "$cmake_file"); do
        [[ -n ${target_layer[$target]:-} ]] && continue
        layer_of "$cmake_file"
        target_layer[$target]=$layer
    done
done
links=0
for cmake_file in $cmake_files; do
    layer_of "$cmake_file"
    own=$layer
    [[ -z $own ]] && continue
    # One line per target_link_libraries(...) call: the target, then what it links.
    while read -r target linked; do
        links=$((links + 1))
        for library in $linked; do
            used=${target_layer[$library]:-}
            [[ -z $used || $used == "$own" ]] && continue
            if [[ " $(echo ${allowed[$own]}) " != *" $used "* ]]; then
                echo "$cmake_file: $target links $library ($used), which $own may not use"
                failures=$((failures + 1))
            fi
        done
    done < <(awk 'BEGIN { RS = ")" } /target_link_libraries\(/ {
                      sub(/.*target_link_libraries\(/, ""); gsub(/[[:space:]]+/, " "); print }' "$cmake_file")
done

if ((failures > 0)); then
    echo "check-layers: $failures include(s) or link(s) from a layer above"
    exit 1
fi
echo "check-layers: $checked files and $links link lists keep to their layers"
