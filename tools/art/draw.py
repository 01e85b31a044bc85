"""Drawing helpers shared by the art generators.

Everything is drawn at SS times the final size and shrunk at the end, which
gives smooth edges without relying on anti-aliased primitives.
"""
import math
import os

import numpy as np
from PIL import Image, ImageChops, ImageDraw, ImageFilter, ImageFont

SS = 4
EMOJI_FONT = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf"
EMOJI_NATIVE = 109  # the bitmap strike of the colour emoji font
LOGO_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
TEXT_FONT = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"


def rgba(hex_colour, alpha=255):
    h = hex_colour.lstrip("#")
    return (int(h[0:2], 16), int(h[2:4], 16), int(h[4:6], 16), alpha)


def mix(c1, c2, t):
    return tuple(int(round(a + (b - a) * t)) for a, b in zip(c1, c2))


def canvas(w, h):
    return Image.new("RGBA", (w * SS, h * SS), (0, 0, 0, 0))


def finish(img, w, h):
    return img.resize((w, h), Image.LANCZOS)


def mask_new(img):
    return Image.new("L", img.size, 0)


def circle_mask(size, cx, cy, r):
    m = Image.new("L", size, 0)
    ImageDraw.Draw(m).ellipse((cx - r, cy - r, cx + r, cy + r), fill=255)
    return m


def rrect_mask(size, box, radius):
    m = Image.new("L", size, 0)
    ImageDraw.Draw(m).rounded_rectangle(box, radius=radius, fill=255)
    return m


def polygon_mask(size, points):
    m = Image.new("L", size, 0)
    ImageDraw.Draw(m).polygon(points, fill=255)
    return m


def star_points(cx, cy, r_out, r_in, n=5, rot=-90.0):
    pts = []
    for i in range(n * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180.0 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def regular_points(cx, cy, r, n, rot=-90.0):
    return [(cx + r * math.cos(math.radians(rot + i * 360.0 / n)),
             cy + r * math.sin(math.radians(rot + i * 360.0 / n))) for i in range(n)]


def rounded_polygon_mask(size, points, blur):
    """A polygon whose corners are rounded by blurring and re-thresholding."""
    m = polygon_mask(size, points).filter(ImageFilter.GaussianBlur(blur))
    return m.point(lambda v: 255 if v > 127 else 0).filter(ImageFilter.GaussianBlur(1.2))


def grow_mask(m, px):
    """Grow the shape by about px with rounded corners.

    A Gaussian blur of sigma px/2 falls to about 2.3 % of the edge value two
    sigmas outside a straight edge, so thresholding there moves the edge out by
    px; it is far faster than a rank filter on large canvases."""
    if px <= 0:
        return m
    b = m.filter(ImageFilter.GaussianBlur(px / 2.0))
    return b.point(lambda v: 255 if v > 6 else 0).filter(ImageFilter.GaussianBlur(1.0))


def shrink_mask(m, px):
    if px <= 0:
        return m
    return ImageChops.invert(grow_mask(ImageChops.invert(m), px))


def vgradient(size, top, bottom, y0=0.0, y1=1.0):
    """An RGBA picture blending from `top` to `bottom` between the fractions y0 and y1."""
    w, h = size
    t = (np.arange(h, dtype=np.float32) / max(h - 1, 1) - y0) / max(y1 - y0, 1e-6)
    t = np.clip(t, 0.0, 1.0)[:, None, None]
    a = np.array(top, dtype=np.float32)[None, None, :]
    b = np.array(bottom, dtype=np.float32)[None, None, :]
    arr = a + (b - a) * t
    arr = np.broadcast_to(arr, (h, w, 4)).astype(np.uint8)
    return Image.fromarray(np.ascontiguousarray(arr), "RGBA")


def radial_gradient(size, cx, cy, r, inner, outer):
    w, h = size
    yy, xx = np.mgrid[0:h, 0:w].astype(np.float32)
    t = np.clip(np.hypot(xx - cx, yy - cy) / r, 0.0, 1.0)[:, :, None]
    a = np.array(inner, dtype=np.float32)[None, None, :]
    b = np.array(outer, dtype=np.float32)[None, None, :]
    return Image.fromarray((a + (b - a) * t).astype(np.uint8), "RGBA")


def fill(img, m, colour_or_image):
    """Paint a flat colour or a picture through mask m onto img."""
    if isinstance(colour_or_image, Image.Image):
        layer = colour_or_image
    else:
        layer = Image.new("RGBA", img.size, colour_or_image)
    lay = layer.copy()
    lay.putalpha(ImageChops.multiply(lay.getchannel("A"), m))
    img.alpha_composite(lay)


def shadow(img, m, offset=(0, 6), blur=8, alpha=90, colour=(0, 0, 0)):
    sm = m.filter(ImageFilter.GaussianBlur(blur * SS))
    sm = ImageChops.offset(sm, offset[0] * SS, offset[1] * SS)
    sm = sm.point(lambda v: v * alpha // 255)
    fill(img, sm, colour + (255,))


def glow(img, m, blur, colour, strength=1.0):
    gm = m.filter(ImageFilter.GaussianBlur(blur))
    gm = gm.point(lambda v: min(255, int(v * strength)))
    fill(img, gm, colour)


def ring_mask(size, cx, cy, r_out, r_in):
    m = circle_mask(size, cx, cy, r_out)
    hole = circle_mask(size, cx, cy, r_in)
    return ImageChops.subtract(m, hole)


def thick_polyline_mask(size, pts, width):
    m = Image.new("L", size, 0)
    d = ImageDraw.Draw(m)
    d.line(pts, fill=255, width=int(width), joint="curve")
    r = width / 2
    for x, y in (pts[0], pts[-1]):
        d.ellipse((x - r, y - r, x + r, y + r), fill=255)
    return m


def arc_points(cx, cy, r, a0, a1, steps=64):
    return [(cx + r * math.cos(math.radians(a0 + (a1 - a0) * i / steps)),
             cy + r * math.sin(math.radians(a0 + (a1 - a0) * i / steps))) for i in range(steps + 1)]


_emoji_font = None


def emoji(char, size):
    """The colour emoji `char` as an RGBA picture of size x size pixels."""
    global _emoji_font
    if _emoji_font is None:
        _emoji_font = ImageFont.truetype(EMOJI_FONT, EMOJI_NATIVE)
    g = Image.new("RGBA", (160, 160), (0, 0, 0, 0))
    ImageDraw.Draw(g).text((80, 80), char, font=_emoji_font, embedded_color=True, anchor="mm")
    box = g.getbbox()
    g = g.crop(box)
    scale = size / max(g.size)
    g = g.resize((max(1, round(g.size[0] * scale)), max(1, round(g.size[1] * scale))), Image.LANCZOS)
    out = Image.new("RGBA", (size, size), (0, 0, 0, 0))
    out.alpha_composite(g, ((size - g.size[0]) // 2, (size - g.size[1]) // 2))
    return out


def font(path, size):
    return ImageFont.truetype(path, size)


def save(img, root, rel):
    path = os.path.join(root, rel + ".png")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    img.save(path, optimize=True)
    return path
