#!/usr/bin/python3
"""Stands in for UPower, power-profiles-daemon, logind's inhibitors, the desktop portal's inhibit
and the screen saver on a private bus.

Devices, the profile and the names owned are set by a test through dev.nimbril.PowerTestControl at
/control, which also tells which inhibitors are still held: logind's are pipes whose write end is
handed out, and a hold ends when every copy of that end is closed. Prints "ready" once every name
is owned.
"""

import os
import select
import sys

import dbus
import dbus.mainloop.glib
import dbus.service
from gi.repository import GLib

PROPERTIES = "org.freedesktop.DBus.Properties"
UPOWER = "org.freedesktop.UPower"
DEVICE = "org.freedesktop.UPower.Device"
PROFILES = "net.hadess.PowerProfiles"


class Device(dbus.service.Object):
    def __init__(self, bus, path, values):
        super().__init__(bus, path)
        self.values = dict(values)

    @dbus.service.method(PROPERTIES, in_signature="s", out_signature="a{sv}")
    def GetAll(self, interface):
        return dbus.Dictionary(self.values, signature="sv")

    @dbus.service.signal(PROPERTIES, signature="sa{sv}as")
    def PropertiesChanged(self, interface, changed, invalidated):
        pass


class UPower(dbus.service.Object):
    def __init__(self, bus):
        super().__init__(bus, "/org/freedesktop/UPower")
        self.bus = bus
        self.devices = {}

    @dbus.service.method(UPOWER, out_signature="ao")
    def EnumerateDevices(self):
        return dbus.Array([dbus.ObjectPath(path) for path in self.devices], signature="o")

    @dbus.service.signal(UPOWER, signature="o")
    def DeviceAdded(self, path):
        pass

    @dbus.service.signal(UPOWER, signature="o")
    def DeviceRemoved(self, path):
        pass


class Profiles(dbus.service.Object):
    def __init__(self, bus):
        super().__init__(bus, "/net/hadess/PowerProfiles")
        self.profile = "balanced"

    @dbus.service.method(PROPERTIES, in_signature="ss", out_signature="v")
    def Get(self, interface, name):
        return dbus.String(self.profile)

    @dbus.service.signal(PROPERTIES, signature="sa{sv}as")
    def PropertiesChanged(self, interface, changed, invalidated):
        pass


class Login(dbus.service.Object):
    def __init__(self, bus):
        super().__init__(bus, "/org/freedesktop/login1")
        self.refuse = False
        self.held = []  # (what, who, why, mode, read end)

    @dbus.service.method("org.freedesktop.login1.Manager", in_signature="ssss", out_signature="h")
    def Inhibit(self, what, who, why, mode):
        if self.refuse:
            raise dbus.exceptions.DBusException("Access denied", name="org.freedesktop.DBus.Error.AccessDenied")
        read_end, write_end = os.pipe()
        self.held.append((str(what), str(who), str(why), str(mode), read_end))
        handed = dbus.types.UnixFd(write_end)
        os.close(write_end)
        return handed

    def alive(self):
        still = []
        for entry in self.held:
            readable, _, _ = select.select([entry[4]], [], [], 0)
            if readable and os.read(entry[4], 1) == b"":
                os.close(entry[4])
                continue
            still.append(entry)
        self.held = still
        return still


class Portal(dbus.service.Object):
    def __init__(self, bus):
        super().__init__(bus, "/org/freedesktop/portal/desktop")
        self.bus = bus
        self.requests = {}
        self.made = 0

    @dbus.service.method("org.freedesktop.portal.Inhibit", in_signature="sua{sv}", out_signature="o")
    def Inhibit(self, window, flags, options):
        self.made += 1
        path = "/org/freedesktop/portal/desktop/request/1_1/t%d" % self.made
        self.requests[path] = Request(self.bus, path, self, int(flags), str(options.get("reason", "")))
        return dbus.ObjectPath(path)


