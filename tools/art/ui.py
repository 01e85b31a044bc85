"""Buttons, stars, switches, props, bars, popups and other interface art."""
from PIL import Image, ImageChops, ImageDraw, ImageFilter

import draw as D
import icons

WHITE = (255, 255, 255, 255)

LEVEL_COLOURS = {
    "Yellow": "#FFC21A", "Violet": "#7A5CFA", "Teal": "#11B5A4", "Red": "#EE3D3D",
    "Purple": "#B23AD2", "PinkRose": "#EC4F7F", "Pink": "#FF86CF", "Orange": "#FF8320",
    "Lime": "#86CF2E", "Indigo": "#3F4CCB",
}


def lighter(c, t):
    return D.mix(c, WHITE, t)


def darker(c, t):
    return D.mix(c, (0, 0, 0, 255), t)


def glossy_disc(img, cx, cy, r, colour, rim=True):
    """A shiny coloured disc: darker rim, light top, bright highlight."""
    s = D.SS
    size = img.size
    m = D.circle_mask(size, cx, cy, r)
    D.shadow(img, m, offset=(0, 4), blur=4, alpha=80)
    if rim:
        D.fill(img, m, darker(colour, 0.25))
        body = D.circle_mask(size, cx, cy - 2 * s, r - 5 * s)
    else:
        body = m
    grad = D.radial_gradient(size, cx, cy - r * 0.45, r * 1.5, lighter(colour, 0.35), darker(colour, 0.05))
    D.fill(img, body, grad)
    hl = Image.new("L", size, 0)
    ImageDraw.Draw(hl).ellipse((cx - r * 0.62, cy - r * 0.86, cx + r * 0.62, cy - r * 0.18), fill=255)
    hl = hl.filter(ImageFilter.GaussianBlur(r * 0.08)).point(lambda v: v * 120 // 255)
    D.fill(img, ImageChops.multiply(hl, body), WHITE)


def glyph_layer(size, glyph, cx, cy, u, colour=WHITE, shadow_alpha=90):
    """The glyph painted in `colour` with a soft shadow, as a layer."""
    layer = Image.new("RGBA", size, (0, 0, 0, 0))
    m = Image.new("L", size, 0)
    glyph(m, cx, cy, u)
    m = m.filter(ImageFilter.GaussianBlur(0.8))
    D.shadow(layer, m, offset=(0, 3), blur=2, alpha=shadow_alpha)
    D.fill(layer, m, colour)
    return layer


def round_button(size, colour, glyph, glyph_scale=0.42):
    s = D.SS
    img = D.canvas(size, size)
    c = size * s / 2
    r = (size / 2 - 8) * s
    glossy_disc(img, c, c - 2 * s, r, D.rgba(colour))
    img.alpha_composite(glyph_layer(img.size, glyph, c, c - 2 * s, r * glyph_scale * 2))
    return D.finish(img, size, size)


def switch_button(size, on, glyph):
    s = D.SS
    img = D.canvas(size, size)
    c = size * s / 2
    r = (size / 2 - 8) * s
    glossy_disc(img, c, c - 2 * s, r, D.rgba("#22B8E8") if on else D.rgba("#9AA3B2"))
    colour = WHITE if on else (236, 238, 242, 255)
    img.alpha_composite(glyph_layer(img.size, glyph, c, c - 2 * s, r * 0.8))
    if not on:
        m = Image.new("L", img.size, 0)
        icons.slash(m, c, c - 2 * s, r * 0.75)
        outline = D.grow_mask(m, 3 * s)
        D.fill(img, outline, colour)
        D.fill(img, m, D.rgba("#E8424A"))
    return D.finish(img, size, size)


def wide_button(colour, w=420, h=140):
    s = D.SS
    img = D.canvas(w, h)
    box = (8 * s, 8 * s, (w - 8) * s, (h - 14) * s)
    m = D.rrect_mask(img.size, box, (h - 22) * s / 2)
    D.shadow(img, m, offset=(0, 5), blur=4, alpha=80)
    base = D.rgba(colour)
    D.fill(img, m, darker(base, 0.25))
    body = D.rrect_mask(img.size, (box[0], box[1], box[2], box[3] - 8 * s), (h - 30) * s / 2)
    D.fill(img, body, D.vgradient(img.size, lighter(base, 0.3), base))
    hl = D.rrect_mask(img.size, (box[0] + 20 * s, box[1] + 8 * s, box[2] - 20 * s, box[1] + 40 * s), 16 * s)
    D.fill(img, hl.filter(ImageFilter.GaussianBlur(3 * s)).point(lambda v: v * 100 // 255), WHITE)
    return D.finish(img, w, h)


def level_disc(colour, size=160):
    s = D.SS
    img = D.canvas(size, size)
    c = size * s / 2
    glossy_disc(img, c, c, (size / 2 - 6) * s, D.rgba(colour))
    return D.finish(img, size, size)


def transparent_disc(size=160):
    s = D.SS
    img = D.canvas(size, size)
    c = size * s / 2
    r = (size / 2 - 6) * s
    m = D.circle_mask(img.size, c, c, r)
    D.fill(img, m, D.radial_gradient(img.size, c, c - r * 0.4, r * 1.4, (255, 255, 255, 120), (200, 220, 240, 60)))
    hl = Image.new("L", img.size, 0)
    ImageDraw.Draw(hl).ellipse((c - r * 0.6, c - r * 0.86, c + r * 0.6, c - r * 0.2), fill=255)
    D.fill(img, hl.filter(ImageFilter.GaussianBlur(r * 0.08)).point(lambda v: v * 90 // 255), WHITE)
    return D.finish(img, size, size)


def level_ring(colour, alpha, size=180):
    s = D.SS
    img = D.canvas(size, size)
    c = size * s / 2
    ring = D.ring_mask(img.size, c, c, (size / 2 - 3) * s, (size / 2 - 15) * s)
    D.shadow(img, ring, offset=(0, 3), blur=3, alpha=60)
    D.fill(img, ring, colour[:3] + (alpha,))
    return D.finish(img, size, size)


def star(size, body, edge, soft):
    s = D.SS
    img = D.canvas(size, size)
    c = size * s / 2
    r = (size / 2 - size * 0.06) * s
    pts = D.star_points(c, c + r * 0.06, r, r * 0.5)
    if soft:
        m = D.rounded_polygon_mask(img.size, pts, r * 0.08)
    else:
        m = D.rounded_polygon_mask(img.size, pts, r * 0.03)
    D.shadow(img, m, offset=(0, max(1, size // 40)), blur=max(1, size // 40), alpha=70)
    D.fill(img, m, D.rgba(edge))
    inner = D.shrink_mask(m, max(2, size // 18) * s)
    D.fill(img, inner, D.vgradient(img.size, lighter(D.rgba(body), 0.4), D.rgba(body)))
    hl = D.polygon_mask(img.size, D.star_points(c, c - r * 0.08, r * 0.55, r * 0.26))
    hl = ImageChops.multiply(hl, D.rrect_mask(img.size, (0, 0, img.size[0], c), 0))
    D.fill(img, hl.filter(ImageFilter.GaussianBlur(r * 0.05)).point(lambda v: v * 110 // 255), WHITE)
    return D.finish(img, size, size)


def lock_badge(size=64):
    s = D.SS
    img = D.canvas(size, size)
    c = size * s / 2
    D.fill(img, D.circle_mask(img.size, c, c, (size / 2 - 2) * s), D.rgba("#34405A"))
    D.fill(img, D.circle_mask(img.size, c, c, (size / 2 - 6) * s), D.rgba("#FFFFFF"))
    pic = D.emoji("🔒", 40).resize((40 * s, 40 * s), Image.LANCZOS)
    img.alpha_composite(pic, (int(c - 20 * s), int(c - 20 * s)))
    return D.finish(img, size, size)


def prop_button(size=180):
    s = D.SS
    img = D.canvas(size, size)
    c = size * s / 2
    r = (size / 2 - 10) * s
    glossy_disc(img, c, c, r, D.rgba("#FFFFFF"))
    inner = D.circle_mask(img.size, c, c, r - 14 * s)
    D.fill(img, inner, D.radial_gradient(img.size, c, c - r * 0.5, r * 1.4, D.rgba("#8FD3FF"), D.rgba("#3C7EEB")))
    hl = Image.new("L", img.size, 0)
    ImageDraw.Draw(hl).ellipse((c - r * 0.5, c - r * 0.76, c + r * 0.5, c - r * 0.28), fill=255)
    D.fill(img, hl.filter(ImageFilter.GaussianBlur(r * 0.08)).point(lambda v: v * 80 // 255), WHITE)
    return D.finish(img, size, size)


def prop_icon_emoji(char, size=120):
    s = D.SS
    img = D.canvas(size, size)
    pic = D.emoji(char, int(size * 0.86)).resize((int(size * 0.86) * s,) * 2, Image.LANCZOS)
    layer = D.canvas(size, size)
    off = int((size - size * 0.86) * s / 2)
    layer.alpha_composite(pic, (off, off))
    sh = layer.getchannel("A").filter(ImageFilter.GaussianBlur(2 * s))
    D.fill(img, ImageChops.offset(sh, 0, 3 * s).point(lambda v: v * 90 // 255), (0, 0, 0, 255))
    img.alpha_composite(layer)
    return D.finish(img, size, size)


def score_pop(text="+200", w=256, h=112):
    """The score a removed pair earns, floating up from it: gold with a dark rim."""
    s = D.SS
    img = D.canvas(w, h)
    f = D.font(D.LOGO_FONT, 84 * s)
    box = f.getbbox(text)
    glyph = Image.new("L", img.size, 0)
    ImageDraw.Draw(glyph).text(((w * s - (box[2] - box[0])) // 2 - box[0], (h * s - (box[3] - box[1])) // 2 - box[1]),
                               text, font=f, fill=255)
    rim = D.grow_mask(glyph, 9 * s)
    D.shadow(img, rim, offset=(0, 5), blur=4, alpha=110)
    D.fill(img, rim, D.rgba("#7A2E0E"))
    D.fill(img, glyph, D.vgradient(img.size, D.rgba("#FFF27A"), D.rgba("#FFA41B"), 0.25, 0.75))
    return D.finish(img, w, h)


def map_glow(size=256):
    """A soft warm halo that sits behind the player's current level on the map."""
    s = D.SS
    img = D.canvas(size, size)
    m = Image.new("L", img.size, 0)
    c = size * s / 2
    d = ImageDraw.Draw(m)
    d.ellipse((c - size * s * 0.34, c - size * s * 0.34, c + size * s * 0.34, c + size * s * 0.34), fill=255)
    D.fill(img, m.filter(ImageFilter.GaussianBlur(size * s * 0.09)), D.rgba("#FFE45C"))
    return D.finish(img, size, size)


def reshuffle_icon(size=120):
    s = D.SS
    img = D.canvas(size, size)
    c = size * s / 2
    m = Image.new("L", img.size, 0)
    icons.reshuffle(m, c, c, size * s * 0.42)
    D.shadow(img, m, offset=(0, 3), blur=2, alpha=90)
    D.fill(img, D.grow_mask(m, 4 * s), D.rgba("#1F5FC4"))
    D.fill(img, m, D.vgradient(img.size, D.rgba("#FFF7C2"), D.rgba("#FFC21A")))
    return D.finish(img, size, size)


def count_disc(size, colour, edge=None):
    s = D.SS
    img = D.canvas(size, size)
    c = size * s / 2
    m = D.circle_mask(img.size, c, c, (size / 2 - 1) * s)
    if edge:
        D.fill(img, m, D.rgba(edge))
        m = D.circle_mask(img.size, c, c, (size / 2 - 4) * s)
    D.fill(img, m, D.vgradient(img.size, lighter(D.rgba(colour), 0.25), D.rgba(colour)))
    return D.finish(img, size, size)


def video_badge(size=64):
    s = D.SS
    img = D.canvas(size, size)
    c = size * s / 2
    D.fill(img, D.circle_mask(img.size, c, c, (size / 2 - 1) * s), WHITE)
    D.fill(img, D.circle_mask(img.size, c, c, (size / 2 - 5) * s),
           D.vgradient(img.size, D.rgba("#7BE07A"), D.rgba("#2EA043")))
    img.alpha_composite(glyph_layer(img.size, icons.play, c + 2 * s, c, size * s * 0.34, shadow_alpha=50))
    return D.finish(img, size, size)


def slider_part(w, h, kind):
    s = D.SS
    img = D.canvas(w, h)
    box = (4 * s, 12 * s, (w - 4) * s, (h - 12) * s)
    rad = (h - 24) * s / 2
    m = D.rrect_mask(img.size, box, rad)
    if kind == "track":
        D.fill(img, m, D.rgba("#2C3A55", 200))
        inset = D.rrect_mask(img.size, (box[0] + 3 * s, box[1] + 5 * s, box[2] - 3 * s, box[3] - 2 * s), rad)
        D.fill(img, inset, D.rgba("#4A5B7D", 220))
    else:
        D.fill(img, m, D.rgba("#1E8E3E"))
        inset = D.rrect_mask(img.size, (box[0] + 3 * s, box[1] + 3 * s, box[2] - 3 * s, box[3] - 4 * s), rad)
        D.fill(img, inset, D.vgradient(img.size, D.rgba("#A6F08E"), D.rgba("#3CC45A")))
    return D.finish(img, w, h)


def knob(size=72):
    s = D.SS
    img = D.canvas(size, size)
    c = size * s / 2
    glossy_disc(img, c, c - s, (size / 2 - 7) * s, D.rgba("#F4F6FA"))
    return D.finish(img, size, size)


def toggle(on, size=72):
    s = D.SS
    img = D.canvas(size, size)
    c = size * s / 2
    r = (size / 2 - 6) * s
    if on:
        glossy_disc(img, c, c - s, r, D.rgba("#2EB84F"))
        img.alpha_composite(glyph_layer(img.size, icons.check, c, c - s, r * 0.8, shadow_alpha=60))
    else:
        m = D.circle_mask(img.size, c, c - s, r)
        D.shadow(img, m, offset=(0, 2), blur=2, alpha=60)
        D.fill(img, m, D.rgba("#A8B2C4"))
        D.fill(img, D.circle_mask(img.size, c, c - s, r - 6 * s), D.rgba("#F3F5F9"))
    return D.finish(img, size, size)


def panel(w, h, colour, band=150):
    """Cream popup panel with a coloured title band and a soft drop shadow."""
    s = D.SS
    img = D.canvas(w, h)
    pad = 18
    box = (pad * s, pad * s, (w - pad) * s, (h - pad - 8) * s)
    rad = 56 * s
    m = D.rrect_mask(img.size, box, rad)
    D.shadow(img, m, offset=(0, 8), blur=10, alpha=110)
    base = D.rgba(colour)
    D.fill(img, m, darker(base, 0.2))
    body = D.rrect_mask(img.size, (box[0] + 10 * s, box[1] + 10 * s, box[2] - 10 * s, box[3] - 14 * s), rad - 10 * s)
    D.fill(img, body, D.vgradient(img.size, D.rgba("#FFFDF7"), D.rgba("#FFF1DA")))
    top = D.rrect_mask(img.size, (0, 0, img.size[0], (pad + band) * s), 0)
    band_m = ImageChops.multiply(body, top)
    D.fill(img, band_m, D.vgradient(img.size, lighter(base, 0.35), base, 0.0, (pad + band) / h))
    hl = D.rrect_mask(img.size, (box[0] + 40 * s, box[1] + 18 * s, box[2] - 40 * s, box[1] + 60 * s), 20 * s)
    D.fill(img, hl.filter(ImageFilter.GaussianBlur(5 * s)).point(lambda v: v * 80 // 255), WHITE)
    edge = ImageChops.subtract(D.shrink_mask(body, 0), D.shrink_mask(body, 3 * s))
    D.fill(img, ImageChops.multiply(edge, ImageChops.invert(top)), lighter(base, 0.6))
    return D.finish(img, w, h)


def ribbon(w=600, h=140):
    s = D.SS
    img = D.canvas(w, h)
    sw, sh = w * s, h * s
    tail = [(0, sh * 0.3), (sw * 0.18, sh * 0.3), (sw * 0.18, sh * 0.92), (0, sh * 0.92), (sw * 0.07, sh * 0.61)]
    for pts in (tail, [(sw - x, y) for x, y in tail]):
        m = D.polygon_mask(img.size, pts)
        D.fill(img, m, D.rgba("#B9274F"))
    main = D.rrect_mask(img.size, (sw * 0.1, sh * 0.08, sw * 0.9, sh * 0.74), 14 * s)
    D.shadow(img, main, offset=(0, 4), blur=4, alpha=80)
    D.fill(img, main, D.vgradient(img.size, D.rgba("#FF7A9C"), D.rgba("#E83B66")))
    hl = D.rrect_mask(img.size, (sw * 0.14, sh * 0.13, sw * 0.86, sh * 0.3), 10 * s)
    D.fill(img, hl.filter(ImageFilter.GaussianBlur(3 * s)).point(lambda v: v * 90 // 255), WHITE)
    return D.finish(img, w, h)


def rays(size=600, count=16):
    s = D.SS
    img = D.canvas(size, size)
    c = size * s / 2
    m = Image.new("L", img.size, 0)
    d = ImageDraw.Draw(m)
    for i in range(count):
        a0 = i * 360 / count
        pts = [(c, c)] + D.arc_points(c, c, c * 1.0, a0 - 360 / count / 4, a0 + 360 / count / 4, 6)
        d.polygon(pts, fill=255)
    fade = D.radial_gradient(img.size, c, c, c, (255, 255, 255, 255), (0, 0, 0, 255)).convert("L")
    m = ImageChops.multiply(m, fade).filter(ImageFilter.GaussianBlur(4 * s))
    D.fill(img, m.point(lambda v: v * 170 // 255), D.rgba("#FFF2A8"))
    centre = D.circle_mask(img.size, c, c, c * 0.45).filter(ImageFilter.GaussianBlur(c * 0.25))
    D.fill(img, centre.point(lambda v: v * 150 // 255), D.rgba("#FFFBE0"))
    return D.finish(img, size, size)


def toast_panel(w=920, h=120):
    s = D.SS
    img = D.canvas(w, h)
    box = (6 * s, 6 * s, (w - 6) * s, (h - 10) * s)
    m = D.rrect_mask(img.size, box, (h - 16) * s / 2)
    D.shadow(img, m, offset=(0, 4), blur=4, alpha=80)
    D.fill(img, m, D.rgba("#F2F6FF", 150))
    D.fill(img, D.shrink_mask(m, 3 * s), D.vgradient(img.size, D.rgba("#2D3650", 225), D.rgba("#1B2133", 225)))
    return D.finish(img, w, h)


def bar(w, h, top_colour, bottom_colour, round_top, round_bottom):
    s = D.SS
    img = D.canvas(w, h)
    rad = 48 * s
    box = (0, -rad if not round_top else 0, w * s, h * s + (rad if not round_bottom else 0))
    box = (box[0], box[1] + (0 if not round_top else 10 * s), box[2], box[3] - (0 if not round_bottom else 14 * s))
    m = D.rrect_mask(img.size, box, rad)
    D.shadow(img, m, offset=(0, 5 if round_bottom else -5), blur=6, alpha=90)
    D.fill(img, m, D.vgradient(img.size, D.rgba(top_colour), D.rgba(bottom_colour)))
    edge_y = box[3] - 8 * s if round_bottom else box[1]
    edge = D.rrect_mask(img.size, (0, edge_y, w * s, edge_y + 8 * s), 0)
    D.fill(img, ImageChops.multiply(edge, m), (255, 255, 255, 70))
    return D.finish(img, w, h)


def goal_slot(size=140):
    s = D.SS
    img = D.canvas(size, size)
    m = D.rrect_mask(img.size, (6 * s, 6 * s, (size - 6) * s, (size - 6) * s), 30 * s)
    D.fill(img, m, (255, 255, 255, 70))
    D.fill(img, D.shrink_mask(m, 4 * s), (10, 40, 70, 90))
    return D.finish(img, size, size)


def info_pill(w=360, h=90):
    s = D.SS
    img = D.canvas(w, h)
    m = D.rrect_mask(img.size, (4 * s, 4 * s, (w - 4) * s, (h - 4) * s), (h - 8) * s / 2)
    D.fill(img, m, (255, 255, 255, 80))
    D.fill(img, D.shrink_mask(m, 3 * s), (8, 30, 60, 120))
    return D.finish(img, w, h)


def time_ring(fill_ring, size=200):
    s = D.SS
    img = D.canvas(size, size)
    c = size * s / 2
    ring = D.ring_mask(img.size, c, c, (size / 2 - 8) * s, (size / 2 - 34) * s)
    if fill_ring:
        D.glow(img, ring, 5 * s, D.rgba("#FFE55C", 200))
        D.fill(img, ring, D.radial_gradient(img.size, c, c, c, D.rgba("#FFD23F"), D.rgba("#7CF08A")))
        hl = D.ring_mask(img.size, c, c, (size / 2 - 14) * s, (size / 2 - 20) * s)
        D.fill(img, hl, (255, 255, 255, 110))
    else:
        track = D.ring_mask(img.size, c, c, (size / 2 - 4) * s, (size / 2 - 38) * s)
        D.fill(img, track, (255, 255, 255, 160))
        D.fill(img, ring, (14, 42, 70, 210))
        D.fill(img, D.circle_mask(img.size, c, c, (size / 2 - 38) * s), (255, 255, 255, 90))
    return D.finish(img, size, size)


def clock_face(size=96):
    s = D.SS
    img = D.canvas(size, size)
    c = size * s / 2
    img.alpha_composite(glyph_layer(img.size, icons.clock, c, c, (size / 2 - 6) * s, D.rgba("#1D5F91"), 40))
    return D.finish(img, size, size)


def logo(w=800, h=360):
    s = D.SS
    img = D.canvas(w, h)
    f = D.font(D.LOGO_FONT, 250 * s)
    letters = [("P", "#FF8A1F", -8), ("Z", "#19B6D2", 4), ("M", "#F0519A", -4)]
    x = 70 * s
    layers = []
    for ch, col, rot in letters:
        box = f.getbbox(ch)
        lw, lh = box[2] - box[0], box[3] - box[1]
        pad = 40 * s
        glyph = Image.new("L", (lw + 2 * pad, lh + 2 * pad), 0)
        ImageDraw.Draw(glyph).text((pad - box[0], pad - box[1]), ch, font=f, fill=255)
        glyph = glyph.rotate(rot, resample=Image.BICUBIC)
        layers.append((glyph, col, x - pad, (h * s - lh) // 2 - pad - 10 * s))
        x += lw + 16 * s
    outer = Image.new("L", img.size, 0)
    for glyph, _, gx, gy in layers:
        outer.paste(255, (int(gx), int(gy)), D.grow_mask(glyph, 22 * s))
    D.shadow(img, outer, offset=(0, 10), blur=6, alpha=120)
    D.fill(img, outer, D.rgba("#2B2F66"))
    white = Image.new("L", img.size, 0)
    for glyph, _, gx, gy in layers:
        white.paste(255, (int(gx), int(gy)), D.grow_mask(glyph, 12 * s))
    D.fill(img, white, WHITE)
    for glyph, col, gx, gy in layers:
        m = Image.new("L", img.size, 0)
        m.paste(glyph, (int(gx), int(gy)))
        base = D.rgba(col)
        D.fill(img, m, D.vgradient(img.size, lighter(base, 0.45), darker(base, 0.1), 0.2, 0.8))
        hl = ImageChops.multiply(D.shrink_mask(m, 10 * s), D.rrect_mask(img.size, (0, 0, img.size[0], int(h * s * 0.42)), 0))
        D.fill(img, hl.filter(ImageFilter.GaussianBlur(3 * s)).point(lambda v: v * 90 // 255), WHITE)
    for ch, fx, fy, sz, rot in (("🐱", 0.90, 0.22, 96, -12), ("🐰", 0.08, 0.80, 84, 10), ("✨", 0.50, 0.10, 60, 0)):
        pic = D.emoji(ch, sz).resize((sz * s,) * 2, Image.LANCZOS).rotate(rot, resample=Image.BICUBIC, expand=True)
        img.alpha_composite(pic, (int(w * s * fx - pic.size[0] / 2), int(h * s * fy - pic.size[1] / 2)))
    return D.finish(img, w, h)


PANELS = {
    "PanelPlay": (900, 1000, "#1FA2C8"), "PanelLocked": (840, 600, "#6C7BA3"),
    "PanelWin": (900, 1000, "#F5A623"), "PanelLose": (900, 900, "#6A6FD8"),
    "PanelPause": (840, 800, "#2BB673"), "PanelExchange": (840, 800, "#A04BD8"),
    "PanelShop": (900, 1200, "#FF7043"), "PanelSettings": (900, 1000, "#3B82F6"),
}

BUTTONS = {
    "Pause": (140, "#FFB020", icons.pause), "Close": (110, "#F0444C", icons.close),
    "Play": (160, "#35C24F", icons.play), "Next": (160, "#FF8A1F", icons.next_level),
    "Restart": (160, "#22A6E0", icons.restart), "Menu": (160, "#8A5CF0", icons.menu),
    "Settings": (140, "#4C7CF0", icons.settings), "Shop": (140, "#FF6F61", icons.shop),
    "About": (140, "#19B6A8", icons.about), "Home": (140, "#FFB020", icons.home),
}


def generate(root):
    circle = "Images/Buttons/Circle/"
    for name, colour in LEVEL_COLOURS.items():
        D.save(level_disc(colour), root, circle + "VRBCircleButton-" + name)
    D.save(transparent_disc(), root, circle + "VRBCircleButton-Transparent")
    D.save(level_ring(WHITE, 255), root, circle + "VRBCircle")
    D.save(level_ring(D.rgba("#8E9BB5"), 200), root, circle + "VRBBorder")
    D.save(lock_badge(), root, "Images/Icons/Icons/Lock/VRBLock")
    stars = "Images/Icons/Icons/Stars/"
    D.save(star(56, "#FFC61A", "#D9820B", False), root, stars + "Level/VRBStar-Yellow")
    D.save(star(56, "#C3C9D4", "#7C8596", False), root, stars + "Level/VRBStar-Gray")
    D.save(star(160, "#FFD23F", "#F08C00", True), root, stars + "Basic/VRBStar-(Soft)Yellow")
    D.save(star(160, "#D5DAE3", "#9BA4B5", True), root, stars + "Basic/VRBStar-(Soft)Gray")
    for name, (size, colour, glyph) in BUTTONS.items():
        D.save(round_button(size, colour, glyph), root, "Images/UI/Buttons/" + name)
    for name, colour in (("WideGreen", "#35C24F"), ("WideOrange", "#FF8A1F"), ("WideGray", "#7D8DB0")):
        D.save(wide_button(colour), root, "Images/UI/Buttons/" + name)
    for on in (True, False):
        state = "On" if on else "Off"
        D.save(switch_button(120, on, icons.music), root, "Images/UI/Switches/Music" + state)
        D.save(switch_button(120, on, icons.sound), root, "Images/UI/Switches/Sound" + state)
        D.save(toggle(on), root, "Images/UI/Controls/Toggle" + state)
    D.save(slider_part(240, 60, "track"), root, "Images/UI/Controls/SliderTrack")
    D.save(slider_part(240, 60, "fill"), root, "Images/UI/Controls/SliderFill")
    D.save(knob(), root, "Images/UI/Controls/SliderKnob")
    props = "Images/UI/Props/"
    D.save(prop_button(), root, props + "PropButton")
    D.save(reshuffle_icon(), root, props + "IconReshuffle")
    D.save(prop_icon_emoji("🪄"), root, props + "IconAutoMatch")
    D.save(prop_icon_emoji("💣"), root, props + "IconBomb")
    D.save(count_disc(64, "#FFFFFF", "#D8DEE8"), root, props + "CountBadgeOuter")
    D.save(count_disc(52, "#F0444C"), root, props + "CountBadgeInner")
    D.save(video_badge(), root, props + "VideoBadge")
    D.save(prop_icon_emoji("👇", 128), root, "Images/UI/Map/CurrentMarker")
    D.save(map_glow(), root, "Images/UI/Map/CurrentGlow")
    D.save(score_pop(), root, "Images/UI/Effects/Plus200")
    for name, (w, h, colour) in PANELS.items():
        D.save(panel(w, h, colour), root, "Images/UI/Popups/" + name)
    D.save(ribbon(), root, "Images/UI/Popups/TitleRibbon")
    D.save(rays(), root, "Images/UI/Popups/Ray")
    D.save(toast_panel(), root, "Images/UI/Toast/ToastPanel")
    D.save(bar(1080, 260, "#2C9FD6", "#1B6FB3", False, True), root, "Images/UI/Bars/TopBar")
    D.save(bar(1080, 240, "#1B6FB3", "#164F8C", True, False), root, "Images/UI/Bars/BottomBar")
    D.save(bar(1080, 180, "#3BB4E6", "#2483C6", False, True), root, "Images/UI/Bars/LevelTopBar")
    D.save(goal_slot(), root, "Images/UI/Game/GoalSlot")
    D.save(info_pill(), root, "Images/UI/Game/InfoPill")
    D.save(time_ring(False), root, "Images/UI/TimeBar/TimeRingBack")
    D.save(time_ring(True), root, "Images/UI/TimeBar/TimeRingFill")
    D.save(clock_face(), root, "Images/UI/TimeBar/TimeClock")
    D.save(logo(), root, "Images/UI/Home/Logo")
