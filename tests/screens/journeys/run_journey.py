#!/usr/bin/env python3
"""Runs zarvid-app headless with one journey script and checks what it drew.

A journey is a shell script (shell/README.md) whose comment lines may carry checks:

    #expect text DUMP "TEXT"              a visible label of dump DUMP reads exactly TEXT
    #expect no-text DUMP "TEXT"           no visible label of DUMP reads TEXT
    #expect text-at DUMP X Y "TEXT"       ... and its centre is within 3 units of (X, Y)
    #expect opacity DUMP "TEXT" N         ... and its opacity is N (0-255)
    #expect count DUMP N                  DUMP holds N visible texts
    #expect order DUMP "A" "B" ...        each text is shown, each one higher than the next
    #expect pixel SHOT X Y R G B [TOL]    the screenshot's pixel at design point (X, Y) (origin
                                          bottom left, 615 x 800, as a screen of any shape shows
                                          it) is that colour, each channel within TOL (default 12)

"#expect-en", "#expect-ko" and "#expect-ja" lines check only the run in that language. In texts,
"\\n" stands for a line break, as in the dump. DUMP and SHOT are the file names given to the
script's dump-texts and screenshot commands.

Every run gets a fresh data folder (XDG_DATA_HOME), the given TZ and LANG (LC_ALL, LANGUAGE
and LC_MESSAGES are cleared so that LANG decides), SDL's dummy audio (or --audio-driver's) and
offscreen video.
With --fixture, the SQL file is run on a database made from the schema and copied in with
--database; with --now, the wall clock is pinned.
Set ZARVID_JOURNEY_SHOTS to a folder to keep the screenshots there as NAME-LANG.png.
"""

import argparse
import os
import shlex
import shutil
import sqlite3
import subprocess
import sys
import threading

from PIL import Image

DESIGN_WIDTH = 615
DESIGN_HEIGHT = 800


