#!/usr/bin/env python3
"""The start at login makes no window at all: under a real X server (Xvfb) with a
window manager (twm), the app started with --background and an entry armed for
tomorrow keeps running while the root window sees no window created or mapped
(xev on the root's substructure sees every one, however briefly it lives). A
second start then shows the running instance's window: the watch sees it created,
and the window has the app's class, so the watch would have seen one before.
--quit ends the instance.

usage: background_start.py APP SCHEMA RESOURCES WORK_DIR
"""
import datetime
import os
import pathlib
import re
import shutil
import sqlite3
import subprocess
import sys
import time

APP_ID = "com.brellix.zarvid"


def wait_for(condition, seconds):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        if condition():
            return True
        time.sleep(0.1)
    return condition()


class Run:
    def __init__(self, work):
        self.work = work
        self.processes = []

    def start(self, name, command, env, **options):
        log = open(self.work / (name + ".log"), "w")
        process = subprocess.Popen(command, env=env, stdout=log, stderr=subprocess.STDOUT, text=True, **options)
        self.processes.append((name, process))
        return process

    def log(self, name):
        path = self.work / (name + ".log")
        return path.read_text(errors="replace") if path.exists() else ""

    def fail(self, message):
        print("FAIL: " + message)
        for name, _ in self.processes:
            print(f"--- {name}\n{self.log(name)[-4000:]}")
        self.stop()
        sys.exit(1)

    def stop(self):
        for _, process in reversed(self.processes):
            if process.poll() is None:
                process.kill()
                process.wait()


def start_xvfb(run):
    read_end, write_end = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                              pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    run.processes.append(("Xvfb", server))
    os.close(write_end)
    with os.fdopen(read_end) as pipe:
        number = pipe.readline().strip()
    if not number:
        run.fail("Xvfb did not start")
    return ":" + number


def created_windows(run):
    """The windows the root has seen created so far, as xev tells them."""
    return re.findall(r"CreateNotify event[^\n]*\n\s*parent 0x[0-9a-f]+, window (0x[0-9a-f]+)", run.log("watch"))


def main():
    app, schema, resources, work = sys.argv[1:5]
    work = pathlib.Path(work)
    shutil.rmtree(work, ignore_errors=True)
    home = work / "home"
    data = home / "data" / "zarvid"
    (data / "databases").mkdir(parents=True)
    run = Run(work)
    try:
        watch_background_start(run, app, schema, resources, home, data)
    finally:
        # Whatever ends the run, nothing it started outlives it.
        run.stop()
    print("the background start made no window; a second start showed one; --quit ended the instance")


def watch_background_start(run, app, schema, resources, home, data):
    work = run.work
    display = start_xvfb(run)
    env = dict(os.environ, DISPLAY=display, HOME=str(home), XDG_DATA_HOME=str(home / "data"),
               XDG_CONFIG_HOME=str(home / "config"), TZ="UTC", SDL_AUDIODRIVER="dummy", ZARVID_RESOURCES=resources)
    for name in ("XDG_RUNTIME_DIR", "SDL_VIDEODRIVER", "WAYLAND_DISPLAY"):
        env.pop(name, None)
    tomorrow = datetime.datetime.now(datetime.timezone.utc) + datetime.timedelta(days=1)
    with sqlite3.connect(data / "databases" / "zarvid.sqlite") as db:
        db.executescript(pathlib.Path(schema).read_text())
        db.execute("insert into zarvid values ('tomorrow', 'normal.ogg', 'mp3/normal.ogg', 1, 0, ?, ?, ?, 7, 0, 0,"
                   " 0, 7, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0)", (tomorrow.year, tomorrow.month, tomorrow.day))

    # Fonts every X server has, so that twm needs nothing beyond xfonts-base.
    twmrc = work / "twmrc"
    twmrc.write_text("".join(f'{kind}Font "fixed"\n' for kind in ("Title", "Resize", "Menu", "Icon", "IconManager")))
    manager = run.start("twm", ["twm", "-f", str(twmrc)], dict(env, LANG="C", LC_ALL="C"))
    # The window manager's own windows come first; the watch starts once it has settled.
    time.sleep(1.5)
    if manager.poll() is not None:
        run.fail("twm did not start")
    run.start("watch", ["stdbuf", "-oL", "xev", "-root", "-event", "substructure"], env)
    time.sleep(1.0)
    before = len(created_windows(run))

    first = run.start("background", [app, "--background"], env)
    autostart = home / "config" / "autostart" / "zarvid.desktop"
    if not wait_for(lambda: autostart.exists() and "waiting for the next alarm" in run.log("background"), 90):
        run.fail("the background start did not arm its entry and settle without its window")
    time.sleep(1.0)
    if first.poll() is not None:
        run.fail(f"the background start ended (status {first.returncode}) although an entry is armed")
    made = created_windows(run)[before:]
    if made:
        run.fail(f"the background start made {len(made)} window(s): {made}")

    second = subprocess.run([app], env=env, capture_output=True, text=True, timeout=60)
    if second.returncode != 0:
        run.fail(f"the second start ended with status {second.returncode}: {second.stderr}")

    def shown():
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--classname", APP_ID], env=env,
                               capture_output=True, text=True)
        return found.returncode == 0 and found.stdout.split()
    if not wait_for(shown, 60):
        run.fail("the second start did not show the running instance's window")
    if not created_windows(run)[before:]:
        run.fail("the watch did not see the shown window created: it could not have seen one before")

    quit_run = subprocess.run([app, "--quit"], env=env, capture_output=True, text=True, timeout=60)
    if quit_run.returncode != 0 or not wait_for(lambda: first.poll() is not None, 30):
        run.fail(f"--quit did not end the instance (status {quit_run.returncode}: {quit_run.stderr})")


if __name__ == "__main__":
    main()
