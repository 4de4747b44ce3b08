#!/usr/bin/env python3
"""Start-up and idle memory of nimbril on an X server of its own (Xvfb, white root, 1280x800).

Measures, over a few runs, the time from starting the program to the first frame of the notch
(the top edge of the notch's black band showing at the top centre of the screen; goal under 300 ms), then the
resident memory after 60 s idle with --demo (goal under 80 MB), twice: on a private session bus
where Evolution Data Server can be started, as on most desktops, and with no session bus at all.
Then, on the private bus, opens the open panel as a person does (the pointer onto the notch, through
xdotool), waits for it to be drawn, moves the pointer away, and reports the resident memory once
the panel has closed and every 10 s for a minute after (goal under 95 MB within the minute).

Usage: startup_bench.py <nimbril> [--runs N] [--idle SECONDS] [--opens N]"""
import argparse
import ctypes
import os
import shutil
import signal
import subprocess
import tempfile
import time

SCREEN = (1280, 800)
# The compact notch on a screen without a hardware notch or a top panel, as this server's is: a
# black band 24 points tall hanging from the top edge at the centre, at least 36 wide at the top
# and 32 where its flanks have curved in, three points down. What it draws (the pet of a fresh
# profile, the ears' chips) is centred in the band with room above, over its middle, so no one
# pixel of the middle is sure to be black. The band's top three rows are nothing but the notch:
# it shows once nearly all of them are black.
NOTCH_TOP_WIDTH = 32
NOTCH_TOP_ROWS = 3
NOTCH_BAND = (SCREEN[0] // 2 - NOTCH_TOP_WIDTH // 2, 0, NOTCH_TOP_WIDTH, NOTCH_TOP_ROWS)
NOTCH_BLACK_SHARE = 0.9
# Inside the open panel, well below the compact notch: black only while the panel is drawn.
OPEN_PANEL_POINT = (640, 90)
ON_NOTCH = (640, 8)
AWAY = (640, 700)


class Screen:
    """One pixel of the root window at a time, read through Xlib."""

    def __init__(self, display):
        self.x11 = ctypes.CDLL("libX11.so.6")
        self.x11.XOpenDisplay.restype = ctypes.c_void_p
        self.x11.XDefaultRootWindow.restype = ctypes.c_ulong
        self.x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        self.x11.XGetImage.restype = ctypes.c_void_p
        self.x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                                       ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        self.x11.XGetPixel.restype = ctypes.c_ulong
        self.x11.XGetPixel.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int]
        self.x11.XFree.argtypes = [ctypes.c_void_p]
        self.display = self.x11.XOpenDisplay(display.encode())
        if not self.display:
            raise RuntimeError(f"cannot open {display}")
        self.root = self.x11.XDefaultRootWindow(self.display)

    def pixels(self, x, y, width, height):
        """The rectangle's pixels as 0xRRGGBB values, row by row; None when it cannot be read."""
        all_planes = 0xFFFFFFFF
        z_pixmap = 2
        image = self.x11.XGetImage(self.display, self.root, x, y, width, height, all_planes, z_pixmap)
        if not image:
            return None
        values = [self.x11.XGetPixel(image, column, row) & 0xFFFFFF for row in range(height) for column in range(width)]
        # XImage begins with four ints (width, height, xoffset, format), then the data pointer.
        data = ctypes.cast(image, ctypes.POINTER(ctypes.c_void_p))[2]
        self.x11.XFree(ctypes.c_void_p(data))
        self.x11.XFree(ctypes.c_void_p(image))
        return values

    def pixel(self, x, y):
        values = self.pixels(x, y, 1, 1)
        return values[0] if values else None

    def black_share(self, x, y, width, height):
        values = self.pixels(x, y, width, height)
        return sum(1 for value in values if value == 0x000000) / len(values) if values else 0.0


