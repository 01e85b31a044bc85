#!/usr/bin/env bash
# Fails when a source file includes from a layer it may not use. Each folder
# below is one layer (the deepest folder that matches names a file's layer);
# a layer may include itself and the layers listed after it. The game's
# layers and content use the engine's own libraries, never its backends
# (engine/sdl, engine/headless): only the app opens a window or runs headless.
# Tests, benchmarks, fuzz targets, tools and the server are not checked.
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

layer_of() {
    local path=$1 layer
    for layer in $layers; do
        [[ $path == "$layer"/* ]] && { echo "$layer"; return; }
    done
    echo ""
}

failures=0
checked=0
while IFS= read -r file; do
    own=$(layer_of "$file")
    [[ -z $own ]] && continue
    checked=$((checked + 1))
    while IFS= read -r included; do
        target=$(layer_of "$included")
        [[ -z $target || $target == "$own" ]] && continue
        if [[ " $(echo ${allowed[$own]}) " != *" $target "* ]]; then
            echo "$file: includes $included ($target), which $own may not use"
            failures=$((failures + 1))
        fi
    done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file")
done < <(git ls-files -- '*.h' '*.cpp')

if ((failures > 0)); then
    echo "check-layers: $failures include(s) from a layer above"
    exit 1
fi
echo "check-layers: $checked files keep to their layers"
