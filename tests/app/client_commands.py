#!/usr/bin/env python3
"""The command line's requests against a fixture database: --list (columns and JSON) and --skip
with no instance running (read from the data folder; the skip saved in the service's state, the
database never written), then the same through a running instance's socket; wrong arguments get
the usage message and status 2, an unknown rowid or nothing ringing a clear error and status 1.
Last, --snooze answers a real ring of the instance (its notice through a stand-in notify-send),
which then has nothing left for --dismiss.

usage: client_commands.py APP SCHEMA RESOURCES
"""
import hashlib
import json
import os
import pathlib
import socket
import sqlite3
import subprocess
import sys
import tempfile
import time

NOW = "2026-03-02T07:30:00"  # a Monday
E = 99

# memo, kind, weekOn, year, month, day, hour24, minute, weekdays Sunday first, onoff, offDay
ENTRIES = [
    ("wake up", 1, 0, 2026, 3, E, 7, 0, (0,) * 7, 1, 0),
    ("gym", 1, 1, 2026, 3, 2, 18, 30, (0, 1, 0, 1, 0, 1, 0), 1, 0),
    ("", 2, 0, 0, 0, 0, 0, 0, (0,) * 7, 0, 25),
    ("dentist", 1, 0, 2026, 3, 10, 9, 15, (0,) * 7, 1, 0),
    ("주간 회의", 1, 1, 2026, 3, 3, 10, 0, (0, 0, 1, 0, 0, 0, 0), 0, 0),
]

LIST = """\
ROWID  KIND   ON   NEXT RING            REPEAT              MEMO
    1  alarm  on   {wake}  daily               wake up
    2  alarm  on   {gym}  weekly Mon,Wed,Fri  gym
    3  timer  off  -                    paused
    4  alarm  on   2026-03-10T09:15:00  once                dentist
    5  alarm  off  -                    weekly Tue          주간 회의
"""

WRONG = [
    (["--skip"], "--skip needs a value"),
    (["--skip", "0"], "--skip wants the rowid of an entry"),
    (["--skip", "two"], "--skip wants the rowid of an entry"),
    (["--snooze", "0"], "--snooze wants minutes from 1 to 60"),
    (["--snooze", "61"], "--snooze wants minutes from 1 to 60"),
    (["--snooze", "5m"], "--snooze wants minutes from 1 to 60"),
    (["--json"], "--json goes with --list"),
    (["--list", "--dismiss"], "--list and --dismiss cannot be given together"),
    (["--list", "--background"], "--list takes no other option than --now and --verbose"),
]


def fail(message, instance=None):
    print("FAIL: " + message)
    if instance is not None:
        instance.kill()
        out, err = instance.communicate()
        print("--- instance's stdout\n" + out + "\n--- stderr\n" + err)
    sys.exit(1)


def run(app, env, *arguments):
    return subprocess.run([app, *arguments], env=env, capture_output=True, text=True, timeout=120)


def expect(result, status, out, err, what, instance=None):
    if result.returncode != status or result.stdout != out or err not in result.stderr:
        fail("%s: status %d, stdout %r, stderr %r; wanted %d, %r and %r in stderr"
             % (what, result.returncode, result.stdout, result.stderr, status, out, err), instance)


def make_database(path, schema):
    path.parent.mkdir(parents=True)
    with sqlite3.connect(path) as db:
        db.executescript(pathlib.Path(schema).read_text())
        for memo, kind, week_on, year, month, day, hour, minute, days, onoff, off_day in ENTRIES:
            db.execute("insert into zarvid values (?, 'normal.ogg', 'mp3/normal.ogg', ?, ?, ?, ?, ?, ?, ?, 0, 0, 7,"
                       " ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, 0)",
                       (memo, kind, week_on, year, month, day, hour, minute, *days, onoff, off_day))


def digest(path):
    return hashlib.sha256(path.read_bytes()).hexdigest()


def check_arguments(app, env):
    for arguments, message in WRONG:
        expect(run(app, env, *arguments), 2, "", "zarvid-app: " + message, " ".join(arguments))
        if "Try 'zarvid-app --help' for more information." not in run(app, env, *arguments).stderr:
            fail(" ".join(arguments) + ": no hint to --help")