def start_server():
    for number in range(140, 200):
        if os.path.exists(f"/tmp/.X11-unix/X{number}") or os.path.exists(f"/tmp/.X{number}-lock"):
            continue
        server = subprocess.Popen(["Xvfb", f":{number}", "-screen", "0", f"{SCREEN[0]}x{SCREEN[1]}x24", "-wr",
                                   "-nolisten", "tcp"],
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        deadline = time.monotonic() + 10
        while time.monotonic() < deadline:
            if os.path.exists(f"/tmp/.X11-unix/X{number}"):
                time.sleep(0.2)
                return server, f":{number}"
            if server.poll() is not None:
                break
            time.sleep(0.05)
        server.kill()
        server.wait()
    raise RuntimeError("no Xvfb display could be started")


def environment_for(home, display):
    environment = dict(os.environ, HOME=home, DISPLAY=display, XDG_RUNTIME_DIR=home,
                       XDG_CONFIG_HOME=os.path.join(home, "config"), XDG_DATA_HOME=os.path.join(home, "data"),
                       NIMBRIL_SUPPORT_DIR=os.path.join(home, "support"))
    for name in ("WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "NIMBRIL_PROFILE"):
        environment.pop(name, None)
    return environment


DATA_SERVER_NAMES = ("org.gnome.evolution.dataserver.Calendar8", "org.gnome.evolution.dataserver.AddressBook10",
                     "org.gnome.evolution.dataserver.Sources5", "org.gnome.evolution.dataserver.UserPrompter0")


class PrivateBus:
    """A session bus of its own whose activated services (the data server) get the run's folders."""

    def __init__(self, environment):
        self.environment = environment
        daemon = subprocess.run(["dbus-daemon", "--session", "--fork", "--print-address=1", "--print-pid=1"],
                                env=environment, capture_output=True, text=True, check=True)
        lines = daemon.stdout.split()
        self.address, self.pid = lines[0], int(lines[1])

    def owner_pid(self, name):
        answer = subprocess.run(["gdbus", "call", "--address", self.address, "--dest", "org.freedesktop.DBus",
                                 "--object-path", "/org/freedesktop/DBus", "--method",
                                 "org.freedesktop.DBus.GetConnectionUnixProcessID", name],
                                capture_output=True, text=True)
        # "(uint32 1234,)"
        words = answer.stdout.replace(",", " ").replace(")", " ").split()
        return int(words[1]) if answer.returncode == 0 and len(words) > 1 and words[1].isdigit() else None

    def close(self):
        # The data server's processes by their ids, then the bus itself.
        for name in DATA_SERVER_NAMES:
            pid = self.owner_pid(name)
            if pid and pid > 1:
                try:
                    os.kill(pid, signal.SIGTERM)
                except ProcessLookupError:
                    pass
        time.sleep(1)
        os.kill(self.pid, signal.SIGTERM)


def stop(process):
    process.send_signal(signal.SIGTERM)
    try:
        process.wait(timeout=15)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()


def stop_server(server):
    # Xvfb can miss a SIGTERM that lands just before it waits for clients: it is told again.
    for _ in range(100):
        server.terminate()
        try:
            server.wait(timeout=0.1)
            return
        except subprocess.TimeoutExpired:
            pass
    server.kill()
    server.wait()


def first_frame(program, display, screen):
    with tempfile.TemporaryDirectory() as home:
        started = time.monotonic()
        process = subprocess.Popen([program, "--no-runtime", "--skip-onboarding"], env=environment_for(home, display),
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            while time.monotonic() - started < 30:
                if screen.black_share(*NOTCH_BAND) >= NOTCH_BLACK_SHARE:
                    return (time.monotonic() - started) * 1000
                time.sleep(0.002)
            raise RuntimeError("the notch never showed")
        finally:
            stop(process)
            # The next run starts on a white screen again.
            time.sleep(0.3)


def resident_mb(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1]) / 1024
    raise RuntimeError("no VmRSS")


def move_pointer(display, point):
    """A relative move, as a device makes: an absolute one warps the pointer, which the program is not told of."""
    environment = dict(os.environ, DISPLAY=display)
    shown = subprocess.run(["xdotool", "getmouselocation", "--shell"], env=environment, check=True,
                           capture_output=True, text=True).stdout
    at = dict(line.split("=", 1) for line in shown.split())
    subprocess.run(["xdotool", "mousemove_relative", "--", str(point[0] - int(at["X"])), str(point[1] - int(at["Y"]))],
                   env=environment, check=True)


def wait_for(screen, point, black, seconds=10):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if (screen.pixel(*point) == 0x000000) == black:
            return
        time.sleep(0.01)
    raise RuntimeError("the open panel never " + ("showed" if black else "closed"))


def open_and_close(display, screen):
    """Opens the panel by hovering the notch, as a person does, and closes it by moving away.
    Gives the time from the pointer reaching the notch to the open panel drawn below it, the hover
    delay and the opening motion included."""
    move_pointer(display, ON_NOTCH)
    moved = time.monotonic()
    wait_for(screen, OPEN_PANEL_POINT, True)
    opened = (time.monotonic() - moved) * 1000
    # Drawn and settled: its rows have come in.
    time.sleep(1.5)
    move_pointer(display, AWAY)
    wait_for(screen, OPEN_PANEL_POINT, False)
    return opened


def idle_memory(program, display, screen, seconds, with_bus, opens):
    """The idle figure, then the figures after the open panel was opened and closed `opens` times."""
    with tempfile.TemporaryDirectory() as home:
        move_pointer(display, AWAY)
        environment = environment_for(home, display)
        environment.pop("DBUS_SESSION_BUS_ADDRESS", None)
        bus = None
        if with_bus:
            environment["XDG_CACHE_HOME"] = os.path.join(home, "cache")
            environment["GSETTINGS_BACKEND"] = "memory"
            bus = PrivateBus(environment)
            environment["DBUS_SESSION_BUS_ADDRESS"] = bus.address
        process = subprocess.Popen([program, "--demo", "--skip-onboarding"], env=environment,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            time.sleep(seconds)
            idle = resident_mb(process.pid)
            after, opening = [], []
            if opens > 0 and shutil.which("xdotool"):
                for _ in range(opens):
                    opening.append(open_and_close(display, screen))
                closed = time.monotonic()
                for mark in range(0, 70, 10):
                    time.sleep(max(0.0, closed + mark - time.monotonic()))
                    after.append((mark, resident_mb(process.pid)))
                # Opened again after the minute closed: as quick as the first time.
                opening.append(open_and_close(display, screen))
            return idle, after, opening
        finally:
            stop(process)
            if bus:
                bus.close()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("program")
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--idle", type=float, default=60)
    parser.add_argument("--opens", type=int, default=1, help="times the open panel is opened before the figures")
    arguments = parser.parse_args()
    if not shutil.which("Xvfb"):
        raise SystemExit("Xvfb is needed")
    server, display = start_server()
    try:
        screen = Screen(display)
        times = [first_frame(arguments.program, display, screen) for _ in range(arguments.runs)]
        times.sort()
        print(f"start to first notch frame: median {times[len(times) // 2]:.0f} ms, "
              f"best {times[0]:.0f} ms, worst {times[-1]:.0f} ms over {len(times)} runs (goal < 300 ms)")
        for with_bus, case in ((True, "with the data server on the session bus"), (False, "with no session bus")):
            if with_bus and not (shutil.which("dbus-daemon") and shutil.which("gdbus")):
                print("no dbus-daemon or gdbus: the case with the data server is left out")
                continue
            opens = arguments.opens if with_bus else 0
            rss, after, opening = idle_memory(arguments.program, display, screen, arguments.idle, with_bus, opens)
            print(f"resident memory after {arguments.idle:.0f} s idle with --demo, {case}: {rss:.1f} MB "
                  f"(goal < 80 MB)")
            if after:
                marks = ", ".join(f"{mark} s {mb:.1f}" for mark, mb in after)
                print(f"resident memory after the open panel was opened and closed {opens}x, {case}, "
                      f"by seconds since closing: {marks} MB (goal < 95 MB within 60 s)")
                print(f"pointer on the notch to the open panel drawn: first {opening[0]:.0f} ms, "
                      f"after a minute closed {opening[-1]:.0f} ms (hover delay and opening motion included)")
            elif opens > 0:
                print("the open panel was not opened: xdotool is needed")
    finally:
        stop_server(server)


if __name__ == "__main__":
    main()
