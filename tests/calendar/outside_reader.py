#!/usr/bin/env python3
"""An outside reader of the app's calendar export: python3-icalendar reads the file and dateutil's rrule
expands each event's rule; for every entry its next ten occurrences after the export moment must be the
core's own next rings (nextRingAfter applied ten times, as calendar_ring_times prints them)."""

import argparse
import datetime
import os
import shutil
import sqlite3
import subprocess
import sys

from dateutil import rrule
import icalendar

NOW = "2026-03-02T07:30:00"
COUNT = 10


def make_database(packaged, fixture, data_home):
    folder = os.path.join(data_home, "zarvid", "databases")
    os.makedirs(folder)
    database = os.path.join(folder, "zarvid.sqlite")
    shutil.copyfile(packaged, database)
    with sqlite3.connect(database) as connection, open(fixture, encoding="utf-8") as sql:
        connection.executescript(sql.read())
    return database


def occurrences(event, after):
    """The next COUNT starts after `after`, by the event's own DTSTART and RRULE, as another calendar sees them."""
    start = event.decoded("DTSTART")
    if "RRULE" not in event:
        return [start] if start > after else []
    rule = rrule.rrulestr(event["RRULE"].to_ical().decode(), dtstart=start)
    found = []
    moment = after
    while len(found) < COUNT:
        moment = rule.after(moment)
        if moment is None:
            break
        found.append(moment)
    return found


def core_rings(tool, database):
    out = subprocess.run([tool, database, NOW, str(COUNT)], check=True, capture_output=True, text=True).stdout
    rings = {}
    for line in out.splitlines():
        uid, *moments = line.split(" ")
        rings[uid] = [datetime.datetime.fromisoformat(m) for m in moments]
    return rings


def main():
    parser = argparse.ArgumentParser()
    for name in ("--program", "--ring-times", "--database", "--fixture", "--work"):
        parser.add_argument(name, required=True)
    args = parser.parse_args()
    shutil.rmtree(args.work, ignore_errors=True)
    data_home = os.path.join(args.work, "data")
    database = make_database(args.database, args.fixture, data_home)
    environment = dict(os.environ, XDG_DATA_HOME=data_home, HOME=args.work, TZ="UTC")
    exported = subprocess.run([args.program, "--export", "-", "--now", NOW], env=environment, check=True,
                              capture_output=True).stdout
    calendar = icalendar.Calendar.from_ical(exported)
    events = {str(event["UID"]): event for event in calendar.walk("VEVENT")}
    rings = core_rings(args.ring_times, database)
    after = datetime.datetime.fromisoformat(NOW)
    faults = []
    if sorted(events) != sorted(rings):
        faults.append(f"the export names {sorted(events)}, the database {sorted(rings)}")
    for uid, event in events.items():
        summary = str(event.get("SUMMARY", ""))
        if str(event.get("X-ZARVID-TIMER", "")) == "PAUSED":
            # A paused timer rings only once resumed: it carries its time left and no alarm.
            if event.walk("VALARM") or rings.get(uid):
                faults.append(f"{summary}: a paused timer with an alarm or a ring")
            continue
        seen = occurrences(event, after)
        if seen != rings.get(uid):
            faults.append(f"{summary}: the calendar says {[str(m) for m in seen]}, the core "
                          f"{[str(m) for m in rings.get(uid, [])]}")
        if not seen:
            faults.append(f"{summary}: no occurrence to compare")
    kinds = {str(event.get("X-ZARVID-KIND")) for event in events.values()}
    if kinds != {"ALARM", "TIMER"} or len(events) != 13:
        faults.append(f"expected 13 events of both kinds, read {len(events)} of {kinds}")
    for fault in faults:
        print("FAULT:", fault)
    print(f"{len(events)} events read, {len(faults)} faults")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
