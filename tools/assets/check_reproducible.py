"""Builds the assets afresh into a scratch folder and compares them byte for byte with a built tree.

    /usr/bin/python3 tools/assets/check_reproducible.py --against DIR [--font TTF] [--catalogue CPP]

Exit status 0 when every generated file is identical, 1 (with the differing
files listed) otherwise.
"""

import argparse
import filecmp
import os
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import build  # noqa: E402


def generated_files(root):
    found = []
    for folder, _, names in os.walk(root):
        for name in names:
            found.append(os.path.relpath(os.path.join(folder, name), root))
    return sorted(found)


def main(argv=None):
    ap = argparse.ArgumentParser()
    ap.add_argument("--against", required=True)
    ap.add_argument("--font", default=None)
    ap.add_argument("--catalogue", default=None)
    args = ap.parse_args(argv)
    with tempfile.TemporaryDirectory() as scratch:
        extra = []
        if args.font:
            extra += ["--font", args.font]
        if args.catalogue:
            extra += ["--catalogue", args.catalogue]
        build.main(["--out", scratch] + extra)
        files = generated_files(scratch)
        differ = [rel for rel in files
                  if not os.path.isfile(os.path.join(args.against, rel))
                  or not filecmp.cmp(os.path.join(scratch, rel), os.path.join(args.against, rel), shallow=False)]
    if differ:
        print("not reproduced byte for byte: " + ", ".join(differ))
        return 1
    print("%d generated files reproduced byte for byte" % len(files))
    return 0


if __name__ == "__main__":
    sys.exit(main())
