"""Builds every generated asset of the app into one resource folder.

    /usr/bin/python3 tools/assets/build.py --out DIR [--font TTF] [--catalogue CPP] [--only PART ...]

Writes DIR/ccb/Resources1.plist and Resources1.png (sprite sheet),
DIR/ccb/fonts/godoWeek.fnt and godo80number.fnt with their pages, the scene
files DIR/ccb/*.ccbi and the sounds DIR/mp3/*.ogg. The same inputs give the
same bytes. Needs Debian's python3-pil, python3-numpy, python3-fonttools and
vorbis-tools.
"""

import argparse
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import bmfont  # noqa: E402
import catalogue  # noqa: E402
import frames  # noqa: E402
import scenes  # noqa: E402
import sheet  # noqa: E402
import sounds  # noqa: E402

REPO = os.path.dirname(os.path.dirname(HERE))
PARTS = ("sheet", "fonts", "scenes", "sounds")


def load_inventory():
    with open(os.path.join(HERE, "inventory.json"), encoding="utf-8") as f:
        return json.load(f)


def build_sheet(inv, texts, font, out):
    kind_names = catalogue.rows(texts, "kindNames", 2)
    weekday_names = catalogue.rows(texts, "weekdayNames", 7)
    pictures = {}
    for fr in frames.plain_frames():
        pictures[fr.name] = fr.render(font)
    for lang in inv["languages"]:
        for fr in frames.lettered_frames(lang["index"], inv["lettering"], kind_names, weekday_names):
            pictures[fr.name + lang["suffix"] + ".png"] = fr.render(font)
    # Every name the code asks for must be drawn.
    wanted = set(inv["codeFrames"]["plain"])
    for base in inv["codeFrames"]["lettered"]:
        wanted.update(base + lang["suffix"] + ".png" for lang in inv["languages"])
    missing = sorted(wanted - set(pictures))
    if missing:
        raise RuntimeError("frames named by the code but not drawn: " + ", ".join(missing))
    meta = inv["sheet"]
    sheet.write(pictures, out, meta["plist"], meta["picture"])
    return set(pictures)


def build_fonts(inv, texts, font, out):
    fonts_entry = inv["bitmapFonts"]
    chars = {chr(c) for c in range(0x20, 0x7F)} | catalogue.characters(texts, fonts_entry["entries"])
    for fnt, opts in sorted(fonts_entry["fonts"].items()):
        bmfont.build(font, opts["size"], chars, out, fnt, opts["page"])
    write_font_licence(fonts_entry, font, out)


def write_font_licence(fonts_entry, font, out):
    """The bitmap fonts are renderings of the TrueType font, so its licence goes beside them."""
    source_licence = os.path.splitext(font)[0] + "-LICENSE.txt"
    if not os.path.isfile(source_licence):
        raise RuntimeError("no licence beside %s (expected %s)" % (font, source_licence))
    with open(source_licence, encoding="utf-8") as f:
        licence = f.read()
    names = ", ".join(os.path.basename(p) for p in sorted(fonts_entry["fonts"]))
    header = ("%s and their page pictures are bitmap fonts rendered from %s by\n"
              "tools/assets/bmfont.py, under that font's licence (SIL Open Font License 1.1),\n"
              "which follows.\n\n" % (names, os.path.basename(font)))
    path = os.path.join(out, fonts_entry["licence"])
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(header + licence)


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--out", required=True, help="resource folder to write into")
    ap.add_argument("--font", default=os.path.join(REPO, "resources", "ccb", "fonts", "GodoM.ttf"))
    ap.add_argument("--catalogue", default=os.path.join(REPO, "text", "TextCatalogue.cpp"))
    ap.add_argument("--only", nargs="*", choices=PARTS, help="build only these parts")
    args = ap.parse_args(argv)

    if not os.path.isfile(args.font):
        ap.error("no font at %s (run tools/make_font.py first)" % args.font)
    inv = load_inventory()
    texts = catalogue.read(args.catalogue)
    parts = set(args.only or PARTS)
    out = args.out
    os.makedirs(out, exist_ok=True)

    frame_names = None
    if "sheet" in parts:
        frame_names = build_sheet(inv, texts, args.font, out)
    if "fonts" in parts:
        build_fonts(inv, texts, args.font, out)
    if "scenes" in parts:
        scenes.build(inv, out, frame_names)
    if "sounds" in parts:
        sounds.build(out)
    return 0


if __name__ == "__main__":
    sys.exit(main())
