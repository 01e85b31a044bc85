"""Animal tiles and the animal heads of locked level buttons.

Each animal is a colour emoji face on a soft badge. Animals of one colour
family (the birds, bunnies and cats) differ in three ways, so players who see
colour poorly still tell them apart: the colour of the animal, the shape and
rim of its badge, and an accessory (cap, bell, bow, crown, sunglasses, flower).
"""
import colorsys

import numpy as np
from PIL import Image, ImageChops, ImageDraw, ImageFilter

import draw as D

TILE = 192

# Pastel badge fills for the animals that have no colour family.
MINT, PEACH, LEMON, SAND, LIME, AQUA = "#BDEBCB", "#FFD3AE", "#FFF0A6", "#EED9B8", "#DDF2A9", "#B8EDE3"

# name: emoji, badge fill, badge shape, rim colour (None = lighter fill), recolour, accessory
ANIMALS = {
    "Alligator": ("🐊", LEMON, "circle", None, None, None),
    "Bear": ("🐻", MINT, "circle", None, None, None),
    "Bee": ("🐝", AQUA, "circle", None, None, None),
    "BirdBlue": ("🐦", "#D8EEFF", "square", "#2F8BEA", ("hue", 207, 1.1), None),
    "BirdYellow": ("🐥", "#FFF7D6", "circle", "#F2B705", None, None),
    "BunnyBlue": ("🐰", "#D8EEFF", "square", "#2F8BEA", ("fur", "#7DB4FF"), ("🕶️", 70, 0.50, 0.47, 0)),
    "BunnyPink": ("🐰", "#FFE3F0", "flower", "#F0519A", ("fur", "#FF9DCB"), ("🌸", 52, 0.74, 0.30, 0)),
    "BunnyWhite": ("🐰", "#E4E9EF", "circle", "#8C99A8", ("fur", "#FFFFFF"), None),
    "CatBlue": ("🐱", "#D8EEFF", "square", "#2F8BEA", ("hue", 210, 1.15), ("🧢", 66, 0.50, 0.19, 8)),
    "CatOrange": ("🐱", "#FFE6CC", "circle", "#F07A12", ("hue", 31, 1.1), ("🔔", 46, 0.50, 0.86, 0)),
    "CatPink": ("🐱", "#FFE3F0", "flower", "#F0519A", ("hue", 332, 0.8), ("🎀", 54, 0.73, 0.22, 18)),
    "CatPurple": ("🐱", "#EFE0FF", "hexagon", "#8A3FE0", ("hue", 276, 0.95), ("👑", 58, 0.50, 0.17, 0)),
    "Cow": ("🐮", LIME, "circle", None, None, None),
    "Deer": ("🦌", MINT, "circle", None, None, None),
    "Dog": ("🐶", AQUA, "circle", None, None, None),
    "Dolphin": ("🐬", LEMON, "circle", None, None, None),
    "Elephant": ("🐘", PEACH, "circle", None, None, None),
    "Fox": ("🦊", MINT, "circle", None, None, None),
    "Frog": ("🐸", PEACH, "circle", None, None, None),
    "Giraffe": ("🦒", LEMON, "circle", None, None, None),
    "Koala": ("🐨", LEMON, "circle", None, None, None),
    "Mouse": ("🐭", LIME, "circle", None, None, None),
    "Owl": ("🦉", MINT, "circle", None, None, None),
    "Panda": ("🐼", LEMON, "circle", None, None, None),
    "Penguin": ("🐧", PEACH, "circle", None, None, None),
    "Pig": ("🐷", LIME, "circle", None, None, None),
    "Racoon": ("🦝", PEACH, "circle", None, None, None),
    "Sheep": ("🐑", SAND, "circle", None, None, None),
}

HEADS = {
    "VRBShiba": ("🐶", ("shiba",), None),
    "VRBFrog": ("🐸", None, None),
    # The slot's head keeps its old name; a friendly octopus among the animals.
    "VRBDevil": ("🐙", None, None),
    "VRBChicken": ("🐔", None, None),
    "VRBCatGray": ("🐱", ("grey",), None),
    "VRBCat": ("🐱", None, None),
    "VRBCat(Paws)": ("😺", None, ("🐾", 52, 0.78, 0.80, 0)),
    "VRBBunnyPink": ("🐰", ("fur", "#FF9DCB"), None),
    "VRBPig": ("🐷", None, None),
    "VRBPenguin": ("🐧", None, None),
}


