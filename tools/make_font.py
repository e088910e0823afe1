#!/usr/bin/python3
"""Makes the app's TrueType label font, resources/ccb/fonts/GodoM.ttf, from Debian's Noto Sans CJK.

The app names its label font "ccb/fonts/GodoM.ttf". This cuts the Korean face
of fonts-noto-cjk down to what the screens can show: ASCII, Latin-1, general
punctuation, all Hangul syllables and jamo, kana, CJK punctuation, full-width
forms, the JIS level-1 kanji (a common set) and every other ideograph found in
the text files given with --texts (the app's own texts). The result keeps the
CFF outlines in an OpenType file, which FreeType reads whatever its extension.
The font's licence (SIL OFL 1.1) is copied beside it.

Usage: /usr/bin/python3 tools/make_font.py [--out resources/ccb/fonts/GodoM.ttf] [--texts FILE ...]
Needs the Debian packages fonts-noto-cjk and python3-fonttools. The output is
the same for the same inputs (fixed timestamps, no random ids).
"""

import argparse
import os
import re
import shutil
import sys

from fontTools import subset
from fontTools.ttLib import TTCollection

SOURCE = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"
LICENCE = "/usr/share/doc/fonts-noto-cjk/copyright"
FACE = "Noto Sans CJK KR"

RANGES = [
    (0x0020, 0x007E),  # ASCII
    (0x00A0, 0x00FF),  # Latin-1
    (0x2000, 0x206F),  # general punctuation
    (0x2190, 0x2193),  # arrows
    (0x25A0, 0x25CF),  # a few shapes (squares, circles)
    (0x1100, 0x11FF),  # Hangul jamo
    (0x3000, 0x303F),  # CJK punctuation
    (0x3040, 0x30FF),  # hiragana and katakana
    (0x3130, 0x318F),  # Hangul compatibility jamo
    (0xAC00, 0xD7A3),  # Hangul syllables
    (0xFF00, 0xFFEF),  # full-width forms
]


def jis_level1_kanji():
    """Kanji of JIS X 0208 level 1 (rows 16 to 47), the common set."""
    found = set()
    for lead in range(0x88, 0x99):
        for trail in list(range(0x40, 0x7F)) + list(range(0x80, 0xFD)):
            try:
                ch = bytes([lead, trail]).decode("shift_jis")
            except UnicodeDecodeError:
                continue
            if "\u4e00" <= ch <= "\u9fff":
                found.add(ord(ch))
    return found


def ideographs_in(paths):
    found = set()
    for path in paths:
        with open(path, encoding="utf-8", errors="ignore") as f:
            for ch in re.findall(r"[\u3400-\u9fff\uf900-\ufaff]", f.read()):
                found.add(ord(ch))
    return found


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(here, "..", "resources", "ccb", "fonts", "GodoM.ttf"))
    parser.add_argument("--texts", nargs="*", default=[], help="UTF-8 files whose ideographs must be kept")
    args = parser.parse_args()

    collection = TTCollection(SOURCE)
    font = next((f for f in collection.fonts if f["name"].getDebugName(4) == FACE), None)
    if font is None:
        sys.exit(f"make_font: {FACE} not found in {SOURCE}")

    codepoints = set()
    for first, last in RANGES:
        codepoints.update(range(first, last + 1))
    codepoints |= jis_level1_kanji()
    codepoints |= ideographs_in(args.texts)
    cmap = font.getBestCmap()
    codepoints = {c for c in codepoints if c in cmap}

    options = subset.Options()
    options.layout_features = ["kern", "liga", "locl", "vert", "vrt2"]
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.notdef_outline = True
    options.glyph_names = False
    options.hinting = False
    options.desubroutinize = False
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=sorted(codepoints))
    subsetter.subset(font)

    # Reproducible output: no build-time stamps.
    font["head"].created = font["head"].modified = 0x7C259DC0  # 2000-01-01
    font.recalcTimestamp = False
    os.makedirs(os.path.dirname(os.path.abspath(args.out)), exist_ok=True)
    font.save(args.out, reorderTables=True)
    licence_out = os.path.join(os.path.dirname(os.path.abspath(args.out)), "GodoM-LICENSE.txt")
    with open(licence_out, "w", encoding="utf-8") as out:
        out.write("GodoM.ttf is a subset of Noto Sans CJK KR (Debian package fonts-noto-cjk),\n")
        out.write("Copyright 2014-2021 Adobe (http://www.adobe.com/).\n")
        out.write("Made by tools/make_font.py. Licensed under the SIL Open Font License 1.1;\n")
        out.write("the package's copyright file follows.\n\n")
        with open(LICENCE, encoding="utf-8") as licence:
            out.write(licence.read())
    print(f"make_font: {len(codepoints)} characters -> {args.out} ({os.path.getsize(args.out)} bytes)")


if __name__ == "__main__":
    main()
