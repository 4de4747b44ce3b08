#!/usr/bin/env python3
"""What a person sees on the first commands they type: `nimbril --help` and `nimbril --version`
answer on standard output and exit 0 without starting anything (no support folder, settings,
socket, server or render), wherever the switch stands; started with no X display, nimbril says so
in a line of its own after the serving line, and on an X display it does not.
Usage: first_contact_process_test.py <nimbril> <version>"""
import os
import signal
import subprocess
import sys
import tempfile
import threading
import time

# Every launch option and render mode, with the arguments it takes, as the help must show them.
HELP_MUST_SHOW = [
    "--skip-onboarding", "--demo", "--expanded", "--no-runtime", "--profile <name>",
    "--render-gallery [folder] [filter]",
    "--render-payloads <file> <folder> [source title] [colour]",
    "--render-onboarding [folder] [wallpaper] [filter]",
    "--render-settings [folder]",
    "nimbril://settings", "nimbril://onboarding", "nimbril://toggle", ".nimbril",
    "--help", "--version",
]

NO_DISPLAY_LINE = "Nimbril: no X display was found, so it serves the local API without a notch."


def environment_in(home, extra=None, drop=()):
    environment = dict(os.environ, HOME=home, XDG_DATA_HOME=os.path.join(home, "data"),
                       XDG_CONFIG_HOME=os.path.join(home, "config"), XDG_RUNTIME_DIR=os.path.join(home, "run"),
                       TMPDIR=os.path.join(home, "tmp"), ASAN_OPTIONS="detect_leaks=0")
    for name in ("NIMBRIL_SUPPORT_DIR", "NIMBRIL_PROFILE", *drop):
        environment.pop(name, None)
    environment.update(extra or {})
    os.makedirs(environment["XDG_RUNTIME_DIR"], mode=0o700)
    os.makedirs(environment["TMPDIR"])
    return environment


def left_behind(home):
    """Everything in the home but the empty folders the test made itself."""
    found = []
    for folder, _, files in os.walk(home):
        found += [os.path.relpath(os.path.join(folder, name), home) for name in files]
        relative = os.path.relpath(folder, home)
        if relative not in (".", "run", "tmp") and not os.listdir(folder):
            found.append(relative + "/")
    return found


def questions(program, version):
    help_cases = [["--help"], ["-h"], ["--demo", "--help"], ["--help", "--version"],
                  # Before the render switches: no folder named after the switch.
                  ["--render-gallery", "--help"], ["--render-payloads", "cards.json", "out", "-h"],
                  ["nimbril://settings", "--help"], ["--profile", "work", "--help"]]
    version_cases = [["--version"], ["--expanded", "--version"], ["--render-settings", "shots", "--version"]]
    for arguments, wanted in [(a, "help") for a in help_cases] + [(a, "version") for a in version_cases]:
        with tempfile.TemporaryDirectory() as home:
            # Both with and without a display: neither matters to an answer.
            for display in ({"QT_QPA_PLATFORM": "offscreen"}, {"DISPLAY": ":0", "QT_QPA_PLATFORM": "offscreen"}):
                environment = environment_in(home, display, drop=("DISPLAY", "WAYLAND_DISPLAY"))
                ran = subprocess.run([program, *arguments], env=environment, cwd=home, capture_output=True,
                                     text=True, timeout=60)
                assert ran.returncode == 0, (arguments, ran.returncode, ran.stderr)
                assert ran.stderr == "", (arguments, ran.stderr)
                if wanted == "version":
                    assert ran.stdout == f"Nimbril {version}\n", (arguments, ran.stdout)
                else:
                    assert ran.stdout.startswith("Nimbril keeps a live board"), (arguments, ran.stdout)
                    missing = [text for text in HELP_MUST_SHOW if text not in ran.stdout]
                    assert not missing, (arguments, missing)
                    assert "serving" not in ran.stdout, ran.stdout
                    assert all(len(line) <= 100 for line in ran.stdout.splitlines()), "a help line is too long"
                assert left_behind(home) == [], (arguments, left_behind(home))
                os.rmdir(environment["XDG_RUNTIME_DIR"])
                os.rmdir(environment["TMPDIR"])


def lines_until_serving(process, limit=120.0):
    """The lines printed up to the serving line and those within a second after it."""
    lines = []
    reader = threading.Thread(target=lambda: lines.extend(line.rstrip("\n") for line in process.stdout), daemon=True)
    reader.start()
    deadline = time.monotonic() + limit
    while time.monotonic() < deadline:
        if any("serving on 127.0.0.1:" in line for line in lines):
            time.sleep(1.0)
            return list(lines)
        if process.poll() is not None:
            raise AssertionError(f"nimbril ended with {process.returncode}: {lines}")
        time.sleep(0.05)
    raise AssertionError(f"nimbril never said it serves: {lines!r}")


def started(program, environment, home):
    process = subprocess.Popen([program, "--no-runtime", "--skip-onboarding"], env=environment, cwd=home,
                               stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    try:
        lines = lines_until_serving(process)
    finally:
        process.send_signal(signal.SIGTERM)
        code = process.wait(timeout=30)
    assert code == 0, code
    return lines


def without_display(program):
    # As on a server: no DISPLAY and nothing set for Qt, so the program picks for itself; and
    # with an empty DISPLAY, as some session tools leave it.
    for extra in ({}, {"DISPLAY": ""}):
        with tempfile.TemporaryDirectory() as home:
            environment = environment_in(home, extra, drop=("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"))
            lines = started(program, environment, home)
            serving = [i for i, line in enumerate(lines) if "serving on 127.0.0.1:" in line]
            assert len(serving) == 1, lines
            assert lines.count(NO_DISPLAY_LINE) == 1, lines
            assert lines.index(NO_DISPLAY_LINE) == serving[0] + 1, lines


def free_xvfb():
    read, write = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x800x24", "-nolisten", "tcp"],
                              pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write)
    with os.fdopen(read) as pipe:
        number = pipe.readline().strip()
    assert number, "Xvfb did not start"
    return server, ":" + number


def with_display(program):
    server, display = free_xvfb()
    try:
        with tempfile.TemporaryDirectory() as home:
            environment = environment_in(home, {"DISPLAY": display}, drop=("WAYLAND_DISPLAY", "QT_QPA_PLATFORM"))
            lines = started(program, environment, home)
            assert any("serving on 127.0.0.1:" in line for line in lines), lines
            assert not any("no X display" in line for line in lines), lines
    finally:
        server.terminate()
        server.wait(timeout=10)


def main():
    program, version = sys.argv[1], sys.argv[2]
    questions(program, version)
    without_display(program)
    with_display(program)
    print("ok")


if __name__ == "__main__":
    main()
