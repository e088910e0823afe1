#!/usr/bin/env python3
"""The real app's ring, snooze, missed and upcoming notices on a notification server of the
test's own (tests/platform/bus/fake_notifications.py), answered from there as a person would.
A stand-in pactl on PATH plays the sound server: it reports the output muted at 30 % and
records what it is told. The window is a real one on SDL's offscreen driver, so that it stays
up until something closes it; each run has a fresh data folder and a pinned clock.

  - An alarm rings with the window closed, and with it open: its notice comes with its three
    answers, critical and resident. "snooze-short" answers the ring as the ringing screen's
    snooze-5 gesture does (a twin run makes that gesture): the same database and service
    state, the volume put back, the window closed; the ring's notice turns into the snooze's
    ("snoozed until ...", Dismiss) in its place. Its Dismiss takes the snooze back, and with nothing
    left armed the app ends.
  - The ringing screen's own done button ends the ring, and its notice is closed.
  - With no sound device the ring's notice is shown again in its place, saying so; the
    ringing screen toasts it (its screenshot is kept) and the log says it in one line.
  - A ring missed by twenty minutes is told with "Snooze 10 min", one missed by two hours
    without; an upcoming repeat offers "Skip this time", answered by "Skipped: next ring ...".

usage: ring_notices_on_bus.py APP SCHEMA RESOURCES FAKES NO_SOUND_CONFIG [LEAD_SECONDS] [SHOTS]
Run by tests/platform/bus/private_bus.py, which gives DBUS_SESSION_BUS_ADDRESS and
ZARVID_TEST_PYTHON. LEAD_SECONDS (default 3): how far after the pinned start the alarm is due;
a slower start only rings it late. SHOTS: where the no-sound run's screenshots are kept.
"""
import datetime
import os
import pathlib
import shutil
import sqlite3
import subprocess
import sys
import tempfile
import time
from urllib.parse import unquote

from PIL import Image

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from notices_on_bus import Server, fail  # noqa: E402

NOW = datetime.datetime(2026, 3, 2, 7, 30, 0)  # a Monday
WAIT = 120
RING_ANSWERS = "snooze-short\x1fSnooze 5 min\x1fsnooze-long\x1fSnooze 10 min\x1fdismiss\x1fDismiss"
# The stand-in sound server: a muted output at 30 %.
PACTL = """#!/bin/sh
printf '%%s\\n' "$*" >> '%s'
case "$1" in
  get-default-sink) echo fake_sink ;;
  get-sink-mute) echo "Mute: yes" ;;
  get-sink-volume) echo "Volume: front-left: 19661 /  30%% / -31.37 dB,   front-right: 19661 /  30%% / -31.37 dB" ;;
  set-*) ;;
  *) exit 1 ;;
esac
"""
RAISED = ["set-sink-volume fake_sink 60%", "set-sink-mute fake_sink 0"]
PUT_BACK = ["set-sink-volume fake_sink 19661 19661", "set-sink-mute fake_sink 1"]
# The ringing screen's gestures, as tests/screens/journeys/ringing has them.
SNOOZE_5 = "frames 30\ndown 307.5 110\nmove 270 110\nmove 230 108\nmove 190 108\nup 190 108\nwait 1\n"
DONE = "frames 30\ntap 307.5 110\nwait 1\n"


def row(memo, moment, daily=False):
    """An alarm's record: once at the moment, or daily at its time."""
    return (memo, moment.year, moment.month, 99 if daily else moment.day, moment.hour, moment.minute, moment.second,
            1 if moment.hour >= 12 else 0, (moment.hour + 11) % 12 + 1)


class Bus:
    """The notification server, with everything it was asked so far."""

    def __init__(self, fakes):
        self.server = Server(fakes)
        self.seen = []

    def update(self):
        self.seen += [(name, fields) for name, fields in self.server.calls() if name != "invoked"]
        return self.seen

    def notices(self, summary=None, key="summary"):
        return [f for name, f in self.update() if name == "Notify" and (summary is None or f[key] == summary)]

    def closed(self):
        return [int(f["id"]) for name, f in self.update() if name == "CloseNotification"]

    def wait(self, what, found, app):
        end = time.monotonic() + WAIT
        while time.monotonic() < end:
            result = found()
            if result:
                return result
            if app.process.poll() is not None:
                break
            time.sleep(0.1)
        fail("%s did not come; the server saw %r" % (what, self.seen), app.output())

    def invoke(self, nid, action):
        # One command at a time: the server reads its next line only once it answered this one.
        self.server.process.stdin.write("invoke %s %s\n" % (nid, action))
        self.server.process.stdin.flush()
        for line in self.server.process.stdout:
            words = line.split()
            if words[0] == "invoked":
                return
            self.seen.append((words[0], dict((w.split("=", 1)[0], unquote(w.split("=", 1)[1])) for w in words[1:])))
        fail("the notification server ended")

    def close(self):
        self.server.close()


