"""Scene backgrounds and the nine map sections of the level selection scene.

Map sections are drawn in canvas units (1080 x 2000, y upward from -1000 at the
bottom to 1000 at the top) and stored at half size. The winding path runs
through the level-button positions of each section, entering at the bottom
and leaving at the top at x = 0 so that stacked sections join up.
"""
import math
import random

import numpy as np
from PIL import Image, ImageChops, ImageDraw, ImageFilter

import draw as D

MAP_W, MAP_H = 1080, 2000

BUTTONS = {
    1: [(62, -829), (-33, -591), (185, -457), (127, -209), (25, 47), (66, 277), (-23, 488), (2, 725), (10, 950), (-70, 1147)],
    2: [(-25, -788), (63, -597), (2, -375), (128, -88), (-49, 47), (136, 152), (258, 377), (-5, 399), (-85, 629), (42, 840)],
    3: [(5, -830), (95, -644), (0, -468), (98, -311), (-4, -110), (56, 124), (237, 264), (105, 430), (128, 614), (68, 838)],
    4: [(106, -834), (23, -653), (34, -441), (16, -232), (68, -35), (45, 171), (183, 302), (85, 459), (1, 609), (-33, 831)],
    5: [(31, -818), (50, -584), (38, -364), (10, -111), (-27, 135), (-7, 344), (-177, 495), (-132, 692), (92, 742), (328, 842)],
    6: [(171, -811), (124, -588), (-50, -463), (71, -310), (-65, -156), (-35, 104), (32, 345), (-31, 553), (79, 696), (99, 876)],
    7: [(-5, -792), (35, -577), (-87, -376), (121, -283), (-12, -105), (-23, 138), (-26, 329), (52, 520), (44, 714), (-48, 878)],
    8: [(16, -780), (39, -535), (-79, -362), (62, -242), (145, -69), (29, 98), (35, 289), (-4, 481), (49, 658), (-36, 840)],
    9: [(14, -785), (-66, -562), (146, -473), (3, -306), (-24, -63), (0, 144), (184, 267), (1, 396), (-10, 627), (0, 850)],
}

# ground top, ground bottom, path fill, path edge, decorations, patch colour
THEMES = {
    1: ("#9BDD72", "#6DC35B", "#F8E3A8", "#C99E5E", ["🌳", "🌷", "🌼", "🍄", "🌳", "🌻"], "#B5E88A"),
    2: ("#5DB365", "#3F8F4E", "#EAD39A", "#9C7A45", ["🌲", "🌲", "🍄", "🌿", "🪵", "🌳"], "#74C278"),
    3: ("#FBE8B4", "#F3D58F", "#FFFFFF", "#D9B36C", ["🌴", "🐚", "⛱️", "🪸", "🌴", "🐚"], "#FFF3CF"),
    4: ("#F5C987", "#E7A65C", "#FFF0CE", "#B97B3C", ["🌵", "🪨", "🌾", "🌵", "🌵", "🪨"], "#F9D9A4"),
    5: ("#F1F9FF", "#CDE5F6", "#BFD9F0", "#7FA6CC", ["⛄", "🌲", "❄️", "🌲", "⛄", "🏔️"], "#FFFFFF"),
    6: ("#FFD8EC", "#FFB3D6", "#FFFFFF", "#E58CB8", ["🍭", "🍬", "🧁", "🍩", "🍰", "🍭"], "#FFE8F4"),
    7: ("#F4BE6A", "#DE8A42", "#FCE7BF", "#A8652D", ["🍁", "🍂", "🌰", "🎃", "🍄", "🍁"], "#F8D08C"),
    8: ("#D2C2F6", "#AE96E8", "#FFF6E2", "#8B70C9", ["🪻", "🌸", "🌷", "💐", "🪻", "🌸"], "#E2D7FA"),
    9: ("#343A86", "#1B1D4B", "#C9C3FF", "#7A70D8", ["⭐", "🌙", "🪐", "🌟", "✨", "⭐"], "#434AA0"),
}


