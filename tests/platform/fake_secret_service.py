#!/usr/bin/python3
"""Stands in for the Secret Service (the desktop's keyring) on a private bus: one collection, the
default one, with items kept in memory and secrets moved in the plain.

A test steers it through dev.nimbril.SecretsTestControl at /control: how long a store waits before
it answers (as a keyring waits while the person answers its prompt), whether stores are refused,
and which items are locked. Prints "ready" once every name is owned.
"""

import sys

import dbus
import dbus.mainloop.glib
import dbus.service
from gi.repository import GLib

PROPERTIES = "org.freedesktop.DBus.Properties"
SERVICE = "org.freedesktop.Secret.Service"
COLLECTION = "org.freedesktop.Secret.Collection"
ITEM = "org.freedesktop.Secret.Item"
SESSION = "org.freedesktop.Secret.Session"
ROOT = "/org/freedesktop/secrets"
LOGIN = ROOT + "/collection/login"
NO_PROMPT = dbus.ObjectPath("/")


class NotSupported(dbus.DBusException):
    _dbus_error_name = "org.freedesktop.DBus.Error.NotSupported"


class Refused(dbus.DBusException):
    _dbus_error_name = "org.freedesktop.DBus.Error.AccessDenied"


class NoSuchObject(dbus.DBusException):
    _dbus_error_name = "org.freedesktop.Secret.Error.NoSuchObject"


class Properties(dbus.service.Object):
    interface = None

    def properties(self):
        return {}

    @dbus.service.method(PROPERTIES, in_signature="ss", out_signature="v")
    def Get(self, interface, name):
        return self.properties()[name]

    @dbus.service.method(PROPERTIES, in_signature="s", out_signature="a{sv}")
    def GetAll(self, interface):
        if interface and interface != self.interface:
            return dbus.Dictionary({}, signature="sv")
        return dbus.Dictionary(self.properties(), signature="sv")

    @dbus.service.method(PROPERTIES, in_signature="ssv")
    def Set(self, interface, name, value):
        raise NotSupported("read only")


class Session(dbus.service.Object):
    @dbus.service.method(SESSION)
    def Close(self):
        self.remove_from_connection()


class Item(Properties):
    interface = ITEM

    def __init__(self, keyring, path, label, attributes, secret, content_type):
        super().__init__(keyring.bus, path)
        self.keyring = keyring
        self.path = path
        self.label = label
        self.attributes = dict(attributes)
        self.secret = bytes(secret)
        self.content_type = content_type

    def locked(self):
        return self.path in self.keyring.locked

    def properties(self):
        return {
            "Locked": dbus.Boolean(self.locked()),
            "Attributes": dbus.Dictionary(self.attributes, signature="ss"),
            "Label": dbus.String(self.label),
            "Created": dbus.UInt64(0),
            "Modified": dbus.UInt64(0),
        }

    def secret_struct(self, session):
        return dbus.Struct((dbus.ObjectPath(session), dbus.ByteArray(b""), dbus.ByteArray(self.secret),
                            dbus.String(self.content_type)), signature="oayays")

    @dbus.service.method(ITEM, in_signature="o", out_signature="(oayays)")
    def GetSecret(self, session):
        if self.locked():
            raise Refused("locked")
        return self.secret_struct(session)

    @dbus.service.method(ITEM, out_signature="o")
    def Delete(self):
        self.keyring.remove(self.path)
        return NO_PROMPT


class Collection(Properties):
    interface = COLLECTION
    # libsecret reaches the default collection by its alias's path too.
    SUPPORTS_MULTIPLE_OBJECT_PATHS = True

    def __init__(self, keyring):
        super().__init__(keyring.bus, LOGIN)
        self.add_to_connection(keyring.bus, ROOT + "/aliases/default")
        self.keyring = keyring

    def properties(self):
        return {
            "Items": dbus.Array([dbus.ObjectPath(p) for p in self.keyring.items], signature="o"),
            "Label": dbus.String("Login"),
            "Locked": dbus.Boolean(False),
            "Created": dbus.UInt64(0),
            "Modified": dbus.UInt64(0),
        }

    @dbus.service.method(COLLECTION, in_signature="a{ss}", out_signature="ao")
    def SearchItems(self, attributes):
        unlocked, _ = self.keyring.search(attributes)
        return unlocked

    @dbus.service.method(COLLECTION, in_signature="a{sv}(oayays)b", out_signature="oo",
                         async_callbacks=("reply", "error"))
    def CreateItem(self, properties, secret, replace, reply, error):
        def answer():
            if self.keyring.refusing:
                error(Refused("The keyring refused to store the item"))
            else:
                label = properties.get(ITEM + ".Label", "")
                attributes = properties.get(ITEM + ".Attributes", {})
                path = self.keyring.store(label, attributes, secret[2], secret[3], replace)
                reply(dbus.ObjectPath(path), NO_PROMPT)
            return False

        self.keyring.stores_asked += 1
        if self.keyring.delay_ms > 0:
            GLib.timeout_add(self.keyring.delay_ms, answer)
        else:
            answer()


