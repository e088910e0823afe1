"""Bitmap fonts in the BMFont text format, rendered from the app's TrueType font.

Glyphs are white on transparent, so a label's colour tints them. One page
picture per font; the descriptor lists lineHeight, base and one `char` line per
character (sorted by code point).
"""

import os

from fontTools.ttLib import TTFont
from PIL import Image, ImageDraw, ImageFont

import sheet as sheetlib

SPACING = 2


def covered(font_path):
    font = TTFont(font_path, fontNumber=0, lazy=True)
    try:
        return set(font.getBestCmap().keys())
    finally:
        font.close()


def _glyph(font, ch):
    x0, y0, x1, y1 = font.getbbox(ch, anchor="ls")
    w, h = max(0, x1 - x0), max(0, y1 - y0)
    if w == 0 or h == 0:
        return None, (x0, y0)
    mask = Image.new("L", (w, h), 0)
    ImageDraw.Draw(mask).text((-x0, -y0), ch, font=font, fill=255, anchor="ls")
    img = Image.new("RGBA", (w, h), (255, 255, 255, 0))
    img.putalpha(mask)
    return img, (x0, y0)


def build(font_path, size, characters, out_dir, fnt_rel, page_name):
    """Writes out_dir/fnt_rel and its page beside it; returns the sorted code points it holds."""
    cmap = covered(font_path)
    missing = sorted(c for c in characters if ord(c) not in cmap)
    if missing:
        raise RuntimeError("%s has no glyph for %s" % (font_path, " ".join("U+%04X" % ord(c) for c in missing)))
    font = ImageFont.truetype(font_path, size)
    ascent, descent = font.getmetrics()
    chars = sorted(characters, key=ord)

    glyphs = {}
    metrics = {}
    for ch in chars:
        img, (x0, y0) = _glyph(font, ch)
        advance = int(round(font.getlength(ch)))
        metrics[ch] = (x0, ascent + y0, advance, img.size if img else (0, 0))
        if img is not None:
            glyphs["%06x" % ord(ch)] = img

    page, rects = sheetlib.build_sheet(glyphs)
    lines = [
        'info face="GodoM" size=%d bold=0 italic=0 charset="" unicode=1 stretchH=100 smooth=1 aa=1 '
        'padding=0,0,0,0 spacing=%d,%d' % (size, SPACING, SPACING),
        "common lineHeight=%d base=%d scaleW=%d scaleH=%d pages=1 packed=0"
        % (ascent + descent, ascent, page.size[0], page.size[1]),
        'page id=0 file="%s"' % page_name,
        "chars count=%d" % len(chars),
    ]
    for ch in chars:
        xoff, yoff, adv, (w, h) = metrics[ch]
        x, y = rects.get("%06x" % ord(ch), (0, 0, 0, 0))[:2]
        lines.append("char id=%d x=%d y=%d width=%d height=%d xoffset=%d yoffset=%d xadvance=%d page=0 chnl=15"
                     % (ord(ch), x, y, w, h, xoff, yoff, adv))
    lines.append("")
    fnt_path = os.path.join(out_dir, fnt_rel)
    os.makedirs(os.path.dirname(fnt_path), exist_ok=True)
    sheetlib.save_png(page, os.path.join(os.path.dirname(fnt_path), page_name))
    with open(fnt_path, "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(lines))
    return [ord(c) for c in chars]
