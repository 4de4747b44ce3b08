#!/usr/bin/python3
"""A client of the accessibility bus of a test's own, as a screen reader is: Debian's pyatspi.

    accessibility_listener.py listen [--only focus,selection,names]
        Listens to the events a screen reader listens to and, as one does, reads each event's
        source (its role, name and states). Prints {"ready": true} once it listens, then one JSON
        object a line for each event: type, detail1, detail2, data (a string event's text),
        role, name, states. Ends when its standard input closes. --only takes the focus, the
        selections and the changed names alone.

    accessibility_listener.py tree --pid PID [--wait SECONDS]
        Prints the accessible tree of the application of that process, once it is on the bus,
        one JSON object a line in document order: depth, role, name, description, states,
        showing, and for an object with a value (a slider, a spin button) its value: minimum,
        maximum, current. Ends with {"end": N} (the nodes printed) or {"error": "..."} and status 1.

Runs under the buses the environment names (DBUS_SESSION_BUS_ADDRESS, AT_SPI_BUS_ADDRESS).
"""

import argparse
import json
import os
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
import pyatspi  # noqa: E402
from gi.repository import GLib  # noqa: E402

# What a screen reader asks to hear.
EVERY_EVENT = [
    "focus:",
    "window:",
    "document:",
    "object:children-changed",
    "object:state-changed",
    "object:property-change",
    "object:active-descendant-changed",
    "object:selection-changed",
    "object:text-changed",
    "object:text-caret-moved",
    "object:text-selection-changed",
    "object:value-changed",
    "object:visible-data-changed",
    "object:bounds-changed",
]
FOCUS_SELECTION_AND_NAMES = [
    "focus:",
    "object:state-changed:focused",
    "object:state-changed:selected",
    "object:state-changed:checked",
    "object:active-descendant-changed",
    "object:selection-changed",
    "object:property-change:accessible-name",
]
# A tree deeper or larger than this is cut, and says so.
MOST_DEPTH = 64
MOST_NODES = 20000


def emit(record):
    sys.stdout.write(json.dumps(record) + "\n")
    sys.stdout.flush()


def described(accessible):
    """Role, name, description and states, as a screen reader reads them; what could not be read
    is left empty (an object may go while it is read)."""
    record = {"role": "", "name": "", "description": "", "states": []}
    if accessible is None:
        return record
    try:
        record["role"] = accessible.getRoleName()
        record["name"] = accessible.name or ""
        record["description"] = accessible.description or ""
        record["states"] = sorted(state.value_nick for state in accessible.getState().getStates())
    except Exception as error:  # a gone object answers with a D-Bus error
        record["unreadable"] = str(error)
    return record


def value_of(accessible):
    """The range and value of an object that has one, or none."""
    try:
        value = accessible.queryValue()
    except Exception:
        return None
    try:
        return {"minimum": value.minimumValue, "maximum": value.maximumValue, "current": value.currentValue}
    except Exception:
        return None


def listen(only):
    def heard(event):
        record = {"type": event.type, "detail1": event.detail1, "detail2": event.detail2}
        if isinstance(event.any_data, str):
            record["data"] = event.any_data
        record.update(described(event.source))
        emit(record)

    kinds = FOCUS_SELECTION_AND_NAMES if only else EVERY_EVENT
    pyatspi.Registry.registerEventListener(heard, *kinds)

    def input_closed(*_):
        pyatspi.Registry.stop()
        return False

    GLib.io_add_watch(GLib.IOChannel.unix_new(sys.stdin.fileno()), GLib.PRIORITY_DEFAULT,
                      GLib.IOCondition.IN | GLib.IOCondition.HUP | GLib.IOCondition.ERR, input_closed)
    emit({"ready": True})
    pyatspi.Registry.start()
    return 0


def application_of(pid, wait):
    deadline = time.monotonic() + wait
    while True:
        desktop = pyatspi.Registry.getDesktop(0)
        for index in range(desktop.childCount):
            application = desktop.getChildAtIndex(index)
            try:
                if application is not None and application.get_process_id() == pid:
                    return application
            except Exception:
                pass
        if time.monotonic() > deadline:
            return None
        time.sleep(0.2)


def tree(pid, wait):
    application = application_of(pid, wait)
    if application is None:
        emit({"error": "no application of process %d on the accessibility bus" % pid})
        return 1
    printed = 0
    # Depth first, in document order, without recursion.
    stack = [(application, 0)]
    while stack:
        accessible, depth = stack.pop()
        record = {"depth": depth}
        record.update(described(accessible))
        record["showing"] = "showing" in record["states"]
        value = value_of(accessible)
        if value is not None:
            record["value"] = value
        emit(record)
        printed += 1
        if printed >= MOST_NODES:
            emit({"error": "more than %d nodes" % MOST_NODES})
            return 1
        if depth >= MOST_DEPTH:
            continue
        try:
            children = [accessible.getChildAtIndex(i) for i in range(accessible.childCount)]
        except Exception:
            children = []
        for child in reversed(children):
            if child is not None:
                stack.append((child, depth + 1))
    emit({"end": printed})
    return 0


def main():
    parser = argparse.ArgumentParser()
    commands = parser.add_subparsers(dest="command", required=True)
    listening = commands.add_parser("listen")
    listening.add_argument("--only", choices=["focus,selection,names"])
    dumping = commands.add_parser("tree")
    dumping.add_argument("--pid", type=int, required=True)
    dumping.add_argument("--wait", type=float, default=30)
    arguments = parser.parse_args()
    if arguments.command == "listen":
        return listen(arguments.only is not None)
    return tree(arguments.pid, arguments.wait)


if __name__ == "__main__":
    sys.exit(main())
