#!/usr/bin/env bash
# Rewrites assets/Fonts/WenQuanYiMicroHei-Subset.ttf from the texts of the
# game (installs Debian's fonttools and the source font when missing).
set -euo pipefail
cd "$(dirname "$0")/../.."
bash scripts/install-deps.sh tools/font/debian-packages.txt
/usr/bin/python3 tools/font/subset_font.py
