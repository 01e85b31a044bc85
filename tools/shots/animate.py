#!/usr/bin/python3
"""Turns a folder of numbered PNG frames (15 a second) into a looping GIF.

Usage: animate.py FRAMES_DIR OUT.gif [WIDTH]

The frames are scaled to WIDTH pixels wide (default 360) and share one
palette, so the GIF stays small; the last frame holds for a second before
the loop starts again.
"""
import glob
import os
import sys

from PIL import Image


def main():
    frames_dir, out = sys.argv[1], sys.argv[2]
    width = int(sys.argv[3]) if len(sys.argv) > 3 else 360
    paths = sorted(glob.glob(os.path.join(frames_dir, "*.png")))
    if not paths:
        sys.exit(f"no frames in {frames_dir}")
    frames = []
    for path in paths:
        img = Image.open(path).convert("RGB")
        height = round(img.height * width / img.width)
        frames.append(img.resize((width, height), Image.LANCZOS))
    # One palette for all, taken from a strip of every frame.
    sample = Image.new("RGB", (width, frames[0].height * len(frames)))
    for i, frame in enumerate(frames):
        sample.paste(frame, (0, i * frame.height))
    palette = sample.quantize(colors=128, method=Image.Quantize.MEDIANCUT)
    coded = [frame.quantize(palette=palette, dither=Image.Dither.NONE) for frame in frames]
    durations = [67] * (len(coded) - 1) + [1000]
    coded[0].save(out, save_all=True, append_images=coded[1:], duration=durations, loop=0, optimize=True,
                  disposal=1)
    print(f"{out}: {len(coded)} frames, {os.path.getsize(out) // 1024} KB")


if __name__ == "__main__":
    main()
