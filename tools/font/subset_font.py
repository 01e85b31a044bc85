#!/usr/bin/env python3
"""Writes the game's font: WenQuanYi Micro Hei cut down to the characters the
game draws, every character of every language file, of the captions written
in code (tools/font/code-captions.txt) and all of printable ASCII (digits,
Latin, punctuation). Glyph outlines, hinting, metrics and kerning are kept,
so a text draws exactly as with the whole font; text outside the subset (a
nickname from the server) is drawn by the whole system font, the fallback.

Run it again whenever a text is added or changed:

    python3 tools/font/subset_font.py        (or: bash tools/font/subset-font.sh)
"""
import pathlib
import subprocess
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]
SOURCE = pathlib.Path("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc")
OUTPUT = ROOT / "assets" / "Fonts" / "WenQuanYiMicroHei-Subset.ttf"


def language_texts():
    for path in sorted((ROOT / "assets" / "Language").glob("*.json")):
        for line in path.read_text(encoding="utf-8").splitlines():
            line = line.strip()
            if "#" in line:
                yield line.split("#")[1]


def code_captions():
    for line in (ROOT / "tools" / "font" / "code-captions.txt").read_text(encoding="utf-8").splitlines():
        if line and not line.startswith("#"):
            yield line


def characters():
    wanted = {chr(c) for c in range(0x20, 0x7F)}
    for text in list(language_texts()) + list(code_captions()):
        wanted.update(text)
    wanted.discard("\n")
    return "".join(sorted(wanted))


def main():
    if not SOURCE.exists():
        print(f"{SOURCE} is missing: install fonts-wqy-microhei", file=sys.stderr)
        return 1
    OUTPUT.parent.mkdir(parents=True, exist_ok=True)
    text = characters()
    subprocess.run(
        ["/usr/bin/python3", "-m", "fontTools.subset", str(SOURCE), "--font-number=0",
         f"--text={text}", f"--output-file={OUTPUT}",
         "--layout-features=*", "--notdef-outline", "--name-IDs=*", "--name-languages=*",
         "--legacy-kern", "--hinting", "--drop-tables-=gasp"],
        check=True)
    print(f"wrote {OUTPUT.relative_to(ROOT)}: {len(text)} characters, {OUTPUT.stat().st_size} bytes")
    return 0


if __name__ == "__main__":
    sys.exit(main())
