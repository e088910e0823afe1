#!/usr/bin/env python3
"""An MPRIS media player for tests, on the session bus DBUS_SESSION_BUS_ADDRESS names.

  fake_player.py NAME STATUS [--quiet]
owns org.mpris.MediaPlayer2.NAME with PlaybackStatus STATUS. Each Play, Pause,
PlayPause or Stop it is asked is reported on standard output ("Pause status=Paused").
Unless --quiet, every change of status is announced with PropertiesChanged (a quiet
player never says, as some do not). A line "status S" on standard input changes the
status as the person would, answered by "status S" once announced; "ping" is answered
by "pong" once everything before it has been reported.
"""

import sys

import dbus
import dbus.service
from dbus.mainloop.glib import DBusGMainLoop
from gi.repository import GLib

PATH = "/org/mpris/MediaPlayer2"
ROOT = "org.mpris.MediaPlayer2"
PLAYER = "org.mpris.MediaPlayer2.Player"
PROPERTIES = "org.freedesktop.DBus.Properties"


def say(line):
    sys.stdout.write(line + "\n")
    sys.stdout.flush()


class Player(dbus.service.Object):
    def __init__(self, bus, status, quiet):
        super().__init__(bus, PATH)
        self.status = status
        self.quiet = quiet

    def set_status(self, status):
        if status == self.status:
            return
        self.status = status
        if not self.quiet:
            self.PropertiesChanged(PLAYER, {"PlaybackStatus": dbus.String(status)}, dbus.Array([], signature="s"))

    def answer(self, call, status):
        self.set_status(status)
        say("%s status=%s" % (call, self.status))

    @dbus.service.method(PLAYER)
    def Play(self):
        self.answer("Play", "Playing")

    @dbus.service.method(PLAYER)
    def Pause(self):
        self.answer("Pause", "Paused")

    @dbus.service.method(PLAYER)
    def PlayPause(self):
        self.answer("PlayPause", "Paused" if self.status == "Playing" else "Playing")

    @dbus.service.method(PLAYER)
    def Stop(self):
        self.answer("Stop", "Stopped")

    @dbus.service.method(PROPERTIES, in_signature="ss", out_signature="v")
    def Get(self, interface, prop):
        return self.GetAll(interface)[prop]

    @dbus.service.method(PROPERTIES, in_signature="s", out_signature="a{sv}")
    def GetAll(self, interface):
        if interface == PLAYER:
            return {"PlaybackStatus": dbus.String(self.status), "CanPlay": True, "CanPause": True}
        if interface == ROOT:
            return {"Identity": "fake"}
        raise dbus.exceptions.DBusException("no interface " + interface,
                                            name="org.freedesktop.DBus.Error.UnknownInterface")

    @dbus.service.signal(PROPERTIES, signature="sa{sv}as")
    def PropertiesChanged(self, interface, changed, invalidated):
        pass


def main():
    name, status = sys.argv[1], sys.argv[2]
    DBusGMainLoop(set_as_default=True)
    bus = dbus.SessionBus()
    player = Player(bus, status, "--quiet" in sys.argv[3:])
    owned = dbus.service.BusName(ROOT + "." + name, bus, do_not_queue=True)
    loop = GLib.MainLoop()

    def command(source, condition):
        line = sys.stdin.readline()
        if not line:
            loop.quit()
            return False
        words = line.split()
        if len(words) == 2 and words[0] == "status":
            player.set_status(words[1])
            say("status " + words[1])
        elif words == ["ping"]:
            say("pong")
        return True

    GLib.io_add_watch(sys.stdin, GLib.IO_IN | GLib.IO_HUP, command)
    say("ready " + owned.get_name())
    loop.run()


if __name__ == "__main__":
    main()