class Keyring(Properties):
    interface = SERVICE

    def __init__(self, bus):
        super().__init__(bus, ROOT)
        self.bus = bus
        self.items = {}
        self.locked = set()
        self.sessions = 0
        self.next_item = 1
        self.delay_ms = 0
        self.refusing = False
        self.stores_asked = 0
        self.collection = Collection(self)

    def properties(self):
        return {"Collections": dbus.Array([dbus.ObjectPath(LOGIN)], signature="o")}

    def search(self, attributes):
        unlocked, locked = [], []
        for path, item in self.items.items():
            if all(item.attributes.get(k) == v for k, v in attributes.items()):
                (locked if item.locked() else unlocked).append(dbus.ObjectPath(path))
        return dbus.Array(unlocked, signature="o"), dbus.Array(locked, signature="o")

    def store(self, label, attributes, secret, content_type, replace):
        attributes = {str(k): str(v) for k, v in attributes.items()}
        if replace:
            for path, item in list(self.items.items()):
                if item.attributes == attributes:
                    item.secret = bytes(secret)
                    item.label = str(label)
                    return path
        path = "%s/%d" % (LOGIN, self.next_item)
        self.next_item += 1
        self.items[path] = Item(self, path, str(label), attributes, secret, str(content_type))
        return path

    def remove(self, path):
        item = self.items.pop(path, None)
        self.locked.discard(path)
        if item:
            item.remove_from_connection()

    @dbus.service.method(SERVICE, in_signature="sv", out_signature="vo")
    def OpenSession(self, algorithm, parameters):
        if algorithm != "plain":
            raise NotSupported("only plain")
        self.sessions += 1
        path = "%s/session/%d" % (ROOT, self.sessions)
        Session(self.bus, path)
        return dbus.String("", variant_level=1), dbus.ObjectPath(path)

    @dbus.service.method(SERVICE, in_signature="a{ss}", out_signature="aoao")
    def SearchItems(self, attributes):
        return self.search(attributes)

    @dbus.service.method(SERVICE, in_signature="aoo", out_signature="a{o(oayays)}")
    def GetSecrets(self, items, session):
        found = {}
        for path in items:
            item = self.items.get(str(path))
            if item and not item.locked():
                found[dbus.ObjectPath(path)] = item.secret_struct(session)
        return dbus.Dictionary(found, signature="o(oayays)")

    @dbus.service.method(SERVICE, in_signature="s", out_signature="o")
    def ReadAlias(self, name):
        return dbus.ObjectPath(LOGIN if name == "default" else "/")

    @dbus.service.method(SERVICE, in_signature="ao", out_signature="aoo")
    def Unlock(self, objects):
        # Unlocking would need the person: nothing is unlocked without a prompt.
        return dbus.Array([o for o in objects if str(o) not in self.locked], signature="o"), NO_PROMPT

    @dbus.service.method(SERVICE, in_signature="ao", out_signature="aoo")
    def Lock(self, objects):
        return dbus.Array([], signature="o"), NO_PROMPT


class Control(dbus.service.Object):
    def __init__(self, bus, keyring):
        super().__init__(bus, "/control")
        self.keyring = keyring

    @dbus.service.method("dev.nimbril.SecretsTestControl", in_signature="ib")
    def SetStores(self, delay_ms, refusing):
        self.keyring.delay_ms = int(delay_ms)
        self.keyring.refusing = bool(refusing)

    @dbus.service.method("dev.nimbril.SecretsTestControl", in_signature="ss")
    def LockItem(self, service, account):
        for path, item in self.keyring.items.items():
            if item.attributes.get("service") == service and item.attributes.get("account") == account:
                self.keyring.locked.add(path)

    @dbus.service.method("dev.nimbril.SecretsTestControl", in_signature="ssss")
    def AddItem(self, service, account, secret, other):
        attributes = {"service": service, "account": account}
        if other:
            attributes["other"] = other
        self.keyring.store(service, attributes, secret.encode(), "text/plain", True)

    @dbus.service.method("dev.nimbril.SecretsTestControl", out_signature="as")
    def Items(self):
        return dbus.Array(sorted("%s %s %s" % (i.attributes.get("service"), i.attributes.get("account"),
                                               i.secret.decode(errors="replace"))
                                 for i in self.keyring.items.values()), signature="s")

    @dbus.service.method("dev.nimbril.SecretsTestControl")
    def Clear(self):
        for path in list(self.keyring.items):
            self.keyring.remove(path)
        self.keyring.delay_ms = 0
        self.keyring.refusing = False


def main():
    dbus.mainloop.glib.DBusGMainLoop(set_as_default=True)
    bus = dbus.SessionBus()
    keyring = Keyring(bus)
    name = dbus.service.BusName("org.freedesktop.secrets", bus)
    control = Control(bus, keyring)
    control_name = dbus.service.BusName("dev.nimbril.SecretsTestControl", bus)
    print("ready", flush=True)
    loop = GLib.MainLoop()
    # Ends with its standard input: the test that started it is gone.
    GLib.io_add_watch(sys.stdin, GLib.IO_HUP | GLib.IO_IN, lambda *args: loop.quit())
    loop.run()
    del control, control_name, name


if __name__ == "__main__":
    main()
