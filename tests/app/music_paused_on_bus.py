#!/usr/bin/env python3
"""The real app pauses the music while an entry rings and plays it again afterwards. Two
media players written for the test (tests/platform/bus/fake_player.py) run on the private
bus: one playing, one paused. A fresh data folder holds one alarm due a few seconds
ahead; the app rings it with its window closed (as ring_end_to_end.py does) and ends once
the ring is over. The playing one must have been paused once and played once, in that
order; the paused one must have been asked nothing.

usage: music_paused_on_bus.py APP SCHEMA RESOURCES FAKES [LEAD_SECONDS]
Run by tests/platform/bus/private_bus.py, which gives DBUS_SESSION_BUS_ADDRESS and
ZARVID_TEST_PYTHON. A start too slow to arm the entry in time is tried again, three
times at most.
"""
import datetime
import os
import pathlib
import re
import sqlite3
import subprocess
import sys
import tempfile


def fail(message, output=""):
    print("FAIL: " + message)
    if output:
        print(output)
    sys.exit(1)


class Player:
    def __init__(self, fakes, name, status):
        self.process = subprocess.Popen([os.environ["ZARVID_TEST_PYTHON"], str(pathlib.Path(fakes, "fake_player.py")),
                                         name, status], stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        if not self.process.stdout.readline().startswith("ready"):
            fail("the player %s did not start" % name)

    def calls(self):
        """What it was asked so far, in order."""
        self.process.stdin.write("ping\n")
        self.process.stdin.flush()
        calls = []
        for line in self.process.stdout:
            if line.strip() == "pong":
                return calls
            calls.append(line.split()[0])
        fail("a player ended")

    def close(self):
        self.process.stdin.close()
        self.process.wait(timeout=20)


def ring(app, schema, resources, lead):
    """True once the app rang; False when it started too late to arm the entry."""
    with tempfile.TemporaryDirectory(prefix="zarvid-music-") as home:
        env = dict(os.environ, HOME=home, XDG_DATA_HOME=home + "/data", XDG_CONFIG_HOME=home + "/config",
                   TZ="UTC", SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy", ZARVID_RESOURCES=resources)
        env.pop("XDG_RUNTIME_DIR", None)
        data = pathlib.Path(home, "data", "zarvid")
        database = data / "databases" / "zarvid.sqlite"
        database.parent.mkdir(parents=True)
        due = (datetime.datetime.now(datetime.timezone.utc) + datetime.timedelta(seconds=lead)).replace(microsecond=0)
        with sqlite3.connect(database) as db:
            db.executescript(pathlib.Path(schema).read_text())
            db.execute("insert into zarvid values ('music off', 'normal.ogg', 'mp3/normal.ogg', 1, 0, ?, ?, ?, ?, ?,"
                       " ?, ?, ?, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0)",
                       (due.year, due.month, due.day, due.hour, due.minute, due.second, 1 if due.hour >= 12 else 0,
                        (due.hour + 11) % 12 + 1))
        shots = pathlib.Path(home, "shots")
        try:
            run = subprocess.run([app, "--headless", "--screenshots", str(shots)], env=env, capture_output=True,
                                 text=True, timeout=120)
        except subprocess.TimeoutExpired:
            fail("the app did not end within 120 s")
        output = run.stdout + run.stderr
        if run.returncode != 0:
            fail("the app ended with status %d" % run.returncode, output)
        if (shots / "zarvid-ringing-1.png").is_file():
            return True, output
        state = data / "java" / "service.properties"
        # Rung on the first window (its run ends on the ringing screen, scene 2): the start took longer than the lead.
        first = re.search(r"zarvid-app: \d+ frames, scene (\d+)", run.stdout)
        if first and first.group(1) == "2":
            return False, output
        if state.is_file() and any(line.startswith(("armed.", "rung.")) for line in state.read_text().splitlines()):
            fail("the window did not open again on the ringing screen", output)
        return False, output


def main():
    app, schema, resources, fakes = sys.argv[1:5]
    lead = int(sys.argv[5]) if len(sys.argv) > 5 else 3
    for attempt in range(3):
        music = Player(fakes, "music", "Playing")
        podcast = Player(fakes, "podcast", "Paused")
        try:
            rang, output = ring(app, schema, resources, lead)
            if not rang:
                print("attempt %d: the app started too late to arm an entry %d s ahead; again" % (attempt + 1, lead))
                continue
            heard, left = music.calls(), podcast.calls()
            if heard != ["Pause", "Play"] or left:
                fail("the playing player was asked %r, the paused one %r" % (heard, left), output)
            print("the music was paused for the ring and played again after it")
            return
        finally:
            music.close()
            podcast.close()
    fail("three starts in a row took longer than %d s: raise the lead" % lead)


if __name__ == "__main__":
    main()