def check_without_instance(app, env, data, database):
    before = digest(database)
    expect(run(app, env, "--list", "--now", NOW), 0,
           LIST.format(wake="2026-03-03T07:00:00", gym="2026-03-02T18:30:00"), "", "--list without an instance")
    listed = json.loads(run(app, env, "--list", "--json", "--now", NOW).stdout)
    if [(e["rowid"], e["kind"], e["on"], e["next"], e["repeat"], e["memo"]) for e in listed] != [
            (1, "alarm", True, "2026-03-03T07:00:00", "daily", "wake up"),
            (2, "alarm", True, "2026-03-02T18:30:00", "weekly Mon,Wed,Fri", "gym"),
            (3, "timer", False, None, "paused", ""),
            (4, "alarm", True, "2026-03-10T09:15:00", "once", "dentist"),
            (5, "alarm", False, None, "weekly Tue", "주간 회의")]:
        fail("--list --json without an instance: %r" % listed)
    if (data / "java" / "service.properties").exists():
        fail("--list wrote the service's state")
    expect(run(app, env, "--skip", "1", "--now", NOW), 0, "Skipped: next ring Wed 07:00\n", "", "--skip 1")
    expect(run(app, env, "--skip", "1", "--now", NOW), 0, "Already skipped: next ring Wed 07:00\n", "",
           "--skip 1 again")
    expect(run(app, env, "--list", "--now", NOW), 0,
           LIST.format(wake="2026-03-04T07:00:00", gym="2026-03-02T18:30:00"), "", "--list after the skip")
    state = (data / "java" / "service.properties").read_text()
    if "skipped.1=2026-03-03T07:00\n" not in state:
        fail("the skip is not in the service's state:\n" + state)
    for arguments, message in [(["--skip", "99"], "no entry with rowid 99"),
                               (["--skip", "3"], "entry 3 is not a repeating alarm"),
                               (["--skip", "5"], "entry 5 is switched off"),
                               (["--snooze", "5"], "nothing is ringing"), (["--dismiss"], "nothing is ringing")]:
        expect(run(app, env, *arguments), 1, "", "zarvid-app: " + message, " ".join(arguments))
    if digest(database) != before:
        fail("a request without an instance wrote the database")


