#!/usr/bin/env python3
"""The desktop program's command line as a person meets it: --help and
--version on standard output with status 0, a wrong command line named on
standard error with the hint and status 2, a start that cannot work with
status 1. None of these starts the app.

    program_options.py --program ZARVID_APP --database PACKAGED_DATABASE --work SCRATCH_DIR
"""

import argparse
import os
import re
import subprocess
import sys
from pathlib import Path

HINT = "Try 'zarvid-app --help' for more information.\n"


def main() -> None:
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--database", required=True)
    parser.add_argument("--work", required=True, type=Path)
    args = parser.parse_args()
    args.work.mkdir(parents=True, exist_ok=True)
    environment = dict(os.environ, XDG_DATA_HOME=str(args.work / "data"), HOME=str(args.work))

    # arguments, status, what standard output and standard error must match (None: empty)
    rows = [
        (["--help"], 0, r"^Usage: zarvid-app \[OPTION\]\.\.\.\n(.*\n)*  --version ", None),
        (["--now", "2026-03-02T07:30:00", "--help"], 0, r"^Usage: ", None),
        (["--version"], 0, r"^zarvid-app \(Zarvid\) \d+\.\d+\.\d+\n$", None),
        (["--bogus"], 2, None, r"^zarvid-app: unrecognized option '--bogus'\n" + re.escape(HINT) + "$"),
        (["-x"], 2, None, r"unrecognized option '-x'\n"),
        (["stray"], 2, None, r"unexpected argument 'stray'\n"),
        (["--frames"], 2, None, r"--frames needs a count\n" + re.escape(HINT)),
        (["--size=wide"], 2, None, r"--size needs WIDTHxHEIGHT, got wide\n"),
        (["--activity=one"], 2, None, r"--activity wants a whole number, not \"one\"\n"),
        (["--now=2026-02-30T07:00:00"], 2, None, r"--now wants a moment like"),
        (["--database", str(args.work / "missing.sqlite")], 2, None, r"not a readable SQLite database"),
    ]
    failures = 0
    for arguments, status, out, err in rows:
        run = subprocess.run([args.program, *arguments], env=environment, capture_output=True, text=True,
                             timeout=60)
        problems = []
        if run.returncode != status:
            problems.append(f"status {run.returncode}, not {status}")
        for name, text, pattern in (("stdout", run.stdout, out), ("stderr", run.stderr, err)):
            if pattern is None and text:
                problems.append(f"{name} should be empty: {text!r}")
            elif pattern is not None and not re.search(pattern, text):
                problems.append(f"{name} {text!r} does not match /{pattern}/")
        if problems:
            failures += 1
            print(f"program_options: zarvid-app {' '.join(arguments)}: {'; '.join(problems)}", file=sys.stderr)

    # A database that cannot be put in place (the data folder lies under a file) is a failed start.
    blocker = args.work / "not-a-folder"
    blocker.write_text("")
    run = subprocess.run([args.program, "--headless", "--database", args.database],
                         env=dict(environment, XDG_DATA_HOME=str(blocker / "data")), capture_output=True, text=True,
                         timeout=60)
    if run.returncode != 1 or not run.stderr.startswith("zarvid-app: "):
        failures += 1
        print(f"program_options: a database with nowhere to go gave {run.returncode}: {run.stderr!r}",
              file=sys.stderr)
    failures += check_database_placement(args)
    sys.exit(1 if failures else 0)


def check_database_placement(args) -> int:
    """--database replaces the file and every companion an earlier run left
    beside it; the data folder made before (with the umask's modes) and what the
    run writes into it are the person's alone. Returns the number of faults."""
    data = args.work / "placed"
    folder = data / "zarvid" / "databases"
    folder.mkdir(parents=True, exist_ok=True)
    leftovers = [folder / ("zarvid.sqlite" + suffix) for suffix in ("-journal", "-wal", "-shm")]
    for leftover in leftovers:
        leftover.write_bytes(b"left by the database before")
    (folder / "zarvid.sqlite").write_bytes(b"the database before")
    recordings = data / "zarvid" / "sdcard" / ".tovilo_alarm"
    recordings.mkdir(parents=True, exist_ok=True)
    (recordings / "voice.3gp").write_bytes(b"a recording")
    for path in [*data.joinpath("zarvid").rglob("*"), data / "zarvid"]:
        path.chmod(0o755 if path.is_dir() else 0o644)
    shots = args.work / "shots"
    if shots.exists():
        for stale in shots.iterdir():
            stale.unlink()
    run = subprocess.run([args.program, "--headless", "--frames", "30", "--screenshots", str(shots),
                          "--database", args.database],
                         env=dict(os.environ, XDG_DATA_HOME=str(data), HOME=str(args.work)), capture_output=True,
                         text=True, timeout=120)
    problems = []
    if run.returncode != 0:
        problems.append(f"status {run.returncode}: {run.stderr!r}")
    # Gone, not set aside: the start found nothing of them to judge.
    beside = sorted(entry.name for entry in folder.iterdir())
    if beside != ["zarvid.sqlite"]:
        problems.append(f"the databases folder holds {beside}")
    # Asked where its pictures go, a headless run keeps its last frame there, a frame limit or not.
    last = args.work / "shots" / "last.png"
    if not last.is_file() or last.read_bytes()[:8] != b"\x89PNG\r\n\x1a\n":
        problems.append(f"--frames with --screenshots left no picture at {last}")
    elif f"screenshot: {last.resolve()}" not in run.stdout:
        problems.append(f"the run does not report {last}: {run.stdout!r}")
    if (folder / "zarvid.sqlite").read_bytes() != Path(args.database).read_bytes():
        problems.append("the database is not the one given")
    for path in [data / "zarvid", *data.joinpath("zarvid").rglob("*")]:
        if path.is_symlink():
            continue
        mode = path.stat().st_mode & 0o777
        # The instance's socket, made after the start's walk, is private by the umask alone.
        private = mode & 0o077 == 0 if path.is_socket() else mode == (0o700 if path.is_dir() else 0o600)
        if not private:
            problems.append(f"{path.relative_to(data)} is {mode:o}")
    for problem in problems:
        print(f"program_options: --database with leftovers: {problem}", file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    main()
