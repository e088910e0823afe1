#!/usr/bin/env python3
"""One instance per user: the app started in the background with an entry armed
for tomorrow keeps running without a window; a second start makes it show its
window (a headless screenshot) and ends at once, even while another client sits
connected to the instance's socket saying nothing; the socket answers in its
framing and refuses unknown and over-long requests, logging them once without
their bytes; --quit ends it for good while the entry stays armed (its autostart
entry stays); --quit with nothing running says so and does not start the app;
--quit while another process holds the lock waits for that one's socket to come.

usage: single_instance.py APP SCHEMA RESOURCES
"""
import datetime
import fcntl
import os
import pathlib
import socket
import sqlite3
import subprocess
import sys
import tempfile
import threading
import time


def fail(message, first=None):
    print("FAIL: " + message)
    if first is not None:
        first.kill()
        out, err = first.communicate()
        print("--- first instance's stdout\n" + out + "\n--- stderr\n" + err)
    sys.exit(1)


def wait_for(condition, seconds):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        if condition():
            return True
        time.sleep(0.1)
    return condition()


def exchange(path, request):
    """Sends raw bytes and reads the reply: (status, text), None when the instance closed without one."""
    with socket.socket(socket.AF_UNIX, socket.SOCK_STREAM) as client:
        client.settimeout(30)
        client.connect(str(path))
        client.sendall(request)
        reply = b""
        while True:
            try:
                chunk = client.recv(4096)
            except ConnectionResetError:
                break  # the instance closed on the rest of an over-long request, after its reply
            if not chunk:
                break
            reply += chunk
    if not reply:
        return None
    head, _, body = reply.partition(b"\n")
    status, length = head.decode().split(" ")
    if int(length) != len(body):
        raise AssertionError("reply %r: its length does not match its text" % reply)
    return status, body.decode()


def check_socket(socket_path, first):
    # A request over the bound, and the same unknown word twice: refused, logged once, never echoed.
    cases = [(b"x" * 2000 + b"\n", ("error", "request too long")),
             (b"open-the-pod-bay-doors\n", ("error", "unknown request")),
             (b"open-the-pod-bay-doors\n", ("error", "unknown request")),
             (b"show\n", ("ok", ""))]
    for request, expected in cases:
        got = exchange(socket_path, request)
        if got != expected:
            fail("the instance answered %r with %r, not %r" % (request[:40], got, expected), first)


def serve_late(path, delay, heard):
    """Stands for an instance that takes `delay` seconds to open its socket, then answers one request."""
    time.sleep(delay)
    # A stale socket file is replaced, as the instance's own server does.
    path.unlink(missing_ok=True)
    with socket.socket(socket.AF_UNIX, socket.SOCK_STREAM) as server:
        server.bind(str(path))
        server.listen(1)
        server.settimeout(60)
        client, _ = server.accept()
        with client:
            heard.append(client.recv(1024))
            client.sendall(b"ok 0\n")


def check_wait_for_a_starting_instance(app, env, data):
    lock = next(data.glob("zarvid-*.lock"))
    socket_path = lock.with_suffix(".sock")
    heard = []
    with open(lock, "a") as held:
        fcntl.flock(held, fcntl.LOCK_EX)
        # Longer than a start used to be given.
        server = threading.Thread(target=serve_late, args=(socket_path, 6, heard))
        server.start()
        quit_run = subprocess.run([app, "--quit"], env=env, capture_output=True, text=True, timeout=90)
        server.join()
    socket_path.unlink()
    if quit_run.returncode != 0 or heard != [b"quit\n"]:
        fail("--quit did not wait for the starting instance: status %d, it heard %r, %r"
             % (quit_run.returncode, heard, quit_run.stderr))


def main():
    app, schema, resources = sys.argv[1:4]
    with tempfile.TemporaryDirectory(prefix="zarvid-instance-") as home:
        env = dict(os.environ, HOME=home, XDG_DATA_HOME=home + "/data", XDG_CONFIG_HOME=home + "/config",
                   TZ="UTC", SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy", ZARVID_RESOURCES=resources)
        env.pop("XDG_RUNTIME_DIR", None)
        data = pathlib.Path(home, "data", "zarvid")
        database = data / "databases" / "zarvid.sqlite"
        database.parent.mkdir(parents=True)
        tomorrow = datetime.datetime.now(datetime.timezone.utc) + datetime.timedelta(days=1)
        with sqlite3.connect(database) as db:
            db.executescript(pathlib.Path(schema).read_text())
            db.execute("insert into zarvid values ('tomorrow', 'normal.ogg', 'mp3/normal.ogg', 1, 0, ?, ?, ?, 7, 0, 0,"
                       " 0, 7, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0)", (tomorrow.year, tomorrow.month, tomorrow.day))
        shots = pathlib.Path(home, "shots")
        autostart = pathlib.Path(home, "config", "autostart", "zarvid.desktop")
        first = subprocess.Popen([app, "--background", "--headless", "--screenshots", str(shots)], env=env,
                                 stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        if not wait_for(autostart.exists, 60):
            fail("the first instance did not arm its entry (no autostart entry)", first)
        if first.poll() is not None:
            fail("the first instance ended although an entry is armed", first)

        # The socket opens beside the service's start, not before the arming, and its file is there a
        # moment before it listens: wait until it takes a connection.
        clients = []

        def connected():
            path = next(data.glob("zarvid-*.sock"), None)
            client = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
            try:
                client.connect(str(path))
            except (OSError, TypeError):
                client.close()
                return False
            clients.append(client)
            return True
        if not wait_for(connected, 60):
            fail("no instance socket that takes a connection in " + str(data), first)
        silent = clients[0]
        socket_path = next(data.glob("zarvid-*.sock"))
        try:
            second = subprocess.run([app, "--headless", "--screenshots", str(shots)], env=env, capture_output=True,
                                    text=True, timeout=30)
        except subprocess.TimeoutExpired:
            fail("a client that sends nothing held up the second start", first)
        if second.returncode != 0:
            fail("the second start ended with status %d: %s" % (second.returncode, second.stderr), first)
        if not wait_for(lambda: (shots / "zarvid-shown-1.png").exists(), 30):
            fail("the running instance did not show its window", first)

        check_socket(socket_path, first)
        try:
            quit_run = subprocess.run([app, "--quit"], env=env, capture_output=True, text=True, timeout=30)
        except subprocess.TimeoutExpired:
            fail("a client that sends nothing held up --quit", first)
        silent.close()
        if quit_run.returncode != 0:
            fail("--quit ended with status %d: %s" % (quit_run.returncode, quit_run.stderr), first)
        try:
            _, log = first.communicate(timeout=30)
        except subprocess.TimeoutExpired:
            fail("--quit did not end the running instance", first)
        if log.count("unknown request") != 1 or "pod-bay" in log or "request longer than" not in log:
            fail("unknown and over-long requests are to be logged once each, without their bytes:\n" + log)
        if not autostart.exists():
            fail("quitting took the autostart entry away; the armed entry would not ring after the next login")

        alone = subprocess.run([app, "--quit"], env=env, capture_output=True, text=True, timeout=60)
        if alone.returncode != 0 or "no running instance" not in alone.stderr:
            fail("--quit with nothing running: status %d, %r" % (alone.returncode, alone.stderr))
        check_wait_for_a_starting_instance(app, env, data)
        print("second start showed the window; --quit ended the instance; a silent client held up neither")


if __name__ == "__main__":
    main()
