#!/usr/bin/env python3
"""An alarm survives a kill -9 of the app: a fresh data folder with one alarm due
LEAD seconds ahead; the app is started, killed with SIGKILL once its service has
armed the entry, and started again after the due moment with its clock pinned
(--now) that late. Five minutes late, the ringing screen comes (a screenshot, or
the headless run's last scene); twenty minutes late, a desktop notice (a stand-in notify-send on
PATH records it) says it was missed. Either once: not both, not neither, and a
third start takes nothing again.

usage: service_kill.py APP SCHEMA RESOURCES [LEAD_SECONDS]
"""
import datetime
import os
import pathlib
import signal
import sqlite3
import subprocess
import sys
import tempfile
import time


def fail(message, output=""):
    print("FAIL: " + message)
    if output:
        print(output)
    sys.exit(1)


def environment(home):
    bin_dir = pathlib.Path(home, "bin")
    bin_dir.mkdir()
    notify = bin_dir / "notify-send"
    notify.write_text("#!/bin/sh\nprintf '%%s\\n' \"$*\" >> '%s/notices.txt'\n" % home)
    notify.chmod(0o755)
    env = dict(os.environ, HOME=home, XDG_DATA_HOME=home + "/data", XDG_CONFIG_HOME=home + "/config", TZ="UTC",
               LANGUAGE="en", LC_ALL="C.UTF-8", SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy",
               PATH=str(bin_dir) + os.pathsep + os.environ.get("PATH", ""))
    env.pop("XDG_RUNTIME_DIR", None)
    # No session bus: the stand-in notify-send is where the notices must go, not a desktop's server.
    env.pop("DBUS_SESSION_BUS_ADDRESS", None)
    return env


def run(app, env, resources, arguments, shots):
    env = dict(env, ZARVID_RESOURCES=resources)
    try:
        done = subprocess.run([app, "--headless", "--screenshots", str(shots)] + arguments, env=env,
                              capture_output=True, text=True, timeout=120)
    except subprocess.TimeoutExpired:
        fail("the app did not end within 120 s")
    if done.returncode != 0:
        fail("the app ended with status %d" % done.returncode, done.stdout + done.stderr)
    return done.stdout + done.stderr


def rang_in(output, shots):
    """The ringing screen came: the window opened again for it, or (on a slow start) the ring
    came while the first window still ran its frames, which then ended on the ringing scene."""
    return (shots / "zarvid-ringing-1.png").is_file() or " frames, scene 2" in output


def kill_while_armed(app, env, resources, state, shots):
    process = subprocess.Popen([app, "--headless", "--screenshots", str(shots)],
                               env=dict(env, ZARVID_RESOURCES=resources),
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    deadline = time.monotonic() + 110
    while time.monotonic() < deadline:
        if state.is_file() and "armed.1=" in state.read_text():
            process.send_signal(signal.SIGKILL)
            process.wait()
            return
        if process.poll() is not None:
            fail("the app ended before its service armed the entry (status %d)" % process.returncode)
        time.sleep(0.1)
    process.kill()
    fail("the service did not arm the entry within 110 s")


def trial(app, schema, resources, lead, late):
    with tempfile.TemporaryDirectory(prefix="zarvid-kill-") as home:
        env = environment(home)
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
        kill_while_armed(app, env, resources, data / "java" / "service.properties", pathlib.Path(home, "shots0"))

        notices = pathlib.Path(home, "notices.txt")
        later = (due + datetime.timedelta(minutes=late)).strftime("%Y-%m-%dT%H:%M:%S")
        output = run(app, env, resources, ["--now", later], pathlib.Path(home, "shots1"))
        rang = rang_in(output, pathlib.Path(home, "shots1"))
        lines = notices.read_text().splitlines() if notices.is_file() else []
        # A ring is on the desktop too (its notice), a missed one is told: each once.
        ringing = [line for line in lines if "wake up is ringing " + due.strftime("%H:%M") in line]
        told = [line for line in lines if "wake up" in line and "is ringing" not in line]
        expect_ring = late <= 15
        if rang != expect_ring:
            fail("%d minutes late: %s" % (late, "it did not ring" if expect_ring else "it rang"), output)
        if len(told) != (0 if expect_ring else 1) or len(ringing) != (1 if expect_ring else 0):
            fail("%d minutes late: notices %r" % (late, lines), output)
        if not expect_ring and "was due at " + due.strftime("%Y-%m-%d %H:%M") not in told[0]:
            fail("the notice does not say when it was due: %r" % told[0])

        output = run(app, env, resources, ["--now", later], pathlib.Path(home, "shots2"))
        again = [line for line in (notices.read_text().splitlines() if notices.is_file() else [])
                 if "wake up" in line and "is ringing" not in line]
        if rang_in(output, pathlib.Path(home, "shots2")) or again != told:
            fail("%d minutes late: a third start took it again" % late, output)
        print("%d minutes late: %s once" % (late, "rang" if expect_ring else "notified"))


def main():
    app, schema, resources = sys.argv[1:4]
    lead = int(sys.argv[4]) if len(sys.argv) > 4 else 60
    for late in (5, 20):
        trial(app, schema, resources, lead, late)


if __name__ == "__main__":
    main()
