"""Packs pictures into one sheet picture and writes the sheet's property list.

Shelf packing, tallest first, names breaking ties, so the layout depends only
on the pictures. Each picture gets a one-pixel copy of its own edge around it
(so that stretched or filtered edges do not pick up transparent neighbours),
then one more pixel of space.
"""

import os
from xml.sax.saxutils import escape

from PIL import Image

PAD = 2  # pixels between pictures: one of extruded edge, one empty


def _pack(items, width):
    """items: [(name, w, h)] → ({name: (x, y)}, used height) or None when one does not fit."""
    order = sorted(items, key=lambda it: (-it[2], -it[1], it[0]))
    x = y = shelf = 0
    places = {}
    for name, w, h in order:
        fw, fh = w + 2 * PAD, h + 2 * PAD
        if fw > width:
            return None
        if x + fw > width:
            x, y = 0, y + shelf
            shelf = 0
        places[name] = (x + PAD, y + PAD)
        x += fw
        shelf = max(shelf, fh)
    return places, y + shelf


def _power_of_two(n):
    p = 1
    while p < n:
        p *= 2
    return p


def _extrude(sheet, img, x, y):
    w, h = img.size
    sheet.paste(img.crop((0, 0, w, 1)), (x, y - 1))
    sheet.paste(img.crop((0, h - 1, w, h)), (x, y + h))
    sheet.paste(img.crop((0, 0, 1, h)), (x - 1, y))
    sheet.paste(img.crop((w - 1, 0, w, h)), (x + w, y))
    for cx, cy, px, py in ((0, 0, x - 1, y - 1), (w - 1, 0, x + w, y - 1), (0, h - 1, x - 1, y + h),
                           (w - 1, h - 1, x + w, y + h)):
        sheet.putpixel((px, py), img.getpixel((cx, cy)))


def build_sheet(pictures, max_side=2048):
    """pictures: {name: RGBA image} → (sheet image, {name: (x, y, w, h)})."""
    items = [(name, img.size[0], img.size[1]) for name, img in pictures.items()]
    for width in (512, 1024, 2048):
        if width > max_side:
            break
        packed = _pack(items, width)
        if packed is None:
            continue
        places, used = packed
        if _power_of_two(used) <= width:
            break
    else:
        raise RuntimeError("the pictures do not fit a %d-pixel sheet" % max_side)
    # Only as tall as the shelves reach (rows kept a multiple of 4): GL ES 2.0 samples a clamped,
    # unmipmapped picture of any size, and the empty rows of a power-of-two height would only
    # cost memory in every copy of the picture (decoded, and in the GL driver).
    height = (used + 3) // 4 * 4
    sheet = Image.new("RGBA", (width, height), (0, 0, 0, 0))
    rects = {}
    for name in sorted(pictures):
        img = pictures[name]
        x, y = places[name]
        sheet.paste(img, (x, y))
        _extrude(sheet, img, x, y)
        rects[name] = (x, y, img.size[0], img.size[1])
    return sheet, rects


def plist_text(rects, picture_name, size):
    lines = [
        '<?xml version="1.0" encoding="UTF-8"?>',
        '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">',
        '<plist version="1.0">',
        "<dict>",
        "    <key>frames</key>",
        "    <dict>",
    ]
    for name in sorted(rects):
        x, y, w, h = rects[name]
        lines += [
            "        <key>%s</key>" % escape(name),
            "        <dict>",
            "            <key>frame</key>",
            "            <string>{{%d,%d},{%d,%d}}</string>" % (x, y, w, h),
            "            <key>offset</key>",
            "            <string>{0,0}</string>",
            "            <key>rotated</key>",
            "            <false/>",
            "            <key>sourceColorRect</key>",
            "            <string>{{0,0},{%d,%d}}</string>" % (w, h),
            "            <key>sourceSize</key>",
            "            <string>{%d,%d}</string>" % (w, h),
            "        </dict>",
        ]
    lines += [
        "    </dict>",
        "    <key>metadata</key>",
        "    <dict>",
        "        <key>format</key>",
        "        <integer>2</integer>",
        "        <key>size</key>",
        "        <string>{%d,%d}</string>" % size,
        "        <key>textureFileName</key>",
        "        <string>%s</string>" % escape(picture_name),
        "    </dict>",
        "</dict>",
        "</plist>",
        "",
    ]
    return "\n".join(lines)


def save_png(img, path):
    # No text chunks, no time stamp: the same pixels give the same bytes.
    img.save(path, format="PNG", optimize=False, compress_level=9)


def write(pictures, out_dir, plist_rel, picture_name):
    sheet, rects = build_sheet(pictures)
    plist_path = os.path.join(out_dir, plist_rel)
    os.makedirs(os.path.dirname(plist_path), exist_ok=True)
    save_png(sheet, os.path.join(os.path.dirname(plist_path), picture_name))
    with open(plist_path, "w", encoding="utf-8", newline="\n") as f:
        f.write(plist_text(rects, picture_name, sheet.size))
    return sheet, rects
