#!/usr/bin/env python3
"""An import while the app runs goes through the running instance: the file's entries reach the
database, the alarm service arms them at once, and the running main screen lists them (a screenshot of
its window, shown by a second start). Nothing but the instance writes the database meanwhile.

usage: running_instance.py --program APP --database PACKAGED --resources DIR --work DIR
"""
import argparse
import datetime
import os
import pathlib
import shutil
import socket
import sqlite3
import subprocess
import sys
import time


def wait_for(condition, seconds):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        if condition():
            return True
        time.sleep(0.1)
    return condition()


def main():
    parser = argparse.ArgumentParser()
    for name in ("--program", "--database", "--resources", "--work"):
        parser.add_argument(name, required=True)
    args = parser.parse_args()
    work = pathlib.Path(args.work)
    shutil.rmtree(work, ignore_errors=True)
    work.mkdir(parents=True)
    env = dict(os.environ, HOME=str(work), XDG_DATA_HOME=str(work / "data"), XDG_CONFIG_HOME=str(work / "config"),
               TZ="UTC", SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy", ZARVID_RESOURCES=args.resources)
    env.pop("XDG_RUNTIME_DIR", None)
    data = work / "data" / "zarvid"
    database = data / "databases" / "zarvid.sqlite"
    database.parent.mkdir(parents=True)
    shutil.copyfile(args.database, database)
    tomorrow = datetime.datetime.now(datetime.timezone.utc) + datetime.timedelta(days=1)
    with sqlite3.connect(database) as db:
        db.execute("insert into zarvid values ('tomorrow', 'normal.ogg', 'mp3/normal.ogg', 1, 0, ?, ?, ?, 7, 0, 0,"
                   " 0, 7, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0)", (tomorrow.year, tomorrow.month, tomorrow.day))
        # The help overlay was dismissed long ago: the screenshot shows the list itself.
        db.execute("update config set tuto=1")
    day = tomorrow.strftime("%Y%m%d")
    calendar = work / "dates.ics"
    calendar.write_text("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Test//Test//EN\r\n"
                        "BEGIN:VEVENT\r\nUID:dentist@test\r\nDTSTART:" + day + "T093000\r\nSUMMARY:Dentist\r\n"
                        "END:VEVENT\r\nBEGIN:VEVENT\r\nUID:pills@test\r\nDTSTART:20260101T200000\r\n"
                        "RRULE:FREQ=DAILY\r\nSUMMARY:Pills\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n")
    shots = work / "shots"
    first = subprocess.Popen([args.program, "--background", "--headless", "--screenshots", str(shots)], env=env,
                             stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    faults = []
    try:
        def listening():
            path = next(data.glob("zarvid-*.sock"), None)
            with socket.socket(socket.AF_UNIX, socket.SOCK_STREAM) as client:
                try:
                    client.connect(str(path))
                    client.sendall(b"nothing\n")
                    return True
                except (OSError, TypeError):
                    return False
        if not wait_for(listening, 60):
            faults.append("the instance's socket did not open")
            return 1
        imported = subprocess.run([args.program, "--import", str(calendar)], env=env, capture_output=True, text=True,
                                  timeout=90)
        if imported.returncode != 0 or "2 added, 0 updated, 0 skipped" not in imported.stdout:
            faults.append(f"import through the instance: status {imported.returncode}\n{imported.stdout}{imported.stderr}")
        with sqlite3.connect(database) as db:
            memos = [row[0] for row in db.execute("select memo from zarvid order by rowid")]
        if memos != ["tomorrow", "Dentist", "Pills"]:
            faults.append(f"the database holds {memos}")
        state = data / "java" / "service.properties"

        def armed():
            text = state.read_text() if state.exists() else ""
            return all(f"armed.{rowid}=" in text for rowid in (1, 2, 3))
        if not wait_for(armed, 30):
            faults.append("the service did not arm the imported entries:\n"
                          + (state.read_text() if state.exists() else "(no state file)"))
        shown = subprocess.run([args.program, "--headless", "--screenshots", str(shots)], env=env, capture_output=True,
                               text=True, timeout=30)
        if shown.returncode != 0 or not wait_for(lambda: (shots / "zarvid-shown-1.png").exists(), 30):
            faults.append("the running instance did not show its window: " + shown.stderr)
        # With the window open the main screen is built again at once and lists the new entry.
        walk = work / "walk.ics"
        walk.write_text("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Test//Test//EN\r\nBEGIN:VEVENT\r\n"
                        "UID:walk@test\r\nDTSTART:20260101T063000\r\nRRULE:FREQ=WEEKLY;BYDAY=SA,SU\r\n"
                        "SUMMARY:Walk\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n")
        shown_walk = subprocess.run([args.program, "--import", str(walk)], env=env, capture_output=True, text=True,
                                    timeout=90)
        if shown_walk.returncode != 0 or "1 added" not in shown_walk.stdout:
            faults.append(f"import into the shown window: {shown_walk.stdout}{shown_walk.stderr}")
        again = subprocess.run([args.program, "--import", str(calendar)], env=env, capture_output=True, text=True,
                               timeout=90)
        if again.returncode != 0 or "0 added, 2 updated, 0 skipped" not in again.stdout:
            faults.append(f"second import through the instance: status {again.returncode}\n{again.stdout}{again.stderr}")
        hostile = work / "bad.ics"
        hostile.write_bytes(b"BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nSUMMARY:Caf\xe9\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n")
        refused = subprocess.run([args.program, "--import", str(hostile)], env=env, capture_output=True, text=True,
                                 timeout=90)
        if refused.returncode != 1 or "not UTF-8" not in refused.stderr:
            faults.append(f"a hostile file through the instance: status {refused.returncode}: {refused.stderr}")
    finally:
        subprocess.run([args.program, "--quit"], env=env, capture_output=True, timeout=60)
        try:
            out, err = first.communicate(timeout=30)
        except subprocess.TimeoutExpired:
            first.kill()
            out, err = first.communicate()
        for fault in faults:
            print("FAULT:", fault)
        if faults:
            print("--- the instance's stderr\n" + err)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
