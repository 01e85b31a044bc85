"""Tile background, selection bubble and the pair-removal burst."""
import math
import random

from PIL import Image, ImageChops, ImageDraw, ImageFilter

import draw as D

TILE = 192


def tile():
    """A white rounded square: the game multiplies it by its teal tint, so the
    light top edge and the darker lower rim become a soft bevel."""
    s = D.SS
    img = D.canvas(TILE, TILE)
    m = D.rrect_mask(img.size, (3 * s, 3 * s, (TILE - 3) * s, (TILE - 3) * s), 30 * s)
    D.fill(img, m, (196, 196, 196, 255))  # lower rim
    face = D.rrect_mask(img.size, (8 * s, 6 * s, (TILE - 8) * s, (TILE - 12) * s), 26 * s)
    D.fill(img, face, D.vgradient(img.size, (255, 255, 255, 255), (232, 232, 232, 255)))
    gloss = D.rrect_mask(img.size, (16 * s, 12 * s, (TILE - 16) * s, 70 * s), 22 * s)
    gloss = gloss.filter(ImageFilter.GaussianBlur(6 * s)).point(lambda v: v * 110 // 255)
    D.fill(img, gloss, (255, 255, 255, 255))
    return D.finish(img, TILE, TILE)


def bubble():
    """Selection overlay: a golden glowing frame with a light sheen."""
    s = D.SS
    img = D.canvas(TILE, TILE)
    outer = D.rrect_mask(img.size, (6 * s, 6 * s, (TILE - 6) * s, (TILE - 6) * s), 30 * s)
    inner = D.rrect_mask(img.size, (17 * s, 17 * s, (TILE - 17) * s, (TILE - 17) * s), 21 * s)
    ring = ImageChops.subtract(outer, inner)
    halo = inner.filter(ImageFilter.GaussianBlur(12 * s))
    halo = ImageChops.subtract(inner, halo).point(lambda v: v * 200 // 255)
    D.fill(img, halo, (255, 236, 120, 255))
    sheen = D.rrect_mask(img.size, (20 * s, 20 * s, (TILE - 20) * s, (TILE - 20) * s), 20 * s).point(lambda v: v * 40 // 255)
    D.fill(img, sheen, (255, 255, 230, 255))
    D.glow(img, ring, 6 * s, (255, 200, 40, 255), 1.4)
    D.fill(img, ring, D.vgradient(img.size, (255, 250, 190, 255), (255, 176, 30, 255)))
    line = ImageChops.subtract(D.shrink_mask(outer, 3 * s), D.shrink_mask(outer, 5 * s))
    D.fill(img, line, (255, 255, 255, 230))
    spark = D.polygon_mask(img.size, D.star_points(40 * s, 40 * s, 18 * s, 5 * s, 4, rot=0))
    D.fill(img, spark.filter(ImageFilter.GaussianBlur(s)), (255, 255, 255, 255))
    return D.finish(img, TILE, TILE)


def explosion_frames(count=6, size=256):
    """A pink-gold burst: flash, expanding ring and flying sparks that fade."""
    rng = random.Random(7)
    sparks = [(rng.uniform(0, 360), rng.uniform(0.55, 1.0), rng.uniform(0.6, 1.2)) for _ in range(14)]
    frames = []
    s = D.SS
    c = size * s / 2
    for f in range(count):
        t = (f + 1) / (count + 1)  # the last frame still shows the fading sparks
        img = D.canvas(size, size)
        fade = 1.0 - t ** 1.6
        flash_r = (0.18 + 0.25 * t) * size * s
        flash = D.circle_mask(img.size, c, c, flash_r).filter(ImageFilter.GaussianBlur(14 * s))
        D.fill(img, flash.point(lambda v: int(v * max(0.0, 1.0 - t * 1.4))), (255, 244, 200, 255))
        ring_r = (0.12 + 0.34 * t) * size * s
        ring = D.ring_mask(img.size, c, c, ring_r, ring_r - (20 - 14 * t) * s)
        D.glow(img, ring, 6 * s, (253, 114, 144, int(255 * fade)))
        D.fill(img, ring, (255, 170, 190, int(255 * fade)))
        for ang, speed, scale in sparks:
            dist = (0.10 + 0.36 * t * speed) * size * s
            x = c + dist * math.cos(math.radians(ang))
            y = c + dist * math.sin(math.radians(ang))
            r_out = 16 * s * scale * (1.0 - 0.5 * t)
            star = D.polygon_mask(img.size, D.star_points(x, y, r_out, r_out * 0.38, 4, rot=ang))
            col = (255, 214, 90, int(255 * fade)) if scale > 0.9 else (255, 255, 255, int(255 * fade))
            D.glow(img, star, 3 * s, (255, 150, 120, int(200 * fade)))
            D.fill(img, star, col)
        frames.append(D.finish(img, size, size))
    return frames


def spark(size=64):
    s = D.SS
    img = D.canvas(size, size)
    c = size * s / 2
    star = D.polygon_mask(img.size, D.star_points(c, c, 28 * s, 8 * s, 4, rot=0))
    D.glow(img, star, 5 * s, (255, 180, 120, 255))
    D.fill(img, star, (255, 250, 220, 255))
    return D.finish(img, size, size)


def generate(root):
    D.save(tile(), root, "Images/Icons/Game/Tile/VRBTile")
    D.save(bubble(), root, "Images/Icons/Game/Blocks/VRBBubble")
    for i, frame in enumerate(explosion_frames()):
        D.save(frame, root, f"Images/UI/Effects/Explosion{i}")
    D.save(spark(), root, "Images/UI/Effects/Spark")