def _hsv_arrays(img):
    a = np.asarray(img).astype(np.float32) / 255.0
    rgb = a[:, :, :3]
    mx = rgb.max(axis=2)
    mn = rgb.min(axis=2)
    delta = mx - mn
    s = np.where(mx > 0, delta / np.maximum(mx, 1e-6), 0)
    r, g, b = rgb[:, :, 0], rgb[:, :, 1], rgb[:, :, 2]
    h = np.zeros_like(mx)
    dz = np.maximum(delta, 1e-6)
    h = np.where(mx == r, ((g - b) / dz) % 6, h)
    h = np.where(mx == g, (b - r) / dz + 2, h)
    h = np.where(mx == b, (r - g) / dz + 4, h)
    h = np.where(delta == 0, 0, h) * 60.0
    return a, h, s, mx


def _from_hsv(h, s, v):
    h6 = (h % 360.0) / 60.0
    i = np.floor(h6).astype(int) % 6
    f = h6 - np.floor(h6)
    p, q, t = v * (1 - s), v * (1 - s * f), v * (1 - s * (1 - f))
    out = np.zeros(h.shape + (3,), np.float32)
    for k, (rr, gg, bb) in enumerate([(v, t, p), (q, v, p), (p, v, t), (p, q, v), (t, p, v), (v, p, q)]):
        sel = i == k
        out[sel] = np.stack([rr[sel], gg[sel], bb[sel]], axis=1)
    return out


def recolour_hue(img, target, sat_scale, lo=12, hi=62):
    """Turn the warm fur (hues lo..hi) to the target hue, keeping shading."""
    a, h, s, v = _hsv_arrays(img)
    sel = (h >= lo) & (h <= hi) & (s > 0.25)
    centre = (lo + hi) / 2.0
    nh = np.where(sel, target + (h - centre) * 0.4, h)
    ns = np.where(sel, np.clip(s * sat_scale, 0, 1), s)
    rgb = _from_hsv(nh, ns, v)
    a[:, :, :3] = np.where(sel[:, :, None], rgb, a[:, :, :3])
    return Image.fromarray((a * 255).astype(np.uint8), "RGBA")


def recolour_fur(img, colour):
    """Tint the pale grey fur with `colour`, keeping its light and shade."""
    a, h, s, v = _hsv_arrays(img)
    sel = (s < 0.18) & (v > 0.45)
    target = np.array(D.rgba(colour)[:3], np.float32) / 255.0
    shade = np.clip(v / 0.93, 0, 1)[:, :, None]
    if colour.upper() == "#FFFFFF":
        rgb = np.clip(a[:, :, :3] * 1.06 + 0.04, 0, 1)
    else:
        rgb = target[None, None, :] * shade
    a[:, :, :3] = np.where(sel[:, :, None], rgb, a[:, :, :3])
    return Image.fromarray((a * 255).astype(np.uint8), "RGBA")


def recolour_grey(img):
    a, h, s, v = _hsv_arrays(img)
    sel = (h >= 12) & (h <= 62) & (s > 0.25)
    grey = (v * 0.82)[:, :, None]
    a[:, :, :3] = np.where(sel[:, :, None], np.repeat(grey, 3, axis=2), a[:, :, :3])
    return Image.fromarray((a * 255).astype(np.uint8), "RGBA")


def recolour_shiba(img):
    """Warm the cream dog into a fox-red shiba with a pale muzzle."""
    a, h, s, v = _hsv_arrays(img)
    sel = (h >= 15) & (h <= 55) & (s > 0.08) & (s < 0.45) & (v > 0.75)
    rgb = _from_hsv(np.full_like(h, 28.0), np.full_like(s, 0.62), v * 0.97)
    a[:, :, :3] = np.where(sel[:, :, None], rgb, a[:, :, :3])
    return Image.fromarray((a * 255).astype(np.uint8), "RGBA")


def apply_recolour(img, op):
    if op is None:
        return img
    if op[0] == "hue":
        return recolour_hue(img, op[1], op[2])
    if op[0] == "fur":
        return recolour_fur(img, op[1])
    if op[0] == "grey":
        return recolour_grey(img)
    if op[0] == "shiba":
        return recolour_shiba(img)
    raise ValueError(op)