class App:
    """One run of the real app in a fresh data folder."""

    def __init__(self, app, resources, schema, rows, state=None, audio=None, now=NOW):
        self.app = app
        self.now = now
        self.home = tempfile.mkdtemp(prefix="zarvid-ring-notices-")
        self.data = pathlib.Path(self.home, "data", "zarvid")
        self.database = self.data / "databases" / "zarvid.sqlite"
        self.database.parent.mkdir(parents=True)
        with sqlite3.connect(self.database) as db:
            db.executescript(pathlib.Path(schema).read_text())
            for r in rows:
                db.execute("insert into zarvid values (?, 'normal.ogg', 'mp3/normal.ogg', 1, 0, ?, ?, ?, ?, ?, ?, ?, ?,"
                           " 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0)", r)
        (self.data / "java").mkdir()
        if state:
            (self.data / "java" / "service.properties").write_text("#zarvid alarm service\n" + state)
        tools = pathlib.Path(self.home, "bin")
        tools.mkdir()
        self.pactl_log = pathlib.Path(self.home, "pactl.txt")
        (tools / "pactl").write_text(PACTL % self.pactl_log)
        (tools / "pactl").chmod(0o755)
        self.env = dict(os.environ, HOME=self.home, XDG_DATA_HOME=self.home + "/data",
                        XDG_CONFIG_HOME=self.home + "/config", TZ="UTC", LANGUAGE="en", LC_ALL="C.UTF-8",
                        SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy", ZARVID_RESOURCES=resources,
                        PATH=str(tools) + os.pathsep + os.environ.get("PATH", ""))
        self.env.pop("XDG_RUNTIME_DIR", None)
        self.env.pop("DISPLAY", None)
        self.env.pop("WAYLAND_DISPLAY", None)
        if audio:
            self.env.update(audio)
        self.log = pathlib.Path(self.home, "output.txt")
        self.process = None

    def start(self, *arguments):
        with open(self.log, "w") as out:
            self.process = subprocess.Popen([self.app, "--now", self.now.isoformat(), *arguments], env=self.env,
                                            stdout=out, stderr=subprocess.STDOUT)

    def script(self, name, text):
        path = pathlib.Path(self.home, name)
        path.write_text(text)
        return str(path)

    def output(self):
        return self.log.read_text(errors="replace") if self.log.is_file() else ""

    def pactl(self):
        told = self.pactl_log.read_text().splitlines() if self.pactl_log.is_file() else []
        return [line for line in told if line.startswith("set-")]

    def state(self):
        path = self.data / "java" / "service.properties"
        if not path.is_file():
            return {}
        return dict(line.split("=", 1) for line in path.read_text().splitlines() if "=" in line)

    def rows(self):
        with sqlite3.connect(self.database) as db:
            return list(db.iterdump())

    def closings(self):
        return self.output().count("window closed; waiting for the next alarm")

    def wait_until(self, what, done):
        end = time.monotonic() + WAIT
        while time.monotonic() < end:
            if done():
                return
            if self.process.poll() is not None and not done():
                fail("the app ended (status %s) before %s" % (self.process.returncode, what), self.output())
            time.sleep(0.1)
        fail("no %s within %d s" % (what, WAIT), self.output())

    def ended(self):
        try:
            self.process.wait(timeout=WAIT)
        except subprocess.TimeoutExpired:
            self.process.kill()
            fail("the app did not end", self.output())
        if self.process.returncode != 0:
            fail("the app ended with status %d" % self.process.returncode, self.output())

    def quit(self):
        subprocess.run([self.app, "--quit"], env=self.env, capture_output=True, timeout=WAIT)
        self.ended()

    def remove(self):
        if self.process and self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        shutil.rmtree(self.home, ignore_errors=True)


def ring_notice(bus, app, summary):
    """The ring's notice once it is up, checked as it must look."""
    notice = bus.wait("the ring's notice", lambda: bus.notices(summary), app)[0]
    hints = notice["hints"].split(",")
    if notice["actions"] != RING_ANSWERS or "urgency:y:2" not in hints or "resident:b:1" not in hints:
        fail("the ring's notice: %r" % notice, app.output())
    return notice