def to_px(x, y):
    return (x + MAP_W / 2, MAP_H / 2 - y)


def catmull_rom(points, steps=24):
    pts = [points[0]] + points + [points[-1]]
    out = []
    for i in range(1, len(pts) - 2):
        p0, p1, p2, p3 = pts[i - 1], pts[i], pts[i + 1], pts[i + 2]
        for k in range(steps):
            t = k / steps
            t2, t3 = t * t, t * t * t
            out.append(tuple(0.5 * ((2 * p1[j]) + (-p0[j] + p2[j]) * t + (2 * p0[j] - 5 * p1[j] + 4 * p2[j] - p3[j]) * t2
                                    + (-p0[j] + 3 * p1[j] - 3 * p2[j] + p3[j]) * t3) for j in range(2)))
    out.append(points[-1])
    return out


def section_path(section):
    # Buttons above the top edge (level 10 sits a little higher) belong to the
    # start of the next section's path; the extra points outside the picture
    # make the path leave and enter vertically so stacked sections join.
    inside = [(x, y) for x, y in BUTTONS[section] if -960 < y < 960]
    pts = [(0, -1200), (0, -1000)] + inside + [(0, 1000), (0, 1200)]
    return [to_px(x, y) for x, y in catmull_rom(pts)]


def stroke(size, pts, width):
    m = Image.new("L", size, 0)
    d = ImageDraw.Draw(m)
    d.line(pts, fill=255, width=int(width), joint="curve")
    r = width / 2
    for x, y in pts[::4]:
        d.ellipse((x - r, y - r, x + r, y + r), fill=255)
    return m


def distance_ok(x, y, pts, clearance):
    return all((x - px) ** 2 + (y - py) ** 2 > clearance ** 2 for px, py in pts[::3])


