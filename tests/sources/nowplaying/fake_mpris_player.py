#!/usr/bin/python3
"""Stands in for an MPRIS media player on a private bus.

The player owns org.mpris.MediaPlayer2.fakeplayer.instance7 with the DesktopEntry
"dev.nimbril.FakePlayer" and the Identity "Fake Player". A test drives it through
dev.nimbril.MprisTestControl at /control: Play, Pause, Seek, Quit (releases the player's name),
Reset (a stopped player with its name again) and Calls (the transport methods the player was
asked for, in order) and Refuse (transport methods answer with an error from now on, until
Reset). Prints "ready" once its names are owned.
"""

import os
import sys

import dbus
import dbus.mainloop.glib
import dbus.service

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
from stand_in_loop import run_until_input_closes  # noqa: E402

PROPERTIES = "org.freedesktop.DBus.Properties"
ROOT = "org.mpris.MediaPlayer2"
PLAYER = "org.mpris.MediaPlayer2.Player"
NAME = "org.mpris.MediaPlayer2.fakeplayer.instance7"
CONTROL = "dev.nimbril.MprisTestControl"


class Player(dbus.service.Object):
    def __init__(self, bus):
        super().__init__(bus, "/org/mpris/MediaPlayer2")
        self.status = "Stopped"
        self.position = 0
        self.calls = []
        self.refuses = False
        self.metadata = dbus.Dictionary({
            "mpris:trackid": dbus.ObjectPath("/dev/nimbril/track/1"),
            "xesam:title": "Blue Monday",
            "xesam:artist": dbus.Array(["New Order", "Guest"], signature="s"),
            "xesam:album": "Power, Corruption & Lies",
            "mpris:length": dbus.Int64(447_000_000),
            "mpris:artUrl": "file:///tmp/nimbril%20cover.png",
        }, signature="sv")

    def root(self):
        return {"Identity": "Fake Player", "DesktopEntry": "dev.nimbril.FakePlayer",
                "CanQuit": False, "CanRaise": False, "HasTrackList": False,
                "SupportedUriSchemes": dbus.Array([], signature="s"),
                "SupportedMimeTypes": dbus.Array([], signature="s")}

    def player(self):
        return {"PlaybackStatus": self.status, "Metadata": self.metadata, "Rate": 1.0,
                "Position": dbus.Int64(self.position), "CanPlay": True, "CanPause": True,
                "CanGoNext": True, "CanGoPrevious": True, "CanControl": True}

    @dbus.service.method(PROPERTIES, in_signature="ss", out_signature="v")
    def Get(self, interface, name):
        return (self.root() if interface == ROOT else self.player())[name]

    @dbus.service.method(PROPERTIES, in_signature="s", out_signature="a{sv}")
    def GetAll(self, interface):
        return dbus.Dictionary(self.root() if interface == ROOT else self.player(), signature="sv")

    @dbus.service.signal(PROPERTIES, signature="sa{sv}as")
    def PropertiesChanged(self, interface, changed, invalidated):
        pass

    @dbus.service.signal(PLAYER, signature="x")
    def Seeked(self, position):
        pass

    def set_status(self, status):
        self.status = status
        self.PropertiesChanged(PLAYER, dbus.Dictionary({"PlaybackStatus": status}, signature="sv"),
                               dbus.Array([], signature="s"))

    def transport(self, name):
        self.calls.append(name)
        if self.refuses:
            raise dbus.exceptions.DBusException("Not now", name="org.mpris.MediaPlayer2.Player.Error.Refused")

    @dbus.service.method(PLAYER)
    def Play(self):
        self.transport("Play")

    @dbus.service.method(PLAYER)
    def Pause(self):
        self.transport("Pause")

    @dbus.service.method(PLAYER)
    def PlayPause(self):
        self.transport("PlayPause")

    @dbus.service.method(PLAYER)
    def Next(self):
        self.transport("Next")

    @dbus.service.method(PLAYER)
    def Previous(self):
        self.transport("Previous")


class Control(dbus.service.Object):
    def __init__(self, bus, player):
        super().__init__(bus, "/control")
        self.bus = bus
        self.player = player
        self.name = dbus.service.BusName(NAME, bus)

    @dbus.service.method(CONTROL)
    def Play(self):
        self.player.set_status("Playing")

    @dbus.service.method(CONTROL)
    def Pause(self):
        self.player.set_status("Paused")

    @dbus.service.method(CONTROL, in_signature="x")
    def Seek(self, position):
        self.player.position = int(position)
        self.player.Seeked(dbus.Int64(position))

    @dbus.service.method(CONTROL)
    def Quit(self):
        self.bus.release_name(NAME)
        self.name = None

    @dbus.service.method(CONTROL)
    def Refuse(self):
        self.player.refuses = True

    @dbus.service.method(CONTROL)
    def Reset(self):
        self.player.refuses = False
        self.player.status = "Stopped"
        self.player.position = 0
        self.player.calls = []
        if self.name is None:
            self.name = dbus.service.BusName(NAME, self.bus)

    @dbus.service.method(CONTROL, out_signature="as")
    def Calls(self):
        return dbus.Array(self.player.calls, signature="s")


def main():
    dbus.mainloop.glib.DBusGMainLoop(set_as_default=True)
    bus = dbus.SessionBus()
    player = Player(bus)
    control = Control(bus, player)
    control_name = dbus.service.BusName(CONTROL, bus)
    run_until_input_closes()
    del control, control_name


if __name__ == "__main__":
    main()
