"""docs/contact-sheet.png: a phone-sized game screen with every animal at real
tile size, beside every picture of the game on the scenes' background colours."""
import glob
import os
import random

from PIL import Image, ImageChops, ImageDraw

import animals
import draw as D

PHONE_W, PHONE_H = 1080, 2340
CELL = 117  # largest level on a 1080 x 2340 phone: about 0.5 world units at 234 px per unit
TILE_TINT = (0, 80, 114, 191)
PANEL_W = 1080
THUMB = 108
LABEL_H = 30


def tinted_tile(tile, size):
    t = tile.resize((size, size), Image.LANCZOS)
    tint = Image.new("RGBA", t.size, TILE_TINT[:3] + (255,))
    out = ImageChops.multiply(t, tint)
    out.putalpha(t.getchannel("A").point(lambda v: v * TILE_TINT[3] // 255))
    return out


def phone_screen(root):
    img = Image.open(os.path.join(root, "Images/UI/Backgrounds/GameBg.png")).convert("RGBA").resize((PHONE_W, PHONE_H))
    top = Image.open(os.path.join(root, "Images/UI/Bars/TopBar.png"))
    img.alpha_composite(top, (0, 0))
    bottom = Image.open(os.path.join(root, "Images/UI/Bars/BottomBar.png"))
    img.alpha_composite(bottom, (0, PHONE_H - bottom.size[1]))
    ring = Image.open(os.path.join(root, "Images/UI/TimeBar/TimeRingBack.png"))
    img.alpha_composite(ring, (PHONE_W - 230, 30))
    img.alpha_composite(Image.open(os.path.join(root, "Images/UI/TimeBar/TimeRingFill.png")), (PHONE_W - 230, 30))
    img.alpha_composite(Image.open(os.path.join(root, "Images/UI/TimeBar/TimeClock.png")), (PHONE_W - 178, 82))
    names = list(animals.ANIMALS) * 2
    random.Random(5).shuffle(names)
    tile = Image.open(os.path.join(root, "Images/Icons/Game/Tile/VRBTile.png"))
    bubble = Image.open(os.path.join(root, "Images/Icons/Game/Blocks/VRBBubble.png"))
    pad = 2
    size = CELL - 2 * pad
    inner = int(size * 0.98)
    t = tinted_tile(tile, size)
    cols = 8
    x0 = (PHONE_W - cols * CELL) // 2
    y0 = 560
    for i, name in enumerate(names):
        x, y = x0 + (i % cols) * CELL + pad, y0 + (i // cols) * CELL + pad
        img.alpha_composite(t, (x, y))
        pic = Image.open(os.path.join(root, f"Images/Icons/Game/Animals/{name}/VRBEyesOpen.png")).resize((inner, inner), Image.LANCZOS)
        off = (size - inner) // 2
        img.alpha_composite(pic, (x + off, y + off))
        if i == 9:
            img.alpha_composite(bubble.resize((inner, inner), Image.LANCZOS), (x + off, y + off))
    props = ["IconReshuffle", "IconAutoMatch", "IconBomb"]
    for k, icon in enumerate(props):
        cx = 270 + k * 270
        cy = PHONE_H - 120
        btn = Image.open(os.path.join(root, "Images/UI/Props/PropButton.png"))
        img.alpha_composite(btn, (cx - 90, cy - 90))
        img.alpha_composite(Image.open(os.path.join(root, f"Images/UI/Props/{icon}.png")), (cx - 60, cy - 60))
        img.alpha_composite(Image.open(os.path.join(root, "Images/UI/Props/CountBadgeOuter.png")), (cx + 40, cy - 90))
        img.alpha_composite(Image.open(os.path.join(root, "Images/UI/Props/CountBadgeInner.png")), (cx + 46, cy - 84))
    d = ImageDraw.Draw(img)
    f = D.font(D.TEXT_FONT, 44)
    d.text((60, 60), "关卡:12   Level 12", font=f, fill=(255, 255, 255, 255))
    d.text((60, 130), "当前分数:1200", font=f, fill=(246, 255, 156, 255))
    for k, name in enumerate(names[:4]):
        pic = Image.open(os.path.join(root, f"Images/Icons/Game/Animals/{name}/VRBEyesOpen.png")).resize((110, 110))
        img.alpha_composite(pic, (420 + k * 120, 110))
    return img


def all_pictures(root):
    files = sorted(glob.glob(os.path.join(root, "Images", "**", "*.png"), recursive=True))
    return [os.path.relpath(f, root)[:-4] for f in files]


def picture_panel(root, height):
    backgrounds = [D.rgba("#C4ECFF"), D.rgba("#8FD66B"), D.rgba("#1B6FB3"), D.rgba("#2B2F6E")]
    img = Image.new("RGBA", (PANEL_W, height), (245, 245, 245, 255))
    d = ImageDraw.Draw(img)
    f = D.font(D.TEXT_FONT, 13)
    cols = PANEL_W // (THUMB + 12)
    cell_w = PANEL_W // cols
    for i, rel in enumerate(all_pictures(root)):
        x = (i % cols) * cell_w
        y = (i // cols) * (THUMB + LABEL_H)
        if y + THUMB + LABEL_H > height:
            raise ValueError("contact sheet too short for every picture")
        bg = backgrounds[(i // cols + i) % len(backgrounds)]
        d.rectangle((x + 2, y + 2, x + cell_w - 2, y + THUMB), fill=bg)
        pic = Image.open(os.path.join(root, rel + ".png")).convert("RGBA")
        pic.thumbnail((THUMB - 8, THUMB - 8), Image.LANCZOS)
        img.alpha_composite(pic, (x + (cell_w - pic.size[0]) // 2, y + 2 + (THUMB - 2 - pic.size[1]) // 2))
        label = rel.split("/")[-1]
        if label == "VRBEyesOpen":
            label = rel.split("/")[-2]
        d.text((x + 4, y + THUMB + 4), label[:16], font=f, fill=(30, 30, 40, 255))
    return img


def generate(root, out_path):
    phone = phone_screen(root)
    panel = picture_panel(root, PHONE_H)
    sheet = Image.new("RGBA", (PHONE_W + PANEL_W, PHONE_H), (255, 255, 255, 255))
    sheet.alpha_composite(phone, (0, 0))
    sheet.alpha_composite(panel, (PHONE_W, 0))
    os.makedirs(os.path.dirname(os.path.abspath(out_path)), exist_ok=True)
    sheet.convert("RGB").quantize(256, method=Image.MEDIANCUT, dither=Image.FLOYDSTEINBERG).save(out_path, optimize=True)
