#!/usr/bin/env python3
"""The real app rings on its own: a fresh data folder with one alarm due three
seconds ahead, the main window closed by the end of its headless run; the
window must open again by itself on the ringing screen (a screenshot), the
command journal must show the ringing screen's codes 7 and 8 no earlier than
the due second, and the process must end once nothing is armed.

usage: ring_end_to_end.py APP SCHEMA RESOURCES [LEAD_SECONDS]

LEAD_SECONDS (default 3) must cover the app's start: an entry whose moment has
passed when the service arms it rings late, as a missed one, which says nothing
of a ring on time (a sanitizer build starts slower).
A run whose service never armed the entry (its state holds it neither armed
nor rung) started too late, which says nothing about ringing: it is tried
again, three times at most.
"""
import datetime
import os
import pathlib
import re
import sqlite3
import subprocess
import sys
import tempfile


def fail(message, run=None):
    print("FAIL: " + message)
    if run is not None:
        print("--- stdout\n" + run.stdout + "\n--- stderr\n" + run.stderr)
    sys.exit(1)


class StartedTooLate(Exception):
    pass


def main():
    app, schema, resources = sys.argv[1:4]
    lead = int(sys.argv[4]) if len(sys.argv) > 4 else 3
    for attempt in range(3):
        try:
            return ring_once(app, schema, resources, lead)
        except StartedTooLate:
            print("attempt %d: the app started too late to arm an entry %d s ahead; again" % (attempt + 1, lead))
    fail("three starts in a row took longer than %d s: raise the lead" % lead)


def ring_once(app, schema, resources, lead):
    with tempfile.TemporaryDirectory(prefix="zarvid-ring-") as home:
        env = dict(os.environ, HOME=home, XDG_DATA_HOME=home + "/data", XDG_CONFIG_HOME=home + "/config",
                   TZ="UTC", SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy", ZARVID_RESOURCES=resources)
        env.pop("XDG_RUNTIME_DIR", None)
        data = pathlib.Path(home, "data", "zarvid")
        database = data / "databases" / "zarvid.sqlite"
        database.parent.mkdir(parents=True)
        due = (datetime.datetime.now(datetime.timezone.utc) + datetime.timedelta(seconds=lead)).replace(microsecond=0)
        with sqlite3.connect(database) as db:
            db.executescript(pathlib.Path(schema).read_text())
            db.execute("insert into zarvid values ('wake up', 'normal.ogg', 'mp3/normal.ogg', 1, 0, ?, ?, ?, ?, ?, ?,"
                       " ?, ?, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0)",
                       (due.year, due.month, due.day, due.hour, due.minute, due.second, 1 if due.hour >= 12 else 0,
                        (due.hour + 11) % 12 + 1))
        shots = pathlib.Path(home, "shots")
        try:
            run = subprocess.run([app, "--headless", "--screenshots", str(shots)], env=env, capture_output=True,
                                 text=True, timeout=120)
        except subprocess.TimeoutExpired as e:
            fail("the app did not end within 120 s: it never rang, or kept running after the ring (%s)" % e)
        if run.returncode != 0:
            fail("the app ended with status %d" % run.returncode, run)
        if not (shots / "zarvid-start.png").is_file():
            fail("no screenshot of the main window before it closed", run)
        if not (shots / "zarvid-ringing-1.png").is_file():
            state = data / "java" / "service.properties"
            armed_or_rung = state.is_file() and any(
                line.startswith(("armed.", "rung.")) for line in state.read_text().splitlines())
            # Rung on the first window (its run ends on the ringing screen, scene 2): the start took longer
            # than the lead, and the closed window's ring was not tried at all.
            first = re.search(r"zarvid-app: \d+ frames, scene (\d+)", run.stdout)
            if not armed_or_rung or (first and first.group(1) == "2"):
                raise StartedTooLate()
            fail("the window did not open again on the ringing screen", run)
        journal = data / "java" / "register.journal"
        if not journal.is_file():
            fail("no command journal", run)
        codes = {}
        counts = {}
        for line in journal.read_text().splitlines():
            stamp, rowid, code = line.split()
            codes.setdefault((int(rowid), int(code)), int(stamp))
            counts[(int(rowid), int(code))] = counts.get((int(rowid), int(code)), 0) + 1
        for code in (7, 8):
            if counts.get((0, code)) != 1:
                fail("the journal should have code %d once (one ringing screen): %r" % (code, journal.read_text()), run)
        due_ms = int(due.timestamp() * 1000)
        if codes[(0, 7)] < due_ms:
            fail("the ringing screen came %d ms before the due second" % (due_ms - codes[(0, 7)]), run)
        autostart = pathlib.Path(home, "config", "autostart", "zarvid.desktop")
        if autostart.exists():
            fail("the autostart entry stayed although nothing is armed any more", run)
        print("rang %.2f s after the due second" % ((codes[(0, 7)] - due_ms) / 1000.0))


if __name__ == "__main__":
    main()