def badge_mask(size, shape, cx, cy, r):
    if shape == "circle":
        return D.circle_mask(size, cx, cy, r)
    if shape == "square":
        k = r * 0.9
        return D.rrect_mask(size, (cx - k, cy - k, cx + k, cy + k), r * 0.34)
    if shape == "hexagon":
        return D.rounded_polygon_mask(size, D.regular_points(cx, cy, r * 1.04, 6, rot=0), r * 0.10)
    if shape == "flower":
        m = D.circle_mask(size, cx, cy, r * 0.80)
        d = ImageDraw.Draw(m)
        for px, py in D.regular_points(cx, cy, r * 0.74, 8, rot=-90):
            pr = r * 0.27
            d.ellipse((px - pr, py - pr, px + pr, py + pr), fill=255)
        return m
    raise ValueError(shape)


def place(img, pic, fx, fy, rotation=0):
    """Composite `pic` centred at the fractions (fx, fy) of img."""
    if rotation:
        pic = pic.rotate(rotation, resample=Image.BICUBIC, expand=True)
    x = int(img.size[0] * fx - pic.size[0] / 2)
    y = int(img.size[1] * fy - pic.size[1] / 2)
    img.alpha_composite(pic, (x, y))


def outlined(pic, px, colour=(255, 255, 255, 255)):
    """The picture with a solid outline around its shape."""
    m = pic.getchannel("A").point(lambda v: 255 if v > 40 else 0)
    m = D.grow_mask(m, px).filter(ImageFilter.GaussianBlur(1))
    out = Image.new("RGBA", pic.size, (0, 0, 0, 0))
    D.fill(out, m, colour)
    out.alpha_composite(pic)
    return out


def drop_shadow(img, layer, dy, alpha):
    sh = layer.getchannel("A").filter(ImageFilter.GaussianBlur(3 * D.SS)).point(lambda v: v * alpha // 255)
    D.fill(img, ImageChops.offset(sh, 0, dy), (0, 0, 0, 255))


def animal_tile(name):
    char, fill_hex, shape, rim_hex, op, accessory = ANIMALS[name]
    s = D.SS
    img = D.canvas(TILE, TILE)
    size = img.size
    c = TILE * s / 2
    r = 78 * s
    m = badge_mask(size, shape, c, c, r)
    D.shadow(img, m, offset=(0, 3), blur=3, alpha=70)
    base = D.rgba(fill_hex)
    rim = D.rgba(rim_hex) if rim_hex else D.mix(base, (255, 255, 255, 255), 0.55)
    D.fill(img, m, rim)
    inner = D.shrink_mask(m, (7 if rim_hex else 5) * s)
    grad = D.radial_gradient(size, c, c - 30 * s, 110 * s, D.mix(base, (255, 255, 255, 255), 0.45), base)
    D.fill(img, inner, grad)
    face = apply_recolour(D.emoji(char, 120), op)
    layer = D.canvas(TILE, TILE)
    layer.alpha_composite(face.resize((120 * s, 120 * s), Image.LANCZOS), (int(c - 60 * s), int(c - 58 * s)))
    drop_shadow(img, layer, 3 * s, 60)
    img.alpha_composite(layer)
    if accessory:
        ch, asz, fx, fy, rot = accessory
        acc = outlined(D.emoji(ch, asz), 2).resize((asz * s, asz * s), Image.LANCZOS)
        place(img, acc, fx, fy, rot)
    return D.finish(img, TILE, TILE)


def animal_head(name, size=128):
    char, op, accessory = HEADS[name]
    s = D.SS
    img = D.canvas(size, size)
    face = apply_recolour(D.emoji(char, 104), op)
    layer = D.canvas(size, size)
    layer.alpha_composite(outlined(face, 3).resize((104 * s, 104 * s), Image.LANCZOS),
                          ((size - 104) * s // 2, (size - 104) * s // 2))
    drop_shadow(img, layer, 4 * s, 90)
    img.alpha_composite(layer)
    if accessory:
        ch, asz, fx, fy, rot = accessory
        acc = outlined(D.emoji(ch, asz), 3).resize((asz * s, asz * s), Image.LANCZOS)
        place(img, acc, fx, fy, rot)
    return D.finish(img, size, size)


def generate(root):
    for name in ANIMALS:
        D.save(animal_tile(name), root, f"Images/Icons/Game/Animals/{name}/VRBEyesOpen")
    for name in HEADS:
        D.save(animal_head(name), root, f"Images/Icons/Icons/AnimalsHead/{name}")
