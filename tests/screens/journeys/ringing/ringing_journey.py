#!/usr/bin/env python3
"""Runs one ringing-screen journey through run_journey.py, then checks how the run ended.

    ringing_journey.py --driver run_journey.py [run_journey.py's arguments]

Besides run_journey.py's own checks, the script's comment lines may carry

    #ringing ended                  the screen ended the app (the runner stopped before the script did)
    #ringing ringing                the ringing screen still ran when the script was over
    #ringing journal ROWID CODE     the Java part was handed the command pair (rowid, code)
    #ringing no-journal ROWID CODE  ... and not this one
    #ringing log-lines "TEXT" N      N lines of the program's output hold TEXT

The Java part keeps every command pair in its journal (data/zarvid/java/register.journal
under the run's folder), one line "MILLISECONDS ROWID CODE" each.

A snooze leaves an entry armed, so the program stays on as the alarm service once its
window has closed, waiting for the snooze to ring. When the journal holds a snooze pair
(code 2 or 3) and the program is still there a few seconds later, it is taken to be
waiting so, and the run (a process group of this script's own) is ended with SIGTERM.
"""

import os
import shlex
import signal
import subprocess
import sys
import time

SNOOZE_CODES = ("2", "3")
SERVICE_GRACE = 5.0
RUN_LIMIT = 150.0


def read_journal(path):
    if not os.path.exists(path):
        return []
    with open(path, encoding="utf-8") as f:
        return [tuple(line.split()[1:3]) for line in f if len(line.split()) >= 3]


def run(command, journal_path):
    """Runs the driver; returns (stdout, stderr, return code, whether it was ended waiting as the service)."""
    process = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
                               start_new_session=True)
    started = time.monotonic()
    snoozed_at = None
    waiting = False
    while process.poll() is None:
        try:
            out, err = process.communicate(timeout=0.2)
            return out, err, process.returncode, False
        except subprocess.TimeoutExpired:
            pass
        now = time.monotonic()
        if snoozed_at is None and any(code in SNOOZE_CODES for _, code in read_journal(journal_path)):
            snoozed_at = now
        if (snoozed_at is not None and now - snoozed_at > SERVICE_GRACE) or now - started > RUN_LIMIT:
            waiting = snoozed_at is not None
            os.killpg(process.pid, signal.SIGTERM)
            break
    out, err = process.communicate()
    return out, err, process.returncode, waiting


def option(args, name):
    return args[args.index(name) + 1] if name in args else None


def main():
    argv = sys.argv[1:]
    if len(argv) < 2 or argv[0] != "--driver":
        sys.exit(__doc__)
    driver, args = argv[1], argv[2:]
    journal_path = os.path.join(option(args, "--work"), "data", "zarvid", "java", "register.journal")
    if os.path.exists(journal_path):
        os.remove(journal_path)
    out, err, status, waiting = run([sys.executable, driver] + args, journal_path)
    sys.stdout.write(out)
    sys.stderr.write(err)
    if waiting:
        print("ringing_journey: the program stayed on as the alarm service after the snooze; ended it")
    failures = 0 if status == 0 or waiting else 1

    pairs = read_journal(journal_path)
    scenes = [line.rsplit(" ", 1)[-1] for line in out.splitlines() if line.startswith("zarvid-app:") and ", scene " in line]
    last_scene = "0" if waiting else (scenes[-1] if scenes else None)

    script = option(args, "--script")
    with open(script, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            if not line.startswith("#ringing "):
                continue
            words = shlex.split(line.strip())
            kind, rest = words[1], words[2:]
            problem = None
            if kind == "ended":
                problem = None if last_scene == "0" else f"the run ended on scene {last_scene}, the app was not ended"
            elif kind == "ringing":
                problem = None if last_scene == "2" else f"the run ended on scene {last_scene}, not on the ringing screen"
            elif kind in ("journal", "no-journal"):
                pair = (rest[0], rest[1])
                present = pair in pairs
                if present != (kind == "journal"):
                    problem = f"the journal holds {pairs}"
            elif kind == "log-lines":
                found = [line for line in out.splitlines() if rest[0] in line]
                if len(found) != int(rest[1]):
                    problem = f"{len(found)} lines hold it: {found}"
            else:
                problem = f"unknown check {kind!r}"
            if problem:
                failures += 1
                print(f"{script}:{number}: {' '.join(words[1:])}: {problem}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