def parse_checks(script_path):
    checks = []
    with open(script_path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.strip()
            head, _, rest = line.partition(" ")
            if head == "#expect":
                checks.append((number, None, shlex.split(rest)))
            elif head.startswith("#expect-"):
                checks.append((number, head[len("#expect-"):], shlex.split(rest)))
    return checks


def read_dump(path):
    entries = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            if not line:
                continue
            head, _, text = line.partition("\t")
            x, y, opacity = head.split()
            entries.append((int(x), int(y), int(opacity), text))
    return entries


def run_check(words, out_dir):
    kind = words[0]
    if kind in ("text", "no-text", "text-at", "opacity", "count", "order"):
        dump = read_dump(os.path.join(out_dir, words[1]))
        if kind == "count":
            want = int(words[2])
            return None if len(dump) == want else f"{len(dump)} texts, not {want}: {[e[3] for e in dump]}"
        if kind == "order":
            heights = []
            for text in words[2:]:
                found = [e[1] for e in dump if e[3] == text]
                if not found:
                    return f"no text {text!r}"
                heights.append(found[0])
            if all(a > b for a, b in zip(heights, heights[1:])):
                return None
            return f"heights {heights} do not fall from the first text to the last"
        if kind == "text":
            text = words[2]
            return None if any(e[3] == text for e in dump) else f"no text {text!r} among {[e[3] for e in dump]}"
        if kind == "no-text":
            text = words[2]
            return f"text {text!r} is shown" if any(e[3] == text for e in dump) else None
        if kind == "text-at":
            x, y, text = float(words[2]), float(words[3]), words[4]
            found = [e for e in dump if e[3] == text]
            if any(abs(e[0] - x) <= 3 and abs(e[1] - y) <= 3 for e in found):
                return None
            return f"text {text!r} is at {[(e[0], e[1]) for e in found]}, not ({x:g}, {y:g})"
        if kind == "opacity":
            text, want = words[2], int(words[3])
            found = [e[2] for e in dump if e[3] == text]
            return None if want in found else f"text {text!r} has opacity {found}, not {want}"
    if kind == "pixel":
        name, x, y = words[1], float(words[2]), float(words[3])
        want = [int(v) for v in words[4:7]]
        tol = int(words[7]) if len(words) > 7 else 12
        image = Image.open(os.path.join(out_dir, name)).convert("RGB")
        # The design fills the picture and what overflows is cut equally on both sides.
        scale = max(image.width / DESIGN_WIDTH, image.height / DESIGN_HEIGHT)
        px = int((image.width - DESIGN_WIDTH * scale) / 2 + x * scale)
        py = int((image.height - DESIGN_HEIGHT * scale) / 2 + (DESIGN_HEIGHT - y) * scale)
        got = image.getpixel((min(px, image.width - 1), min(py, image.height - 1)))
        if all(abs(g - w) <= tol for g, w in zip(got, want)):
            return None
        return f"pixel ({x:g}, {y:g}) is {tuple(got)}, not {tuple(want)}"
    return f"unknown check {kind!r}"


def make_database(schema, fixture, target):
    connection = sqlite3.connect(target)
    with open(schema, encoding="utf-8") as f:
        connection.executescript(f.read())
    with open(fixture, encoding="utf-8") as f:
        connection.executescript(f.read())
    connection.commit()
    connection.close()


# With entries armed, the desktop program stays after its window closes, waiting to ring;
# a journey is over once its script has played out and the window is gone.
LINGERING = "window closed; waiting for the next alarm"


def run_app(command, env, linger_ends_run, timeout=120):
    """Runs the program, echoes its output, and returns its exit status (0 when it lingers and
    `linger_ends_run` is set; otherwise a lingering program runs on until it ends or the timeout)."""
    process = subprocess.Popen(command, env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    timer = threading.Timer(timeout, process.kill)
    timer.start()
    lingered = False
    try:
        for line in process.stdout:
            sys.stdout.write(line)
            if linger_ends_run and LINGERING in line:
                lingered = True
                print("run_journey: the program stayed on to wait for an alarm after its window closed; ended it")
                process.terminate()
        status = process.wait()
    finally:
        timer.cancel()
    return 0 if lingered else status


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--app", required=True)
    parser.add_argument("--script", required=True)
    parser.add_argument("--name", required=True)
    parser.add_argument("--work", required=True, help="a folder of this run's own; emptied first")
    parser.add_argument("--lang", default="en_US.UTF-8")
    parser.add_argument("--tz", default="Asia/Seoul")
    parser.add_argument("--now")
    parser.add_argument("--schema")
    parser.add_argument("--fixture")
    parser.add_argument("--size")
    parser.add_argument("--audio-driver", default="dummy", help="SDL's audio driver for the run")
    parser.add_argument("--linger-ends-run", action="store_true",
                        help="end the program when it stays on after its window closed (armed entries)")
    parser.add_argument("extra", nargs="*", help="more zarvid-app options")
    args = parser.parse_args()

    shutil.rmtree(args.work, ignore_errors=True)
    os.makedirs(args.work)
    out_dir = os.path.join(args.work, "out")
    env = dict(os.environ)
    for name in ("LC_ALL", "LANGUAGE", "LC_MESSAGES"):
        env.pop(name, None)
    env.update({
        "XDG_DATA_HOME": os.path.join(args.work, "data"),
        "TZ": args.tz,
        "LANG": args.lang,
        "SDL_VIDEODRIVER": "offscreen",
        "SDL_AUDIODRIVER": args.audio_driver,
    })
    command = [args.app, "--headless", "--script", args.script, "--screenshots", out_dir]
    if args.now:
        command += ["--now", args.now]
    if args.size:
        command += ["--size", args.size]
    if args.fixture:
        if not args.schema:
            sys.exit("run_journey: --fixture needs --schema")
        database = os.path.join(args.work, "fixture.sqlite")
        make_database(args.schema, args.fixture, database)
        command += ["--database", database]
    command += args.extra

    status = run_app(command, env, args.linger_ends_run)
    if status != 0:
        print(f"run_journey: {args.name}: zarvid-app ended with {status}")
        return 1

    failures = 0
    language = args.lang.split("_")[0].split(".")[0]
    for line, only, words in parse_checks(args.script):
        if only and only != language:
            continue
        try:
            problem = run_check(words, out_dir)
        except (OSError, ValueError, IndexError) as error:
            problem = f"cannot check: {error}"
        if problem:
            failures += 1
            print(f"{args.script}:{line}: {' '.join(words)}: {problem}")

    keep = os.environ.get("ZARVID_JOURNEY_SHOTS")
    if keep:
        os.makedirs(keep, exist_ok=True)
        for name in sorted(os.listdir(out_dir)):
            if name.endswith(".png"):
                shutil.copyfile(os.path.join(out_dir, name), os.path.join(keep, f"{name[:-4]}-{language}.png"))
    print(f"run_journey: {args.name}: {failures} failed checks")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
