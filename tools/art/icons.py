"""White glyphs drawn by code for the round buttons.

Every glyph function draws into mask m (of a canvas at D.SS scale) around the
centre (cx, cy) with the unit u = half the glyph box.
"""
import math

from PIL import ImageDraw

import draw as D


def _line(m, pts, w):
    d = ImageDraw.Draw(m)
    d.line(pts, fill=255, width=int(w), joint="curve")
    r = w / 2
    for x, y in pts:
        d.ellipse((x - r, y - r, x + r, y + r), fill=255)


def pause(m, cx, cy, u):
    d = ImageDraw.Draw(m)
    w, h = u * 0.30, u * 0.95
    for dx in (-0.32, 0.32):
        x = cx + dx * u
        d.rounded_rectangle((x - w / 2, cy - h / 2 * 2 / 1.9, x + w / 2, cy + h / 2 * 2 / 1.9), radius=w / 2.5, fill=255)


def close(m, cx, cy, u):
    k = u * 0.45
    _line(m, [(cx - k, cy - k), (cx + k, cy + k)], u * 0.26)
    _line(m, [(cx - k, cy + k), (cx + k, cy - k)], u * 0.26)


def play(m, cx, cy, u):
    pts = [(cx - u * 0.38, cy - u * 0.55), (cx + u * 0.58, cy), (cx - u * 0.38, cy + u * 0.55)]
    D_mask = D.rounded_polygon_mask(m.size, pts, u * 0.06)
    m.paste(255, mask=D_mask)


def next_level(m, cx, cy, u):
    pts = [(cx - u * 0.55, cy - u * 0.5), (cx + u * 0.25, cy), (cx - u * 0.55, cy + u * 0.5)]
    m.paste(255, mask=D.rounded_polygon_mask(m.size, pts, u * 0.05))
    ImageDraw.Draw(m).rounded_rectangle((cx + u * 0.30, cy - u * 0.5, cx + u * 0.52, cy + u * 0.5),
                                        radius=u * 0.08, fill=255)


def arrow_arc(m, cx, cy, r, a0, a1, width, head):
    """An arc from angle a0 to a1 (degrees, clockwise on screen) ending in an
    arrowhead that points along the direction of travel."""
    pts = D.arc_points(cx, cy, r, a0, a1)
    _line(m, pts[:-3], width)
    ex, ey = pts[-1]
    a = math.radians(a1)
    tx, ty = -math.sin(a), math.cos(a)
    nx, ny = math.cos(a), math.sin(a)
    tri = [(ex + tx * head, ey + ty * head), (ex + nx * head, ey + ny * head), (ex - nx * head, ey - ny * head)]
    m.paste(255, mask=D.rounded_polygon_mask(m.size, tri, head * 0.08))


def restart(m, cx, cy, u):
    arrow_arc(m, cx, cy, u * 0.46, -70, 215, u * 0.22, u * 0.34)


def menu(m, cx, cy, u):
    d = ImageDraw.Draw(m)
    for dy in (-0.36, 0.0, 0.36):
        d.rounded_rectangle((cx - u * 0.5, cy + dy * u - u * 0.1, cx + u * 0.5, cy + dy * u + u * 0.1),
                            radius=u * 0.1, fill=255)


def settings(m, cx, cy, u):
    pts = []
    teeth = 8
    for i in range(teeth * 4):
        a = math.radians(i * 360 / (teeth * 4))
        r = u * (0.62 if (i % 4) in (0, 1) else 0.45)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    m.paste(255, mask=D.rounded_polygon_mask(m.size, pts, u * 0.03))
    hole = D.circle_mask(m.size, cx, cy, u * 0.2)
    m.paste(0, mask=hole)


