#!/usr/bin/python3
"""Stands in for the desktop portal's colour picker on a private bus.

Answers Screenshot.PickColor through a request object at the path the caller's handle token
names: the first pick gets a colour, the next is cancelled, and so on. Prints "ready" once it
owns the portal's name.
"""

import sys

import dbus
import dbus.mainloop.glib
import dbus.service
from gi.repository import GLib

PORTAL = "org.freedesktop.portal.Desktop"
PICKED = (0.25, 0.5, 1.0)


class Request(dbus.service.Object):
    @dbus.service.signal("org.freedesktop.portal.Request", signature="ua{sv}")
    def Response(self, response, results):
        pass


class Screenshot(dbus.service.Object):
    def __init__(self, bus, path):
        super().__init__(bus, path)
        self.bus = bus
        self.picks = 0

    @dbus.service.method("org.freedesktop.portal.Screenshot", in_signature="sa{sv}", out_signature="o",
                         sender_keyword="sender")
    def PickColor(self, parent_window, options, sender):
        self.picks += 1
        token = str(options["handle_token"])
        path = "/org/freedesktop/portal/desktop/request/%s/%s" % (sender[1:].replace(".", "_"), token)
        request = Request(self.bus, path)
        if self.picks % 2 == 1:
            color = dbus.Struct([dbus.Double(c) for c in PICKED], signature="ddd")
            answer = (0, dbus.Dictionary({"color": color}, signature="sv"))
        else:
            answer = (1, dbus.Dictionary({}, signature="sv"))
        GLib.idle_add(lambda: (request.Response(*answer), request.remove_from_connection(), False)[-1])
        return dbus.ObjectPath(path)


def main():
    dbus.mainloop.glib.DBusGMainLoop(set_as_default=True)
    bus = dbus.SessionBus()
    name = dbus.service.BusName(PORTAL, bus)
    Screenshot(bus, "/org/freedesktop/portal/desktop")
    loop = GLib.MainLoop()
    GLib.io_add_watch(sys.stdin, GLib.IO_HUP | GLib.IO_IN, lambda *args: (loop.quit(), False)[-1])
    print("ready", flush=True)
    loop.run()
    del name


if __name__ == "__main__":
    main()
