#!/usr/bin/python3
"""Stands in for BlueZ on a private bus.

Owns org.bluez with an object manager at "/" listing one adapter and four devices: paired
headphones that are not connected (Connect succeeds), paired headphones whose Connect fails, a
paired keyboard, and connected headphones. A test drives it through dev.nimbril.BluezTestControl
at /control: SetPowered (the adapter's Powered), RemoveAdapter, and Connects (the device paths
Connect was called on, in order). Prints "ready" once its names are owned.
"""

import os
import sys

import dbus
import dbus.mainloop.glib
import dbus.service

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
from stand_in_loop import run_until_input_closes  # noqa: E402

ADAPTER = "org.bluez.Adapter1"
DEVICE = "org.bluez.Device1"
MANAGER = "org.freedesktop.DBus.ObjectManager"
CONTROL = "dev.nimbril.BluezTestControl"
ADAPTER_PATH = "/org/bluez/hci0"


def device(address, alias, device_class, connected, icon="audio-headset"):
    return {"Address": address, "Alias": alias, "Class": dbus.UInt32(device_class), "Icon": icon,
            "Paired": True, "Connected": connected}


class Device(dbus.service.Object):
    def __init__(self, bus, path, control, fails):
        super().__init__(bus, path)
        self.path = path
        self.control = control
        self.fails = fails

    @dbus.service.method(DEVICE)
    def Connect(self):
        self.control.connects.append(self.path)
        if self.fails:
            raise dbus.exceptions.DBusException("Page Timeout", name="org.bluez.Error.Failed")


class Manager(dbus.service.Object):
    def __init__(self, bus):
        super().__init__(bus, "/")
        self.adapter = {"Address": "00:00:00:00:00:01", "Powered": True}
        self.devices = {
            ADAPTER_PATH + "/dev_AA": device("AA:AA:AA:AA:AA:AA", "Ana’s Buds", 0x240404, False),
            ADAPTER_PATH + "/dev_BB": device("BB:BB:BB:BB:BB:BB", "", 0x240418, False),
            ADAPTER_PATH + "/dev_CC": device("CC:CC:CC:CC:CC:CC", "Keys", 0x002540, False, "input-keyboard"),
            ADAPTER_PATH + "/dev_DD": device("DD:DD:DD:DD:DD:DD", "Worn", 0x240404, True),
        }

    @dbus.service.method(MANAGER, out_signature="a{oa{sa{sv}}}")
    def GetManagedObjects(self):
        objects = {}
        if self.adapter is not None:
            objects[dbus.ObjectPath(ADAPTER_PATH)] = {ADAPTER: dbus.Dictionary(self.adapter, signature="sv")}
        for path, values in self.devices.items():
            objects[dbus.ObjectPath(path)] = {DEVICE: dbus.Dictionary(values, signature="sv")}
        return dbus.Dictionary(objects, signature="oa{sa{sv}}")


class Control(dbus.service.Object):
    def __init__(self, bus, manager):
        super().__init__(bus, "/control")
        self.manager = manager
        self.connects = []

    @dbus.service.method(CONTROL, in_signature="b")
    def SetPowered(self, powered):
        if self.manager.adapter is None:
            self.manager.adapter = {"Address": "00:00:00:00:00:01"}
        self.manager.adapter["Powered"] = bool(powered)

    @dbus.service.method(CONTROL)
    def RemoveAdapter(self):
        self.manager.adapter = None

    @dbus.service.method(CONTROL, out_signature="as")
    def Connects(self):
        return dbus.Array(self.connects, signature="s")


def main():
    dbus.mainloop.glib.DBusGMainLoop(set_as_default=True)
    bus = dbus.SessionBus()
    manager = Manager(bus)
    control = Control(bus, manager)
    devices = [Device(bus, ADAPTER_PATH + "/dev_AA", control, False),
               Device(bus, ADAPTER_PATH + "/dev_BB", control, True)]
    names = [dbus.service.BusName("org.bluez", bus), dbus.service.BusName(CONTROL, bus)]
    run_until_input_closes()
    del names, devices


if __name__ == "__main__":
    main()