def scatter_decor(img, rng, choices, pts, count, size_range, clearance, bottom_clear=0):
    placed = []
    tries = 0
    while len(placed) < count and tries < count * 60:
        tries += 1
        x = rng.uniform(40, img.size[0] - 40)
        y = rng.uniform(40, img.size[1] - 40)
        sz = rng.randint(*size_range)
        if y + sz / 2 > img.size[1] - bottom_clear:
            continue
        if not distance_ok(x, y, pts, clearance + sz / 2):
            continue
        if any((x - a) ** 2 + (y - b) ** 2 < ((sz + s2) / 2 * 0.9) ** 2 for a, b, s2 in placed):
            continue
        placed.append((x, y, sz))
    for x, y, sz in sorted(placed, key=lambda p: p[1]):
        pic = D.emoji(rng.choice(choices), sz)
        sh = Image.new("L", img.size, 0)
        ImageDraw.Draw(sh).ellipse((x - sz * 0.38, y + sz * 0.30, x + sz * 0.38, y + sz * 0.48), fill=255)
        D.fill(img, sh.filter(ImageFilter.GaussianBlur(6)).point(lambda v: v * 70 // 255), (0, 0, 0, 255))
        img.alpha_composite(pic, (int(x - sz / 2), int(y - sz / 2)))


SEAM_BAND = 360  # canvas units at the bottom of a section that blend into the one below


def seam_band(size):
    """A mask that rises from nothing to full over the bottom SEAM_BAND rows."""
    w, h = size
    y = np.arange(h, dtype=np.float32)
    t = np.clip((y - (h - SEAM_BAND)) / SEAM_BAND, 0.0, 1.0)
    t = t * t * (3 - 2 * t)  # smooth at both ends
    return Image.fromarray(np.broadcast_to((t * 255).astype(np.uint8)[:, None], (h, w)).copy(), "L")


def map_section(section):
    top, bottom, path_fill, path_edge, decor, patch = THEMES[section]
    rng = random.Random(100 + section)
    size = (MAP_W, MAP_H)
    img = D.vgradient(size, D.rgba(top), D.rgba(bottom))
    patches = Image.new("L", size, 0)
    pd = ImageDraw.Draw(patches)
    for _ in range(14):
        x, y = rng.uniform(0, MAP_W), rng.uniform(0, MAP_H)
        rx, ry = rng.uniform(120, 260), rng.uniform(70, 150)
        pd.ellipse((x - rx, y - ry, x + rx, y + ry), fill=255)
    D.fill(img, patches.filter(ImageFilter.GaussianBlur(40)).point(lambda v: v * 150 // 255), D.rgba(patch))
    if section == 3:
        sea = Image.new("L", size, 0)
        sd = ImageDraw.Draw(sea)
        wave = [(MAP_W - 150 + 50 * math.sin(y / 140.0), y) for y in range(0, MAP_H + 20, 20)]
        sd.polygon(wave + [(MAP_W, MAP_H), (MAP_W, 0)], fill=255)
        D.fill(img, sea.filter(ImageFilter.GaussianBlur(3)), D.vgradient(size, D.rgba("#59CBEF"), D.rgba("#2E9FD8")))
        foam = ImageChops.subtract(D.grow_mask(sea, 10), sea)
        D.fill(img, foam, (255, 255, 255, 200))
    if section == 9:
        sd = ImageDraw.Draw(img)
        for _ in range(220):
            x, y, r = rng.uniform(0, MAP_W), rng.uniform(0, MAP_H), rng.choice([1.5, 2, 2.5, 3.5])
            sd.ellipse((x - r, y - r, x + r, y + r), fill=(255, 255, 240, rng.randint(120, 255)))
    # The bottom band turns into the section below: its ground (the colour of
    # that section's top) and its road, so stacked sections meet without a seam.
    below = THEMES.get(section - 1)
    band = seam_band(size) if below else None
    if below:
        D.fill(img, band, D.rgba(below[0]))
    pts = section_path(section)
    D.fill(img, stroke(size, pts, 124).filter(ImageFilter.GaussianBlur(14)).point(lambda v: v * 90 // 255),
           (0, 0, 0, 255))
    D.fill(img, stroke(size, pts, 112), D.rgba(path_edge))
    D.fill(img, stroke(size, pts, 92), D.rgba(path_fill))
    if below:
        D.fill(img, ImageChops.multiply(stroke(size, pts, 112), band), D.rgba(below[3]))
        D.fill(img, ImageChops.multiply(stroke(size, pts, 92), band), D.rgba(below[2]))
    dots = Image.new("L", size, 0)
    dd = ImageDraw.Draw(dots)
    travelled = 0.0
    for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
        travelled += math.hypot(x1 - x0, y1 - y0)
        if travelled >= 46:
            travelled = 0.0
            dd.ellipse((x1 - 7, y1 - 7, x1 + 7, y1 + 7), fill=255)
    D.fill(img, dots, D.rgba(path_edge, 150))
    # Nothing of this landscape stands in the band that already shows the one below.
    scatter_decor(img, rng, decor, pts, 26, (70, 130), 90, SEAM_BAND * 2 // 3 if below else 0)
    return img.resize((MAP_W // 2, MAP_H // 2), Image.LANCZOS)


def clouds(img, rng, count, y_range, alpha=220):
    m = Image.new("L", img.size, 0)
    d = ImageDraw.Draw(m)
    for _ in range(count):
        cx, cy = rng.uniform(0, img.size[0]), rng.uniform(*y_range)
        w = rng.uniform(160, 300)
        for k in range(5):
            r = w * rng.uniform(0.22, 0.34)
            ox = (k - 2) * w * 0.2
            oy = -abs(k - 2) * -r * 0.2 - (r * 0.4 if k in (1, 2, 3) else 0)
            d.ellipse((cx + ox - r, cy + oy - r, cx + ox + r, cy + oy + r), fill=255)
        d.rounded_rectangle((cx - w * 0.55, cy - w * 0.08, cx + w * 0.55, cy + w * 0.2), radius=w * 0.14, fill=255)
    D.fill(img, m.filter(ImageFilter.GaussianBlur(4)).point(lambda v: v * alpha // 255), (255, 255, 255, 255))


def hills(img, base_y, colour, amp, freq, phase):
    w, h = img.size
    pts = [(x, base_y + amp * math.sin(x / w * math.pi * freq + phase)) for x in range(0, w + 10, 10)]
    m = D.polygon_mask(img.size, pts + [(w, h), (0, h)])
    D.fill(img, m, D.vgradient(img.size, D.mix(colour, (255, 255, 255, 255), 0.15), colour))


def home_bg():
    w, h = 1080, 1920
    rng = random.Random(1)
    img = D.vgradient((w, h), D.rgba("#6CCBFA"), D.rgba("#DDF5FF"), 0.0, 0.7)
    sun = D.circle_mask(img.size, 860, 300, 260).filter(ImageFilter.GaussianBlur(120))
    D.fill(img, sun, D.rgba("#FFF6C8", 220))
    D.fill(img, D.circle_mask(img.size, 860, 300, 110), D.rgba("#FFE27A"))
    clouds(img, rng, 7, (200, 1100))
    hills(img, 1420, D.rgba("#8EDB77"), 60, 2.2, 0.4)
    hills(img, 1560, D.rgba("#6CC65B"), 70, 1.6, 2.0)
    hills(img, 1720, D.rgba("#4FAE4E"), 50, 2.8, 1.0)
    # The home screen's buttons, captions and policy links fill the middle of
    # the lowest band, so the small flowers keep to its outer edges.
    for ch, x, y, sz in (("🌳", 120, 1450, 170), ("🌷", 50, 1690, 70), ("🌼", 1030, 1700, 70),
                         ("🌳", 950, 1540, 150), ("🍄", 1010, 1870, 60), ("🌻", 55, 1870, 80)):
        img.alpha_composite(D.emoji(ch, sz), (x - sz // 2, y - sz // 2))
    return img.resize((540, 960), Image.LANCZOS)


def level_bg():
    w, h = 1080, 1920
    img = D.vgradient((w, h), D.rgba("#7DD3F0"), D.rgba("#9EE08A"), 0.0, 1.0)
    m = Image.new("L", img.size, 0)
    d = ImageDraw.Draw(m)
    for k in range(-h, w + h, 90):
        d.line([(k, 0), (k + h, h)], fill=255, width=28)
    D.fill(img, m.point(lambda v: v * 26 // 255), (255, 255, 255, 255))
    clouds(img, random.Random(2), 5, (100, 1800), 120)
    return img.resize((540, 960), Image.LANCZOS)


def game_bg():
    w, h = 1080, 1920
    rng = random.Random(3)
    img = D.vgradient((w, h), D.rgba("#C4ECFF"), D.rgba("#E6FAEA"))
    m = Image.new("L", img.size, 0)
    d = ImageDraw.Draw(m)
    for _ in range(16):
        x, y, r = rng.uniform(0, w), rng.uniform(0, h), rng.uniform(60, 220)
        d.ellipse((x - r, y - r, x + r, y + r), fill=255)
    D.fill(img, m.filter(ImageFilter.GaussianBlur(30)).point(lambda v: v * 80 // 255), (255, 255, 255, 255))
    dots = Image.new("L", img.size, 0)
    dd = ImageDraw.Draw(dots)
    for y in range(30, h, 60):
        for x in range(30 + (y // 60 % 2) * 30, w, 60):
            dd.ellipse((x - 4, y - 4, x + 4, y + 4), fill=255)
    D.fill(img, dots.point(lambda v: v * 40 // 255), D.rgba("#5AA9C9"))
    return img.resize((540, 960), Image.LANCZOS)


def generate(root):
    D.save(home_bg(), root, "Images/UI/Backgrounds/HomeBg")
    D.save(level_bg(), root, "Images/UI/Backgrounds/LevelBg")
    D.save(game_bg(), root, "Images/UI/Backgrounds/GameBg")
    for section in range(1, 10):
        D.save(map_section(section), root, f"Images/UI/Map/MapSection{section}")