def snoozed_until(app, due):
    """The snooze in the service's state: five minutes after the answer, which came after the due moment."""
    until = app.state().get("snoozed.1")
    if until is None:
        fail("no snooze in the state: %r" % app.state(), app.output())
    moment = datetime.datetime.fromisoformat(until)
    if not due + datetime.timedelta(minutes=5) <= moment <= due + datetime.timedelta(minutes=5 + WAIT / 60):
        fail("snoozed until %s for a ring due at %s" % (moment, due), app.output())
    return moment


def after_snooze(app):
    """What the snooze left, to compare between the notice's answer and the screen's gesture."""
    state = {k: ("(5 min after the answer)" if k == "snoozed.1" else v) for k, v in app.state().items()}
    return state, app.rows()


def answered_from_notice(bus, app, due, window_open):
    """Rings; snooze-short from the notice; then the snooze's Dismiss. Returns what the snooze left."""
    what = "with the window open" if window_open else "with the window closed"
    if window_open:
        app.start("--window")
    else:
        app.start("--background", "--window")
    ring = ring_notice(bus, app, "wake up is ringing")
    # Answered once the ringing screen has raised the volume, as a person would hear it.
    app.wait_until("volume raised by the ringing screen", lambda: app.pactl() == RAISED)
    closings = app.closings()
    bus.invoke(ring["id"], "snooze-short")
    snooze = bus.wait("the snooze's notice", lambda: bus.notices("wake up"), app)[0]
    app.wait_until("window closed", lambda: app.closings() > closings)
    until = snoozed_until(app, due)
    if snooze["shown"] != "snoozed until %02d:%02d" % (until.hour, until.minute) or snooze["actions"] != \
            "dismiss\x1fDismiss":
        fail("%s: the snooze's notice: %r" % (what, snooze), app.output())
    if snooze["replaces"] != ring["id"] or int(ring["id"]) in bus.closed():
        fail("%s: the snooze's notice did not take the ring's place" % what, app.output())
    app.wait_until("volume put back", lambda: app.pactl() == RAISED + PUT_BACK)
    if (app.data / "java" / "volume-restore.properties").exists():
        fail("%s: the volume to put back is still kept" % what, app.output())
    left = after_snooze(app)
    bus.invoke(snooze["id"], "dismiss")
    app.ended()
    if "snoozed.1" in app.state() or int(snooze["id"]) not in bus.closed():
        fail("%s: the snooze's Dismiss left %r" % (what, app.state()), app.output())
    print("%s: rang, snoozed from its notice until %s, the snooze dismissed" % (what, until.strftime("%H:%M")))
    return left


def snoozed_by_gesture(bus, app, due):
    app.start("--background", "--window", "--script", app.script("snooze5.txt", SNOOZE_5))
    ring = ring_notice(bus, app, "wake up is ringing")
    snooze = bus.wait("the snooze's notice", lambda: bus.notices("wake up"), app)[0]
    app.wait_until("window closed", lambda: app.closings() == 2)
    if snooze["replaces"] != ring["id"] or int(ring["id"]) in bus.closed():
        fail("the gesture: the snooze's notice did not take the ring's place", app.output())
    app.wait_until("volume put back", lambda: app.pactl() == RAISED + PUT_BACK)
    snoozed_until(app, due)
    left = after_snooze(app)
    app.quit()
    return left


def dismissed_on_screen(bus, app):
    app.start("--background", "--window", "--script", app.script("done.txt", DONE))
    ring = ring_notice(bus, app, "wake up is ringing")
    app.ended()
    if int(ring["id"]) not in bus.closed() or bus.notices("wake up") or app.pactl() != RAISED + PUT_BACK:
        fail("the done button: the ring's notice was not closed alone (%r)" % bus.seen, app.output())
    print("the ringing screen's done button closed the ring's notice")


def rang_without_sound(bus, app, shots):
    app.start("--background", "--headless", "--screenshots", shots)
    ring = ring_notice(bus, app, "wake up is ringing")
    told = bus.wait("the ring's notice saying it is silent",
                    lambda: [n for n in bus.notices("wake up is ringing") if "No sound device" in n["shown"]], app)[0]
    app.ended()
    if told["replaces"] != ring["id"] or told["actions"] != RING_ANSWERS:
        fail("the silent ring's notice did not take the ring's place: %r" % told, app.output())
    if not told["shown"].endswith("\nNo sound device: ringing without sound."):
        fail("the silent ring's notice says %r" % told["shown"], app.output())
    lines = [line for line in app.output().splitlines() if "no sound device" in line]
    if len(lines) != 1 or "ALSA lib" in app.output():
        fail("the log should say it once, without ALSA's own lines", app.output())
    shot = pathlib.Path(shots, "zarvid-ringing-1.png")
    if not shot.is_file():
        fail("no screenshot of the ringing screen", app.output())
    # The toast's dark band over both snooze pictures (light and deep purple without it), as the
    # ringing screen's no-sound journey sees it.
    image = Image.open(shot).convert("RGB")
    scale = image.height / 800
    for x, y, want in ((148.5, 95, (55, 51, 67)), (460.5, 95, (46, 40, 64))):
        got = image.getpixel((int(x * scale), int((800 - y) * scale)))
        if any(abs(g - w) > 12 for g, w in zip(got, want)):
            fail("no toast on the ringing screen: %r at (%d, %d) in %s" % (got, x, y, shot), app.output())
    print("no sound device: the notice says %r; the log: %s" % (told["shown"], lines[0].strip()))


