"""The main loop of a D-Bus stand-in script (see stand_in_services.h)."""

import sys

from gi.repository import GLib


def run_until_input_closes():
    """Says "ready" and serves until standard input closes: the test that started it is gone."""
    print("ready", flush=True)
    loop = GLib.MainLoop()
    GLib.io_add_watch(sys.stdin, GLib.IO_HUP | GLib.IO_IN, lambda *args: loop.quit())
    loop.run()
