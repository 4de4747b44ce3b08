#!/usr/bin/python3
"""Stands in for logind, timedate1 and the screen savers on a private bus.

Owns their names on the bus it is started on, answers the calls the application makes, and emits
their signals when a test asks through dev.nimbril.TestControl at /control. Prints "ready" once
every name is owned.
"""

import sys

import dbus
import dbus.mainloop.glib
import dbus.service
from gi.repository import GLib

LOGIN = "org.freedesktop.login1"
SESSION_PATH = "/org/freedesktop/login1/session/_31"
PROPERTIES = "org.freedesktop.DBus.Properties"


class LoginManager(dbus.service.Object):
    @dbus.service.method("org.freedesktop.login1.Manager", in_signature="s", out_signature="o")
    def GetSession(self, name):
        if name != "auto":
            raise dbus.exceptions.DBusException("No such session", name="org.freedesktop.login1.NoSuchSession")
        return dbus.ObjectPath(SESSION_PATH)

    @dbus.service.signal("org.freedesktop.login1.Manager", signature="b")
    def PrepareForSleep(self, starting):
        pass


class LoginSession(dbus.service.Object):
    def __init__(self, bus, path):
        super().__init__(bus, path)
        self.values = {"LockedHint": False, "Active": True}

    @dbus.service.signal("org.freedesktop.login1.Session")
    def Lock(self):
        pass

    @dbus.service.signal("org.freedesktop.login1.Session")
    def Unlock(self):
        pass

    @dbus.service.method(PROPERTIES, in_signature="ss", out_signature="v")
    def Get(self, interface, name):
        return dbus.Boolean(self.values[name])

    @dbus.service.signal(PROPERTIES, signature="sa{sv}as")
    def PropertiesChanged(self, interface, changed, invalidated):
        pass

    def set(self, name, value, with_value):
        self.values[name] = value
        if with_value:
            self.PropertiesChanged("org.freedesktop.login1.Session", {name: dbus.Boolean(value)}, [])
        else:
            self.PropertiesChanged("org.freedesktop.login1.Session", dbus.Dictionary({}, signature="sv"), [name])


class TimeDate(dbus.service.Object):
    @dbus.service.signal(PROPERTIES, signature="sa{sv}as")
    def PropertiesChanged(self, interface, changed, invalidated):
        pass


class FreedesktopScreenSaver(dbus.service.Object):
    @dbus.service.signal("org.freedesktop.ScreenSaver", signature="b")
    def ActiveChanged(self, active):
        pass


class GnomeScreenSaver(dbus.service.Object):
    @dbus.service.signal("org.gnome.ScreenSaver", signature="b")
    def ActiveChanged(self, active):
        pass


class Control(dbus.service.Object):
    def __init__(self, bus, services):
        super().__init__(bus, "/control")
        self.services = services

    @dbus.service.method("dev.nimbril.TestControl", in_signature="b")
    def PrepareForSleep(self, starting):
        self.services["manager"].PrepareForSleep(starting)

    @dbus.service.method("dev.nimbril.TestControl", in_signature="s")
    def SessionSignal(self, name):
        getattr(self.services["session"], name)()

    @dbus.service.method("dev.nimbril.TestControl", in_signature="sbb")
    def SetSessionProperty(self, name, value, with_value):
        self.services["session"].set(name, value, with_value)

    @dbus.service.method("dev.nimbril.TestControl", in_signature="s")
    def SetTimezone(self, zone):
        self.services["timedate"].PropertiesChanged("org.freedesktop.timedate1", {"Timezone": zone}, [])

    @dbus.service.method("dev.nimbril.TestControl", in_signature="sb")
    def ScreenSaver(self, which, active):
        self.services[which].ActiveChanged(active)


def main():
    dbus.mainloop.glib.DBusGMainLoop(set_as_default=True)
    bus = dbus.SessionBus()
    names = [dbus.service.BusName(name, bus) for name in
             (LOGIN, "org.freedesktop.timedate1", "org.freedesktop.ScreenSaver", "org.gnome.ScreenSaver")]
    services = {
        "manager": LoginManager(bus, "/org/freedesktop/login1"),
        "session": LoginSession(bus, SESSION_PATH),
        "timedate": TimeDate(bus, "/org/freedesktop/timedate1"),
        "freedesktop": FreedesktopScreenSaver(bus, "/org/freedesktop/ScreenSaver"),
        "gnome": GnomeScreenSaver(bus, "/org/gnome/ScreenSaver"),
    }
    control = Control(bus, services)
    names.append(dbus.service.BusName("dev.nimbril.TestControl", bus))
    print("ready", flush=True)
    loop = GLib.MainLoop()
    # Ends with its standard input: the test that started it is gone.
    GLib.io_add_watch(sys.stdin, GLib.IO_HUP | GLib.IO_IN, lambda *args: loop.quit())
    loop.run()
    del control, names


if __name__ == "__main__":
    main()
