#!/usr/bin/env python3
"""Makes the app's icon in the hicolor theme's layout from tools/icons/zarvid-icon.svg.

    make_icons.py --source SVG --name APP_ID --out DIR

writes DIR/scalable/apps/APP_ID.svg and DIR/NxN/apps/APP_ID.png for the usual
sizes, drawn by rsvg-convert (librsvg2-bin). Each PNG is checked to be the size
it claims, so a renderer that ignores the size fails the build, not the desktop.
"""

import argparse
import shutil
import struct
import subprocess
import sys
from pathlib import Path

# What desktops and launchers ask the theme for.
SIZES = (16, 22, 24, 32, 48, 64, 128, 256, 512)


def png_size(path: Path) -> tuple[int, int]:
    data = path.read_bytes()[:24]
    if len(data) < 24 or data[:8] != b"\x89PNG\r\n\x1a\n" or data[12:16] != b"IHDR":
        raise ValueError(f"{path} is not a PNG")
    return struct.unpack(">II", data[16:24])


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--source", required=True, type=Path)
    parser.add_argument("--name", required=True)
    parser.add_argument("--out", required=True, type=Path)
    parser.add_argument("--rsvg", default="rsvg-convert")
    args = parser.parse_args()

    if shutil.which(args.rsvg) is None:
        print(f"make_icons: {args.rsvg} not found: install librsvg2-bin (script/bootstrap)", file=sys.stderr)
        return 1
    scalable = args.out / "scalable" / "apps"
    scalable.mkdir(parents=True, exist_ok=True)
    shutil.copyfile(args.source, scalable / f"{args.name}.svg")
    for size in SIZES:
        folder = args.out / f"{size}x{size}" / "apps"
        folder.mkdir(parents=True, exist_ok=True)
        target = folder / f"{args.name}.png"
        subprocess.run([args.rsvg, "--width", str(size), "--height", str(size), "--format", "png",
                        "--output", str(target), str(args.source)], check=True)
        if png_size(target) != (size, size):
            print(f"make_icons: {target} is {png_size(target)}, not {size}x{size}", file=sys.stderr)
            return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
