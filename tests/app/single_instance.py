#!/usr/bin/env python3
"""One instance per user: the app started in the background with an entry armed
for tomorrow keeps running without a window; a second start makes it show its
window (a headless screenshot) and ends at once; --quit ends it for good while
the entry stays armed (its autostart entry stays); --quit with nothing running
says so and does not start the app.

usage: single_instance.py APP SCHEMA RESOURCES
"""
import datetime
import os
import pathlib
import sqlite3
import subprocess
import sys
import tempfile
import time


def fail(message, first=None):
    print("FAIL: " + message)
    if first is not None:
        first.kill()
        out, err = first.communicate()
        print("--- first instance's stdout\n" + out + "\n--- stderr\n" + err)
    sys.exit(1)


def wait_for(condition, seconds):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        if condition():
            return True
        time.sleep(0.1)
    return condition()


def main():
    app, schema, resources = sys.argv[1:4]
    with tempfile.TemporaryDirectory(prefix="zarvid-instance-") as home:
        env = dict(os.environ, HOME=home, XDG_DATA_HOME=home + "/data", XDG_CONFIG_HOME=home + "/config",
                   TZ="UTC", SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy", ZARVID_RESOURCES=resources)
        env.pop("XDG_RUNTIME_DIR", None)
        data = pathlib.Path(home, "data", "zarvid")
        database = data / "databases" / "zarvid.sqlite"
        database.parent.mkdir(parents=True)
        tomorrow = datetime.datetime.now(datetime.timezone.utc) + datetime.timedelta(days=1)
        with sqlite3.connect(database) as db:
            db.executescript(pathlib.Path(schema).read_text())
            db.execute("insert into zarvid values ('tomorrow', 'normal.ogg', 'mp3/normal.ogg', 1, 0, ?, ?, ?, 7, 0, 0,"
                       " 0, 7, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0)", (tomorrow.year, tomorrow.month, tomorrow.day))
        shots = pathlib.Path(home, "shots")
        autostart = pathlib.Path(home, "config", "autostart", "zarvid.desktop")
        first = subprocess.Popen([app, "--background", "--headless", "--screenshots", str(shots)], env=env,
                                 stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        if not wait_for(autostart.exists, 60):
            fail("the first instance did not arm its entry (no autostart entry)", first)
        if first.poll() is not None:
            fail("the first instance ended although an entry is armed", first)

        second = subprocess.run([app, "--headless", "--screenshots", str(shots)], env=env, capture_output=True,
                                text=True, timeout=60)
        if second.returncode != 0:
            fail("the second start ended with status %d: %s" % (second.returncode, second.stderr), first)
        if not wait_for(lambda: (shots / "zarvid-shown-1.png").exists(), 30):
            fail("the running instance did not show its window", first)

        quit_run = subprocess.run([app, "--quit"], env=env, capture_output=True, text=True, timeout=60)
        if quit_run.returncode != 0:
            fail("--quit ended with status %d: %s" % (quit_run.returncode, quit_run.stderr), first)
        try:
            first.wait(timeout=30)
        except subprocess.TimeoutExpired:
            fail("--quit did not end the running instance", first)
        if not autostart.exists():
            fail("quitting took the autostart entry away; the armed entry would not ring after the next login")

        alone = subprocess.run([app, "--quit"], env=env, capture_output=True, text=True, timeout=60)
        if alone.returncode != 0 or "no running instance" not in alone.stderr:
            fail("--quit with nothing running: status %d, %r" % (alone.returncode, alone.stderr))
        print("second start showed the window; --quit ended the instance")


if __name__ == "__main__":
    main()
