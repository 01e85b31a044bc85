#!/usr/bin/env bash
# Takes a fixed set of screenshots with the headless game into OUT_DIR, one
# PNG per still scene and size: home, settings, the level map, a play card,
# the largest level before the first move, with a tile selected, after a
# pair went (its animation over) and won. Two runs of one build give the
# same bytes, so a drawing change is checked by shooting before and after.
# Deals are random: the first run keeps its dealt data folders and play
# script in OUT_DIR/deals, and a later run given that folder plays the same.
#
#   tools/shots/shots.sh BUILD_DIR BEFORE_DIR
#   tools/shots/shots.sh BUILD_DIR AFTER_DIR BEFORE_DIR
#   tools/shots/png_diff.py BEFORE_DIR AFTER_DIR
set -euo pipefail
build=$1
out=$(realpath -m "$2")
deals_from=${3:-}
pzm=$build/app/pzm
mkdir -p "$out"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
if [ -n "$deals_from" ]; then
    cp -r "$deals_from/deals" "$scratch/deals"
else
    mkdir -p "$scratch/deals"
    for size in 1080x2340 1536x2048; do
        mkdir -p "$scratch/deals/shell-$size" "$scratch/deals/play-$size"
        "$build/tools/soak/pzm_play_script" --data-dir "$scratch/deals/shell-$size" --size "$size" --level 1 >/dev/null
        "$build/tools/soak/pzm_play_script" --data-dir "$scratch/deals/play-$size" --size "$size" \
            >"$scratch/deals/play-$size.txt"
    done
fi
rm -rf "$out/deals"
cp -r "$scratch/deals" "$out/deals"

for size in 1080x2340 1536x2048; do
    data=$scratch/deals/shell-$size
    PZM_LOG=off "$pzm" --headless --script - --size "$size" --data-dir "$data" >/dev/null <<SCRIPT
wait 1
screenshot $out/home-$size.png
press SettingsBtn
wait 0.8
screenshot $out/settings-$size.png
press CloseBtn
wait 0.8
press PlayBtn
wait 0.8
screenshot $out/levels-$size.png
press btn1/Button
wait 0.8
screenshot $out/play-card-$size.png
SCRIPT

    # The largest level, played to the win by the rule's own pairs.
    data=$scratch/deals/play-$size
    awk -v out="$out" -v size="$size" '
        /^wait 4$/ && !board { print; print "screenshot " out "/board-" size ".png"; board = 1; next }
        /^tapcell/ && board && !selected { print; print "screenshot " out "/selected-" size ".png"; selected = 1; next }
        /^wait 0.45$/ && selected && !removed { print "wait 1"; print "screenshot " out "/removed-" size ".png"; removed = 1; next }
        /^dump$/ { print "screenshot " out "/won-" size ".png"; next }
        { print }' "$scratch/deals/play-$size.txt" >"$scratch/shots.txt"
    PZM_LOG=off "$pzm" --headless --script "$scratch/shots.txt" --size "$size" --data-dir "$data" >/dev/null
done
ls "$out"/*.png | wc -l