def missed_and_upcoming(bus, app):
    app.start("--background", "--headless")
    recent = bus.wait("the recent missed notice", lambda: bus.notices("pills was due at 2026-03-02 06:40", "shown"),
                      app)[0]
    old = bus.wait("the old missed notice", lambda: bus.notices("bins was due at 2026-03-02 05:00", "shown"), app)[0]
    if recent["summary"] != "Missed alarm" or recent["actions"] != "snooze-long\x1fSnooze 10 min" or old["actions"]:
        fail("the missed notices: %r, %r" % (recent, old), app.output())
    upcoming = bus.wait("the upcoming notice", lambda: bus.notices("Upcoming alarm"), app)[0]
    if upcoming["shown"] != "gym rings at 08:00" or upcoming["actions"] != "skip\x1fSkip this time":
        fail("the upcoming notice: %r" % upcoming, app.output())
    bus.invoke(recent["id"], "snooze-long")
    snooze = bus.wait("the missed ring's snooze", lambda: bus.notices("pills"), app)[0]
    bus.invoke(upcoming["id"], "skip")
    skipped = bus.wait("the skip's answer", lambda: bus.notices("gym"), app)[0]
    if skipped["shown"] != "Skipped: next ring Tue 08:00" or skipped["replaces"] != upcoming["id"]:
        fail("the skip's answer: %r" % skipped, app.output())
    state = app.state()
    if state.get("skipped.3") != "2026-03-02T08:00" or "snoozed.1" not in state:
        fail("the state after the answers: %r" % state, app.output())
    if not snooze["shown"].startswith("snoozed until 07:1"):
        fail("the missed ring's snooze: %r" % snooze, app.output())
    app.quit()
    print("missed: %r with Snooze 10 min, %r without; upcoming skipped: %r"
          % (recent["shown"], old["shown"], skipped["shown"]))


def main():
    app_path, schema, resources, fakes, no_sound = sys.argv[1:6]
    lead = int(sys.argv[6]) if len(sys.argv) > 6 else 3
    shots = sys.argv[7] if len(sys.argv) > 7 else None
    due = NOW + datetime.timedelta(seconds=lead)
    ringing = [row("wake up", due)]
    runs = []

    def run(body, *args, **kw):
        bus = Bus(fakes)
        app = App(app_path, resources, schema, kw.pop("rows", ringing), **kw)
        try:
            return body(bus, app, *args)
        finally:
            app.remove()
            bus.close()

    for window_open in (False, True):
        runs.append(run(answered_from_notice, due, window_open))
    gesture = run(snoozed_by_gesture, due)
    for left, what in zip(runs, ("with the window closed", "with the window open")):
        if left != gesture:
            fail("%s, the notice's snooze left\n%r\nthe screen's gesture\n%r" % (what, left, gesture))
    print("the notice's snooze left the database and the state as the screen's gesture does")
    run(dismissed_on_screen)
    with tempfile.TemporaryDirectory(prefix="zarvid-no-sound-") as kept:
        target = shots or kept
        os.makedirs(target, exist_ok=True)
        run(rang_without_sound, target, audio={"SDL_AUDIODRIVER": "alsa", "ALSA_CONFIG_PATH": no_sound})
    # Just before the hour ahead of the repeat's 08:00 (kept armed from a run before), so that the
    # service's start comes before it.
    early = NOW.replace(hour=7, minute=0, second=0) - datetime.timedelta(seconds=lead)
    run(missed_and_upcoming, rows=[row("pills", early.replace(hour=6, minute=40, second=0)),
                                   row("bins", early.replace(hour=5, minute=0, second=0)),
                                   row("gym", early.replace(hour=8, minute=0, second=0), daily=True)],
        state="armed.1=2026-03-02T06:40\narmed.2=2026-03-02T05:00\narmed.3=2026-03-02T08:00\n", now=early)


if __name__ == "__main__":
    main()
