#!/usr/bin/env bash
# Regenerates every picture and sound of the game and the contact sheet.
# Installs the generator packages first when they are missing.
set -euo pipefail
cd "$(dirname "$0")/../.."
bash scripts/install-deps.sh tools/debian-packages.txt
# Debian's own interpreter, where python3-pil and python3-numpy live.
py=/usr/bin/python3
"$py" tools/art/gen_art.py assets docs/contact-sheet.png
"$py" tools/sound/gen_sound.py assets
echo "Assets regenerated: assets/Images, assets/Audio, docs/contact-sheet.png"
