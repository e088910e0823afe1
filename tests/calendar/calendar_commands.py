#!/usr/bin/env python3
"""The program's calendar commands as a person runs them: --import into a fresh data folder lists what it
did, a second import of the same file updates, a hostile file changes nothing and says why, and a wrong
command line is status 2."""

import argparse
import fcntl
import glob
import hashlib
import os
import shutil
import socket
import subprocess
import sys
import threading

NOW = "2026-03-02T07:30:00"


def main():
    parser = argparse.ArgumentParser()
    for name in ("--program", "--fixtures", "--work"):
        parser.add_argument(name, required=True)
    args = parser.parse_args()
    shutil.rmtree(args.work, ignore_errors=True)
    os.makedirs(args.work)
    environment = dict(os.environ, XDG_DATA_HOME=os.path.join(args.work, "data"), HOME=args.work, TZ="UTC")
    environment.pop("XDG_RUNTIME_DIR", None)
    database = os.path.join(args.work, "data", "zarvid", "databases", "zarvid.sqlite")
    faults = []

    def run(*words):
        return subprocess.run([args.program, *words, "--now", NOW], env=environment, capture_output=True, text=True)

    def expect(what, result, status, stream, text):
        shown = result.stdout if stream == "out" else result.stderr
        if result.returncode != status or text not in shown:
            faults.append(f"{what}: status {result.returncode}, wanted {status} with {text!r} in\n{shown}")

    floating = os.path.join(args.fixtures, "floating.ics")
    expect("first import", run("--import", floating), 0, "out", "3 added, 0 updated, 1 skipped")
    expect("second import", run("--import=" + floating), 0, "out", "0 added, 3 updated, 1 skipped")
    expect("its report", run("--import", floating), 0, "out",
           'skipped old@phone.example "Already over": the app would not save it')

    def digest():
        with open(database, "rb") as file:
            return hashlib.sha256(file.read()).hexdigest()

    before = digest()
    hostile = os.path.join(args.work, "latin1.ics")
    with open(hostile, "wb") as file:
        file.write(b"BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VEVENT\r\nUID:x\r\nDTSTART:20260310T080000\r\n"
                   b"SUMMARY:Caf\xe9\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n")
    expect("hostile file", run("--import", hostile), 1, "err", "nothing imported: line 6: bytes that are not UTF-8")
    if digest() != before:
        faults.append("the hostile file changed the database")
    # While another process holds the data folder's instance lock, the import is handed to it on its socket
    # (the file's path in hexadecimal) and nothing is written beside it.
    locks = glob.glob(os.path.join(args.work, "data", "zarvid", "zarvid-*.lock"))
    if len(locks) != 1:
        faults.append(f"expected one instance lock, found {locks}")
    else:
        heard = []
        with open(locks[0], "rb") as lock, socket.socket(socket.AF_UNIX, socket.SOCK_STREAM) as server:
            fcntl.flock(lock, fcntl.LOCK_EX | fcntl.LOCK_NB)
            server.bind(locks[0][:-len(".lock")] + ".sock")
            server.listen(1)

            def answer():
                client, _ = server.accept()
                with client:
                    heard.append(client.recv(4096))
                    text = b"the instance says no"
                    client.sendall(b"error %d\n" % len(text) + text)
            instance = threading.Thread(target=answer)
            instance.start()
            expect("instance running", run("--import", floating), 1, "err", "the instance says no")
            instance.join()
        os.unlink(locks[0][:-len(".lock")] + ".sock")
        if heard != [b"import " + os.path.abspath(floating).encode().hex().encode() + b"\n"]:
            faults.append(f"the running instance heard {heard}")
        if digest() != before:
            faults.append("the import beside a running instance changed the database")
    expect("missing file", run("--import", os.path.join(args.work, "none.ics")), 1, "err", "cannot read")

    out = os.path.join(args.work, "out.ics")
    expect("export", run("--export", out), 0, "err", "3 entries exported to " + out)
    with open(out, encoding="utf-8") as file:
        if file.read().count("BEGIN:VEVENT") != 3:
            faults.append("the export does not hold the three entries")
    expect("both", run("--export", out, "--import", floating), 2, "err", "give one of --export and --import")
    expect("beside a window option", run("--export", out, "--headless"), 2, "err", "not '--headless'")
    expect("no value", subprocess.run([args.program, "--import"], env=environment, capture_output=True, text=True), 2,
           "err", "--import needs a value")
    for fault in faults:
        print("FAULT:", fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
