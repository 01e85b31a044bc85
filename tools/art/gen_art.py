#!/usr/bin/python3
"""Draw every picture of the game and the contact sheet.

Usage: gen_art.py <assets dir> <contact sheet path>
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import animals  # noqa: E402
import board  # noqa: E402
import contact_sheet  # noqa: E402
import scenery  # noqa: E402
import ui  # noqa: E402


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "assets")
    sheet = sys.argv[2] if len(sys.argv) > 2 else os.path.join(here, "..", "..", "docs", "contact-sheet.png")
    for part in (board, animals, ui, scenery):
        part.generate(root)
    contact_sheet.generate(root, sheet)


if __name__ == "__main__":
    main()
