#!/usr/bin/env python3
"""Runs a command on a session bus of its own: a dbus-daemon that activates nothing, so
that no notification server or player of the machine answers in the tests' place.

  private_bus.py COMMAND...
The command gets DBUS_SESSION_BUS_ADDRESS, ZARVID_TEST_PYTHON (this interpreter, which
has python3-dbus and python3-gi) and ZARVID_TEST_BUS_CONFIG (the daemon's configuration,
for a test that needs a bus it can end); its status is this one's. Status 77 (skipped)
where dbus-daemon or those modules are missing.
"""

import os
import shutil
import subprocess
import sys
import tempfile

SKIP = 77

CONFIG = """<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:dir=%s</listen>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
"""


def main():
    daemon = shutil.which("dbus-daemon")
    if not daemon:
        print("skipped: no dbus-daemon (Debian package dbus-daemon)")
        return SKIP
    try:
        import dbus  # noqa: F401
        from gi.repository import GLib  # noqa: F401
    except ImportError as e:
        print("skipped: %s (Debian packages python3-dbus and python3-gi)" % e)
        return SKIP
    with tempfile.TemporaryDirectory(prefix="zarvid-bus-") as folder:
        config = os.path.join(folder, "bus.conf")
        with open(config, "w") as f:
            f.write(CONFIG % folder)
        bus = subprocess.Popen([daemon, "--config-file=" + config, "--print-address", "--nofork"],
                               stdout=subprocess.PIPE, text=True)
        try:
            address = bus.stdout.readline().strip()
            if not address:
                print("the private dbus-daemon did not start")
                return 1
            env = dict(os.environ, DBUS_SESSION_BUS_ADDRESS=address, ZARVID_TEST_PYTHON=sys.executable,
                       ZARVID_TEST_BUS_CONFIG=config)
            return subprocess.call(sys.argv[1:], env=env)
        finally:
            bus.terminate()
            bus.wait()


if __name__ == "__main__":
    sys.exit(main())
