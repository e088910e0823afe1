#!/usr/bin/env python3
"""Ring latency of the real app (a benchmark, not a test): each trial starts the
app headless in a fresh data folder with one alarm due a few seconds ahead and
its window closed by the end of the headless run, and reads the command
journal's millisecond stamps of the ringing screen's codes: 7 when it enters the
stage (its first frame follows at once) and 8 right after, by when its sound has
started (the screen plays it while it is built). Prints each trial, then the
median and maximum from the due second. Goal: at most 0.5 s.

usage: bench/ring_latency.py [BUILD_DIR] [TRIALS]   (default build, 20)
"""
import datetime
import os
import pathlib
import sqlite3
import statistics
import subprocess
import sys
import tempfile

ROOT = pathlib.Path(__file__).resolve().parent.parent


def trial(app, resources, lead_seconds=3):
    with tempfile.TemporaryDirectory(prefix="zarvid-latency-") as home:
        env = dict(os.environ, HOME=home, XDG_DATA_HOME=home + "/data", XDG_CONFIG_HOME=home + "/config",
                   TZ="UTC", SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy", ZARVID_RESOURCES=resources)
        env.pop("XDG_RUNTIME_DIR", None)
        data = pathlib.Path(home, "data", "zarvid")
        database = data / "databases" / "zarvid.sqlite"
        database.parent.mkdir(parents=True)
        due = (datetime.datetime.now(datetime.timezone.utc)
               + datetime.timedelta(seconds=lead_seconds)).replace(microsecond=0)
        with sqlite3.connect(database) as db:
            db.executescript((ROOT / "store" / "schema.sql").read_text())
            db.execute("insert into zarvid values ('bench', 'normal.ogg', 'mp3/normal.ogg', 1, 0, ?, ?, ?, ?, ?, ?,"
                       " 0, 12, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0)",
                       (due.year, due.month, due.day, due.hour, due.minute, due.second))
        subprocess.run([app, "--headless", "--screenshots", home + "/shots"], env=env, capture_output=True,
                       timeout=120, check=True)
        stamps = {}
        for line in (data / "java" / "register.journal").read_text().splitlines():
            stamp, rowid, code = line.split()
            stamps.setdefault((int(rowid), int(code)), int(stamp))
        due_ms = int(due.timestamp() * 1000)
        return (stamps[(0, 7)] - due_ms) / 1000.0, (stamps[(0, 8)] - due_ms) / 1000.0


def main():
    build = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ROOT / "build")
    trials = int(sys.argv[2]) if len(sys.argv) > 2 else 20
    app = str(build / "bin" / "zarvid-app")
    resources = str(build / "resources")
    screens, sounds = [], []
    for n in range(trials):
        screen, sound = trial(app, resources)
        screens.append(screen)
        sounds.append(sound)
        print("trial %2d: ringing screen %.3f s, sound %.3f s after the due second" % (n + 1, screen, sound))
    print("ringing screen: median %.3f s, max %.3f s" % (statistics.median(screens), max(screens)))
    print("sound:          median %.3f s, max %.3f s" % (statistics.median(sounds), max(sounds)))


if __name__ == "__main__":
    main()
