#!/usr/bin/env python3
"""Runs journeys of the main screen's commands: one or more scripts played one after the other in
the same data folder (a restart between them), each followed by checks of the database it left.

    commands_journey.py --driver run_journey.py --app zarvid-app --work DIR --name NAME
                        --lang LANG [--now MOMENT] [--fixture FILE.sql --schema schema.sql]
                        SCRIPT [SCRIPT...]

Each script is a shell script with run_journey.py's "#expect" lines (checked against that run's own
dumps and screenshots), and lines

    #db "QUERY" "RESULT"      the query's rows, columns joined by "|" and rows by ";", read RESULT
                              from the database once that run is over

The fixture (if any) is the first run's database; later runs find what the earlier ones left.
Set ZARVID_JOURNEY_SHOTS to a folder to keep the screenshots there as NAME-LANG.png.
"""

import argparse
import importlib
import os
import shlex
import shutil
import sqlite3
import sys


def load_driver(path):
    # The driver sits beside the other journeys, not on the module path.
    sys.path.insert(0, os.path.dirname(os.path.abspath(path)))
    return importlib.import_module(os.path.splitext(os.path.basename(path))[0])


def database_checks(script):
    checks = []
    with open(script, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            head, _, rest = line.strip().partition(" ")
            if head == "#db":
                checks.append((number, shlex.split(rest)))
    return checks


def query(database, text):
    connection = sqlite3.connect(f"file:{database}?mode=ro", uri=True)
    try:
        rows = connection.execute(text).fetchall()
    finally:
        connection.close()
    return ";".join("|".join("" if v is None else str(v) for v in row) for row in rows)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--driver", required=True)
    parser.add_argument("--app", required=True)
    parser.add_argument("--work", required=True)
    parser.add_argument("--name", required=True)
    parser.add_argument("--lang", default="en_US.UTF-8")
    parser.add_argument("--tz", default="Asia/Seoul")
    parser.add_argument("--now")
    parser.add_argument("--schema")
    parser.add_argument("--fixture")
    parser.add_argument("scripts", nargs="+")
    args = parser.parse_args()
    driver = load_driver(args.driver)

    shutil.rmtree(args.work, ignore_errors=True)
    os.makedirs(args.work)
    env = dict(os.environ)
    for name in ("LC_ALL", "LANGUAGE", "LC_MESSAGES"):
        env.pop(name, None)
    env.update({"XDG_DATA_HOME": os.path.join(args.work, "data"), "TZ": args.tz, "LANG": args.lang,
                "SDL_VIDEODRIVER": "offscreen", "SDL_AUDIODRIVER": "dummy"})
    database = os.path.join(args.work, "data", "zarvid", "databases", "zarvid.sqlite")
    language = args.lang.split("_")[0].split(".")[0]
    failures = 0
    for run, script in enumerate(args.scripts, 1):
        out_dir = os.path.join(args.work, f"out-{run}")
        command = [args.app, "--headless", "--script", script, "--screenshots", out_dir]
        if args.now:
            command += ["--now", args.now]
        if run == 1 and args.fixture:
            fixture = os.path.join(args.work, "fixture.sqlite")
            driver.make_database(args.schema, args.fixture, fixture)
            command += ["--database", fixture]
        status = driver.run_app(command, env, True)
        if status != 0:
            print(f"commands_journey: {args.name}: run {run} ({script}) ended with {status}")
            return 1
        for line, only, words in driver.parse_checks(script):
            if only and only != language:
                continue
            try:
                problem = driver.run_check(words, out_dir)
            except (OSError, ValueError, IndexError) as error:
                problem = f"cannot check: {error}"
            if problem:
                failures += 1
                print(f"{script}:{line}: {' '.join(words)}: {problem}")
        for line, (text, want) in database_checks(script):
            try:
                got = query(database, text)
            except sqlite3.Error as error:
                got = f"(cannot read: {error})"
            if got != want:
                failures += 1
                print(f"{script}:{line}: {text}: {got!r}, not {want!r}")
        keep = os.environ.get("ZARVID_JOURNEY_SHOTS")
        if keep:
            os.makedirs(keep, exist_ok=True)
            for name in sorted(os.listdir(out_dir)):
                if name.endswith(".png"):
                    shutil.copyfile(os.path.join(out_dir, name), os.path.join(keep, f"{name[:-4]}-{language}.png"))
    print(f"commands_journey: {args.name}: {failures} failed checks")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
