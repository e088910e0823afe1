#!/usr/bin/env python3
"""A notification server for tests, on the session bus DBUS_SESSION_BUS_ADDRESS names.

It reports each call it takes as one line on standard output: the call's name, then
name=value fields with the values percent-encoded (so a memo's spaces, quotes and
markup come through unchanged). Lines on standard input drive it:
  caps a,b,...          the capabilities it claims from now on (default: actions,body-markup)
  invoke ID ACTION      emits ActionInvoked(ID, ACTION)
  close ID REASON       emits NotificationClosed(ID, REASON)
  stall                 answers no call from now on, as a hung server ("stalled" for each)
  ping                  answered by "pong", once everything before it has been reported
Every command is answered by its own line ("invoked", "closed", "caps") once done.
"""

import html
import sys
from urllib.parse import quote

import dbus
import dbus.service
from dbus.mainloop.glib import DBusGMainLoop
from gi.repository import GLib

NAME = "org.freedesktop.Notifications"
PATH = "/org/freedesktop/Notifications"


def say(kind, **fields):
    parts = [kind] + ["%s=%s" % (k, quote(str(v), safe="")) for k, v in sorted(fields.items())]
    sys.stdout.write(" ".join(parts) + "\n")
    sys.stdout.flush()


def hint_text(hints):
    # name:signature:value, sorted, so a test compares one field.
    items = []
    for key, value in sorted(hints.items()):
        signature = getattr(value, "signature", None) or type(value).__name__
        if isinstance(value, dbus.Boolean):
            signature, value = "b", int(bool(value))
        elif isinstance(value, dbus.Byte):
            signature, value = "y", int(value)
        elif isinstance(value, dbus.String):
            signature = "s"
        items.append("%s:%s:%s" % (key, signature, value))
    return ",".join(items)


class Server(dbus.service.Object):
    def __init__(self, bus):
        super().__init__(bus, PATH)
        self.capabilities = ["actions", "body-markup"]
        self.next_id = 1
        self.stalled = False
        self.unanswered = []

    @dbus.service.method(NAME, out_signature="as", async_callbacks=("reply", "error"))
    def GetCapabilities(self, reply, error):
        if self.stalled:
            # A hung server: the call is kept and never answered.
            self.unanswered.append(reply)
            say("stalled")
            return
        reply(self.capabilities)

    @dbus.service.method(NAME, out_signature="ssss")
    def GetServerInformation(self):
        return ("fake", "zarvid-tests", "1", "1.2")

    @dbus.service.method(NAME, in_signature="susssasa{sv}i", out_signature="u")
    def Notify(self, app, replaces, icon, summary, body, actions, hints, timeout):
        if replaces:
            nid = int(replaces)
        else:
            nid = self.next_id
            self.next_id += 1
        shown = html.unescape(body) if "body-markup" in self.capabilities else str(body)
        say("Notify", app=app, replaces=int(replaces), icon=icon, summary=summary, body=body, shown=shown,
            actions="\x1f".join(str(a) for a in actions), hints=hint_text(hints), timeout=int(timeout), id=nid)
        return nid

    @dbus.service.method(NAME, in_signature="u")
    def CloseNotification(self, nid):
        say("CloseNotification", id=int(nid))
        self.NotificationClosed(nid, 3)

    @dbus.service.signal(NAME, signature="us")
    def ActionInvoked(self, nid, action):
        pass

    @dbus.service.signal(NAME, signature="uu")
    def NotificationClosed(self, nid, reason):
        pass


def main():
    DBusGMainLoop(set_as_default=True)
    bus = dbus.SessionBus()
    server = Server(bus)
    name = dbus.service.BusName(NAME, bus, do_not_queue=True)
    loop = GLib.MainLoop()

    def command(source, condition):
        line = sys.stdin.readline()
        if not line:
            loop.quit()
            return False
        words = line.split()
        if words and words[0] == "caps":
            server.capabilities = [c for c in (words[1] if len(words) > 1 else "").split(",") if c]
            say("caps")
        elif words and words[0] == "invoke":
            server.ActionInvoked(dbus.UInt32(int(words[1])), words[2])
            say("invoked")
        elif words and words[0] == "close":
            server.NotificationClosed(dbus.UInt32(int(words[1])), dbus.UInt32(int(words[2])))
            say("closed")
        elif words == ["stall"]:
            server.stalled = True
            say("stall")
        elif words == ["ping"]:
            say("pong")
        return True

    GLib.io_add_watch(sys.stdin, GLib.IO_IN | GLib.IO_HUP, command)
    say("ready", name=name.get_name())
    loop.run()


if __name__ == "__main__":
    main()
