#!/usr/bin/env python3
"""The real app's notices go to the notification server on the session bus, and to
notify-send where there is none. A fresh data folder holds one alarm, armed by the
service and missed by twenty minutes (the clock pinned past it), whose memo holds
markup characters and quotes; each start must say once that it was missed:
  - with a notification server (tests/platform/bus) on the bus: through it, the memo
    intact as the server shows it, and notify-send not run;
  - with a bus but no server, and with no bus at all: through notify-send (a stand-in
    on PATH records it), and the log says once why.

usage: notices_on_bus.py APP SCHEMA RESOURCES FAKES
Run by tests/platform/bus/private_bus.py, which gives DBUS_SESSION_BUS_ADDRESS and
ZARVID_TEST_PYTHON.
"""
import os
import pathlib
import sqlite3
import subprocess
import sys
import tempfile
from urllib.parse import unquote

MEMO = 'tea <b>&</b> "Mum\'s"'
DUE = "2026-03-02T07:00"
LATE = "2026-03-02T07:20:00"


def fail(message, output=""):
    print("FAIL: " + message)
    if output:
        print(output)
    sys.exit(1)


def data_folder(home, schema):
    data = pathlib.Path(home, "data", "zarvid")
    database = data / "databases" / "zarvid.sqlite"
    database.parent.mkdir(parents=True)
    with sqlite3.connect(database) as db:
        db.executescript(pathlib.Path(schema).read_text())
        db.execute("insert into zarvid values (?, 'normal.ogg', 'mp3/normal.ogg', 1, 0, 2026, 3, 2, 7, 0, 0,"
                   " 0, 7, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0)", (MEMO,))
    (data / "java").mkdir()
    (data / "java" / "service.properties").write_text("#zarvid alarm service\narmed.1=%s\n" % DUE)


def environment(home, bus):
    bin_dir = pathlib.Path(home, "bin")
    bin_dir.mkdir()
    notify = bin_dir / "notify-send"
    notify.write_text("#!/bin/sh\nprintf '%%s\\n' \"$*\" >> '%s/notices.txt'\n" % home)
    notify.chmod(0o755)
    env = dict(os.environ, HOME=home, XDG_DATA_HOME=home + "/data", XDG_CONFIG_HOME=home + "/config", TZ="UTC",
               LANGUAGE="en", LC_ALL="C.UTF-8", SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy",
               PATH=str(bin_dir) + os.pathsep + os.environ.get("PATH", ""))
    env.pop("XDG_RUNTIME_DIR", None)
    if not bus:
        env.pop("DBUS_SESSION_BUS_ADDRESS", None)
    return env


class Server:
    def __init__(self, fakes):
        self.process = subprocess.Popen([os.environ["ZARVID_TEST_PYTHON"], str(pathlib.Path(fakes, "fake_notifications.py"))],
                                        stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        if not self.process.stdout.readline().startswith("ready"):
            fail("the notification server did not start")

    def calls(self):
        """What it was asked, as (name, fields) in order."""
        self.process.stdin.write("ping\n")
        self.process.stdin.flush()
        calls = []
        for line in self.process.stdout:
            words = line.split()
            if words[0] == "pong":
                return calls
            calls.append((words[0], dict((w.split("=", 1)[0], unquote(w.split("=", 1)[1])) for w in words[1:])))
        fail("the notification server ended")

    def close(self):
        self.process.stdin.close()
        self.process.wait(timeout=20)


def start(app, resources, home, schema, bus):
    data_folder(home, schema)
    env = dict(environment(home, bus), ZARVID_RESOURCES=resources)
    try:
        done = subprocess.run([app, "--headless", "--now", LATE, "--screenshots", home + "/shots"], env=env,
                              capture_output=True, text=True, timeout=120)
    except subprocess.TimeoutExpired:
        fail("the app did not end within 120 s")
    output = done.stdout + done.stderr
    if done.returncode != 0:
        fail("the app ended with status %d" % done.returncode, output)
    notices = pathlib.Path(home, "notices.txt")
    sent = [line for line in (notices.read_text().splitlines() if notices.is_file() else []) if MEMO in line]
    return output, sent


def main():
    app, schema, resources, fakes = sys.argv[1:5]
    with tempfile.TemporaryDirectory(prefix="zarvid-notices-") as home:
        server = Server(fakes)
        output, sent = start(app, resources, home, schema, bus=True)
        shown = [fields for name, fields in server.calls() if name == "Notify" and MEMO in fields["shown"]]
        server.close()
        if len(shown) != 1 or sent:
            fail("with a server: %d notices through it, %d through notify-send" % (len(shown), len(sent)), output)
        if "was due at 2026-03-02 07:00" not in shown[0]["shown"] or shown[0]["app"] != "Zarvid":
            fail("the missed notice says %r" % shown[0], output)
        print("with a server: " + shown[0]["summary"] + " / " + shown[0]["shown"])
    for bus in (True, False):
        with tempfile.TemporaryDirectory(prefix="zarvid-notices-") as home:
            output, sent = start(app, resources, home, schema, bus=bus)
            what = "a bus without a server" if bus else "no bus"
            if len(sent) != 1:
                fail("with %s: %d notices through notify-send" % (what, len(sent)), output)
            said = output.count("desktop notices go through notify-send")
            if said != 1:
                fail("with %s: the fallback was said %d times" % (what, said), output)
            print("with %s: notify-send %s" % (what, sent[0]))


if __name__ == "__main__":
    main()
