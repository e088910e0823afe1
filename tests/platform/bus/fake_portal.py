#!/usr/bin/env python3
"""A desktop portal's file chooser for tests, on the session bus DBUS_SESSION_BUS_ADDRESS names.

It owns org.freedesktop.portal.Desktop. Each OpenFile is reported on standard output
("OpenFile title=... token=... filters=... folder=... handle=..."), percent-encoded, and
then waits for the person: a line on standard input answers the oldest open request,
  choose URI...   Response 0 with those uris
  cancel          Response 1
answered by "answered" once the Response has been sent. "ping" is answered by "pong".
"""

import sys
from urllib.parse import quote

import dbus
import dbus.service
from dbus.mainloop.glib import DBusGMainLoop
from gi.repository import GLib

NAME = "org.freedesktop.portal.Desktop"
PATH = "/org/freedesktop/portal/desktop"
CHOOSER = "org.freedesktop.portal.FileChooser"
REQUEST = "org.freedesktop.portal.Request"


def say(kind, **fields):
    parts = [kind] + ["%s=%s" % (k, quote(str(v), safe="")) for k, v in sorted(fields.items())]
    sys.stdout.write(" ".join(parts) + "\n")
    sys.stdout.flush()


class Request(dbus.service.Object):
    @dbus.service.signal(REQUEST, signature="ua{sv}")
    def Response(self, response, results):
        pass


class Portal(dbus.service.Object):
    def __init__(self, bus):
        super().__init__(bus, PATH)
        self.bus = bus
        self.open = []

    @dbus.service.method(CHOOSER, in_signature="ssa{sv}", out_signature="o", sender_keyword="sender")
    def OpenFile(self, parent, title, options, sender=None):
        token = str(options.get("handle_token", "t%d" % len(self.open)))
        handle = "/org/freedesktop/portal/desktop/request/%s/%s" % (sender[1:].replace(".", "_"), token)
        filters = ";".join("%s:%s" % (name, ",".join("%d%s" % (kind, p) for kind, p in patterns))
                           for name, patterns in options.get("filters", []))
        folder = bytes(options["current_folder"]).rstrip(b"\0").decode() if "current_folder" in options else ""
        self.open.append(Request(self.bus, handle))
        say("OpenFile", title=title, token=token, filters=filters, folder=folder, handle=handle,
            modal=int(bool(options.get("modal", False))))
        return dbus.ObjectPath(handle)


def main():
    DBusGMainLoop(set_as_default=True)
    bus = dbus.SessionBus()
    portal = Portal(bus)
    name = dbus.service.BusName(NAME, bus, do_not_queue=True)
    loop = GLib.MainLoop()

    def command(source, condition):
        line = sys.stdin.readline()
        if not line:
            loop.quit()
            return False
        words = line.split()
        if words and words[0] in ("choose", "cancel") and portal.open:
            request = portal.open.pop(0)
            if words[0] == "choose":
                request.Response(dbus.UInt32(0), {"uris": dbus.Array(words[1:], signature="s")})
            else:
                request.Response(dbus.UInt32(1), dbus.Dictionary({}, signature="sv"))
            request.remove_from_connection()
            say("answered")
        elif words == ["ping"]:
            say("pong")
        return True

    GLib.io_add_watch(sys.stdin, GLib.IO_IN | GLib.IO_HUP, command)
    say("ready", name=name.get_name())
    loop.run()


if __name__ == "__main__":
    main()