class Request(dbus.service.Object):
    def __init__(self, bus, path, portal, flags, reason):
        super().__init__(bus, path)
        self.path = path
        self.portal = portal
        self.flags = flags
        self.reason = reason

    @dbus.service.method("org.freedesktop.portal.Request")
    def Close(self):
        del self.portal.requests[self.path]
        self.remove_from_connection()


class ScreenSaver(dbus.service.Object):
    def __init__(self, bus):
        super().__init__(bus, "/org/freedesktop/ScreenSaver")
        self.cookies = {}
        self.next = 7

    @dbus.service.method("org.freedesktop.ScreenSaver", in_signature="ss", out_signature="u")
    def Inhibit(self, app, reason):
        self.next += 1
        self.cookies[self.next] = (str(app), str(reason))
        return dbus.UInt32(self.next)

    @dbus.service.method("org.freedesktop.ScreenSaver", in_signature="u")
    def UnInhibit(self, cookie):
        self.cookies.pop(int(cookie), None)


class Control(dbus.service.Object):
    def __init__(self, bus, services, names):
        super().__init__(bus, "/control")
        self.bus = bus
        self.services = services
        self.names = names

    @dbus.service.method("dev.nimbril.PowerTestControl", in_signature="sa{sv}")
    def SetDevice(self, path, values):
        upower = self.services["upower"]
        if path in upower.devices:
            device = upower.devices[path]
            device.values.update(values)
            device.PropertiesChanged(DEVICE, values, dbus.Array([], signature="s"))
        else:
            upower.devices[path] = Device(self.bus, path, values)
            upower.DeviceAdded(dbus.ObjectPath(path))

    @dbus.service.method("dev.nimbril.PowerTestControl", in_signature="s")
    def RemoveDevice(self, path):
        device = self.services["upower"].devices.pop(path)
        device.remove_from_connection()
        self.services["upower"].DeviceRemoved(dbus.ObjectPath(path))

    @dbus.service.method("dev.nimbril.PowerTestControl", in_signature="s")
    def SetProfile(self, profile):
        profiles = self.services["profiles"]
        profiles.profile = str(profile)
        profiles.PropertiesChanged(PROFILES, {"ActiveProfile": profile}, dbus.Array([], signature="s"))

    @dbus.service.method("dev.nimbril.PowerTestControl", in_signature="b")
    def RefuseInhibitors(self, refuse):
        self.services["login"].refuse = bool(refuse)

    @dbus.service.method("dev.nimbril.PowerTestControl", in_signature="s")
    def DropName(self, name):
        self.names.pop(str(name)).get_bus().release_name(str(name))

    @dbus.service.method("dev.nimbril.PowerTestControl", out_signature="as")
    def HeldInhibitors(self):
        return dbus.Array(["%s|%s|%s|%s" % entry[:4] for entry in self.services["login"].alive()], signature="s")

    @dbus.service.method("dev.nimbril.PowerTestControl", out_signature="as")
    def DesktopInhibits(self):
        held = ["portal %d %s" % (r.flags, r.reason) for r in self.services["portal"].requests.values()]
        held += ["screensaver %s %s" % c for c in self.services["screensaver"].cookies.values()]
        return dbus.Array(held, signature="s")


def main():
    dbus.mainloop.glib.DBusGMainLoop(set_as_default=True)
    bus = dbus.SessionBus()
    names = {name: dbus.service.BusName(name, bus) for name in
             (UPOWER, PROFILES, "org.freedesktop.login1", "org.freedesktop.portal.Desktop",
              "org.freedesktop.ScreenSaver")}
    services = {
        "upower": UPower(bus),
        "profiles": Profiles(bus),
        "login": Login(bus),
        "portal": Portal(bus),
        "screensaver": ScreenSaver(bus),
    }
    control = Control(bus, services, names)
    control_name = dbus.service.BusName("dev.nimbril.PowerTestControl", bus)
    print("ready", flush=True)
    loop = GLib.MainLoop()
    # Ends with its standard input: the test that started it is gone.
    GLib.io_add_watch(sys.stdin, GLib.IO_HUP | GLib.IO_IN, lambda *args: loop.quit())
    loop.run()
    del control, control_name


if __name__ == "__main__":
    main()