def start_instance(app, env, data):
    instance = subprocess.Popen([app, "--background", "--headless", "--now", NOW], env=env,
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    end = time.monotonic() + 60
    while time.monotonic() < end:
        path = next(data.glob("zarvid-*.sock"), None)
        if path is not None:
            with socket.socket(socket.AF_UNIX, socket.SOCK_STREAM) as client:
                try:
                    client.connect(str(path))
                    return instance
                except OSError:
                    pass
        if instance.poll() is not None:
            fail("the instance ended at its start", instance)
        time.sleep(0.1)
    fail("no instance socket in " + str(data), instance)


def check_with_instance(app, env, data, database):
    instance = start_instance(app, env, data)
    before = digest(database)
    # The instance's own clock: the --now of a request is for a run without one.
    expect(run(app, env, "--list"), 0, LIST.format(wake="2026-03-04T07:00:00", gym="2026-03-02T18:30:00"), "",
           "--list through the instance", instance)
    expect(run(app, env, "--skip", "2"), 0, "Skipped: next ring Wed 18:30\n", "", "--skip 2 through the instance",
           instance)
    expect(run(app, env, "--list"), 0, LIST.format(wake="2026-03-04T07:00:00", gym="2026-03-04T18:30:00"), "",
           "--list after the instance's skip", instance)
    listed = json.loads(run(app, env, "--list", "--json").stdout)
    if [e["next"] for e in listed] != ["2026-03-04T07:00:00", "2026-03-04T18:30:00", None, "2026-03-10T09:15:00", None]:
        fail("--list --json through the instance: %r" % listed, instance)
    for arguments, message in [(["--skip", "99"], "no entry with rowid 99"), (["--dismiss"], "nothing is ringing"),
                               (["--snooze", "10"], "nothing is ringing")]:
        expect(run(app, env, *arguments), 1, "", "zarvid-app: " + message, " ".join(arguments), instance)
    state = (data / "java" / "service.properties").read_text()
    if "skipped.2=2026-03-02T18:30\n" not in state or "skipped.1=2026-03-03T07:00\n" not in state:
        fail("the instance's state lost a skip:\n" + state, instance)
    if digest(database) != before:
        fail("a request through the instance wrote the database", instance)
    quit_run = run(app, env, "--quit")
    if quit_run.returncode != 0:
        fail("--quit: " + quit_run.stderr, instance)
    try:
        instance.communicate(timeout=30)
    except subprocess.TimeoutExpired:
        fail("--quit did not end the instance", instance)


def check_answering(app, env, schema, home):
    """An entry due a few seconds after the instance's start rings; --snooze answers it."""
    data = pathlib.Path(home, "data", "zarvid")
    database = data / "databases" / "zarvid.sqlite"
    database.parent.mkdir(parents=True)
    with sqlite3.connect(database) as db:
        db.executescript(pathlib.Path(schema).read_text())
        db.execute("insert into zarvid values ('tea', 'normal.ogg', 'mp3/normal.ogg', 1, 0, 2026, 3, 2, 7, 30, 4, 0, 7,"
                   " 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0)")
    tools = pathlib.Path(home, "bin")
    tools.mkdir()
    notices = pathlib.Path(home, "notices.txt")
    stand_in = tools / "notify-send"
    stand_in.write_text("#!/bin/sh\nprintf '%%s\\n' \"$*\" >> '%s'\n" % notices)
    stand_in.chmod(0o755)
    env = dict(env, HOME=home, XDG_DATA_HOME=home + "/data", XDG_CONFIG_HOME=home + "/config",
               PATH=str(tools) + os.pathsep + env["PATH"])
    instance = start_instance(app, env, data)
    end = time.monotonic() + 60
    while "tea is ringing 07:30" not in (notices.read_text() if notices.exists() else ""):
        if time.monotonic() > end or instance.poll() is not None:
            fail("the entry did not ring", instance)
        time.sleep(0.1)
    expect(run(app, env, "--snooze", "5"), 0, "", "", "--snooze 5 while it rings", instance)
    listed = json.loads(run(app, env, "--list", "--json").stdout)
    if not listed[0]["next"].startswith("2026-03-02T07:35:"):
        fail("--list after the snooze: %r" % listed, instance)
    # Notices go out on a thread of their own: the stand-in may write its line a moment after the reply.
    end = time.monotonic() + 10
    while "tea snoozed until 07:35" not in notices.read_text():
        if time.monotonic() > end:
            fail("no notice of the snooze:\n" + notices.read_text(), instance)
        time.sleep(0.1)
    expect(run(app, env, "--dismiss"), 1, "", "zarvid-app: nothing is ringing", "--dismiss after the snooze", instance)
    run(app, env, "--quit")
    try:
        instance.communicate(timeout=30)
    except subprocess.TimeoutExpired:
        fail("--quit did not end the instance", instance)


def main():
    app, schema, resources = sys.argv[1:4]
    with tempfile.TemporaryDirectory(prefix="zarvid-client-") as home:
        env = dict(os.environ, HOME=home, XDG_DATA_HOME=home + "/data", XDG_CONFIG_HOME=home + "/config",
                   TZ="UTC", LANG="en_US.UTF-8", LANGUAGE="en", SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy",
                   ZARVID_RESOURCES=resources)
        env.pop("XDG_RUNTIME_DIR", None)
        env.pop("LC_ALL", None)
        env.pop("LC_MESSAGES", None)
        data = pathlib.Path(home, "data", "zarvid")
        database = data / "databases" / "zarvid.sqlite"
        make_database(database, schema)
        check_arguments(app, env)
        check_without_instance(app, env, data, database)
        check_with_instance(app, env, data, database)
    with tempfile.TemporaryDirectory(prefix="zarvid-client-") as home:
        check_answering(app, env, schema, home)
    print("--list and --skip work with and without a running instance; --snooze answers a ring;"
          " wrong requests are refused")


if __name__ == "__main__":
    main()