def shop(m, cx, cy, u):
    d = ImageDraw.Draw(m)
    d.rounded_rectangle((cx - u * 0.52, cy - u * 0.25, cx + u * 0.52, cy + u * 0.6), radius=u * 0.14, fill=255)
    _line(m, D.arc_points(cx, cy - u * 0.22, u * 0.28, 180, 360), u * 0.14)
    m.paste(0, mask=D.circle_mask(m.size, cx - u * 0.26, cy + u * 0.02, u * 0.07))
    m.paste(0, mask=D.circle_mask(m.size, cx + u * 0.26, cy + u * 0.02, u * 0.07))


def about(m, cx, cy, u):
    d = ImageDraw.Draw(m)
    d.ellipse((cx - u * 0.14, cy - u * 0.64, cx + u * 0.14, cy - u * 0.36), fill=255)
    d.rounded_rectangle((cx - u * 0.13, cy - u * 0.2, cx + u * 0.13, cy + u * 0.62), radius=u * 0.1, fill=255)


def home(m, cx, cy, u):
    roof = [(cx - u * 0.66, cy - u * 0.02), (cx, cy - u * 0.62), (cx + u * 0.66, cy - u * 0.02)]
    _line(m, roof, u * 0.18)
    d = ImageDraw.Draw(m)
    d.rounded_rectangle((cx - u * 0.42, cy - u * 0.12, cx + u * 0.42, cy + u * 0.56), radius=u * 0.08, fill=255)
    d.rounded_rectangle((cx - u * 0.12, cy + u * 0.18, cx + u * 0.12, cy + u * 0.56), radius=u * 0.05, fill=0)


def music(m, cx, cy, u):
    d = ImageDraw.Draw(m)
    for hx in (-0.36, 0.36):
        x, y = cx + hx * u, cy + u * 0.42
        d.ellipse((x - u * 0.24, y - u * 0.18, x + u * 0.24, y + u * 0.18), fill=255)
        d.rectangle((x + u * 0.12, cy - u * 0.52 - (0.0 if hx < 0 else 0.1) * u, x + u * 0.24, y), fill=255)
    beam = [(cx - u * 0.24, cy - u * 0.52), (cx + u * 0.60, cy - u * 0.62),
            (cx + u * 0.60, cy - u * 0.36), (cx - u * 0.24, cy - u * 0.26)]
    d.polygon(beam, fill=255)


def sound(m, cx, cy, u):
    body = [(cx - u * 0.62, cy - u * 0.2), (cx - u * 0.32, cy - u * 0.2), (cx + u * 0.05, cy - u * 0.55),
            (cx + u * 0.05, cy + u * 0.55), (cx - u * 0.32, cy + u * 0.2), (cx - u * 0.62, cy + u * 0.2)]
    m.paste(255, mask=D.rounded_polygon_mask(m.size, body, u * 0.04))
    _line(m, D.arc_points(cx + u * 0.05, cy, u * 0.32, -45, 45, 24), u * 0.12)
    _line(m, D.arc_points(cx + u * 0.05, cy, u * 0.58, -48, 48, 32), u * 0.12)


def slash(m, cx, cy, u):
    _line(m, [(cx - u * 0.62, cy - u * 0.62), (cx + u * 0.62, cy + u * 0.62)], u * 0.18)


def check(m, cx, cy, u):
    _line(m, [(cx - u * 0.45, cy + u * 0.02), (cx - u * 0.12, cy + u * 0.36), (cx + u * 0.5, cy - u * 0.36)], u * 0.22)


def reshuffle(m, cx, cy, u):
    for a0, a1 in ((195, 335), (15, 155)):
        arrow_arc(m, cx, cy, u * 0.52, a0, a1, u * 0.2, u * 0.3)


def clock(m, cx, cy, u):
    m.paste(255, mask=D.circle_mask(m.size, cx, cy, u * 0.9))
    m.paste(0, mask=D.circle_mask(m.size, cx, cy, u * 0.72))
    _line(m, [(cx, cy - u * 0.5), (cx, cy), (cx + u * 0.36, cy + u * 0.2)], u * 0.14)
