#!/usr/bin/env python3
"""What a person sees on the first commands they type: `nimbril --help` and `nimbril --version`
answer on standard output and exit 0 without starting anything (no support folder, settings,
socket, server or render), wherever the switch stands, and the help names the environment and the
exit codes; an option that is not one of the program's is refused in one line with exit 64, and
nothing starts; started with no X display, or with one that does not answer, nimbril says so in a
line of its own after the serving line, and on an X display it does not; a support folder that
cannot be made is said once, with what to do. `vesk --help` and `nimbril-shortcuts --help` answer
on standard output too.
Usage: first_contact_process_test.py <nimbril> <version> <vesk> <nimbril-shortcuts>"""
import os
import signal
import socket
import subprocess
import sys
import tempfile
import threading
import time

import profile_run

# Every launch option and render mode, with the arguments it takes, as the help must show them.
HELP_MUST_SHOW = [
    "--skip-onboarding", "--demo", "--expanded", "--no-runtime", "--profile <name>",
    "--render-gallery [folder] [filter]",
    "--render-payloads <file> <folder> [source title] [colour]",
    "--render-onboarding [folder] [wallpaper] [filter]",
    "--render-settings [folder]",
    "nimbril://settings", "nimbril://onboarding", "nimbril://toggle", ".nimbril",
    "--help", "--version",
    # What it reads from the environment, and how it ends.
    "NIMBRIL_SUPPORT_DIR", "NIMBRIL_PROFILE", "NIMBRIL_NODE", "NIMBRIL_RUNTIME_SCRIPT", "NIMBRIL_PROMO_DIR",
    "NIMBRIL_CLAUDE_DIR", "DISPLAY", "XDG_DATA_HOME", "Exit codes:", "  64   ", "-platform",
]

NO_DISPLAY_LINE = "Nimbril: no X display was found, so it serves the local API without a notch."
NO_NOTCH_LINE = "Nimbril: no X display was found, so it runs without a notch."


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


def unknown_options(program):
    """A mistyped option: one line naming it on standard error, exit 64, and nothing made."""
    for option in ("-v", "-V", "--skip-onbaording", "-demo"):
        with tempfile.TemporaryDirectory() as home:
            environment = environment_in(home, {"QT_QPA_PLATFORM": "offscreen"}, drop=("DISPLAY", "WAYLAND_DISPLAY"))
            ran = subprocess.run([program, "--no-runtime", option, "nimbril://toggle"], env=environment, cwd=home,
                                 capture_output=True, text=True, timeout=60)
            assert ran.returncode == 64, (option, ran.returncode, ran.stderr)
            assert ran.stdout == "", (option, ran.stdout)
            assert ran.stderr == f"nimbril: unknown option {option}. See 'nimbril --help'.\n", (option, ran.stderr)
            assert left_behind(home) == [], (option, left_behind(home))


def other_helps(vesk, shortcuts):
    """The companion programs' help: on standard output, exit 0, naming how to ask for it."""
    for command, must_show in (([vesk, "--help"], ["--help", "--version", "64"]),
                               ([shortcuts, "--help"], ["list", "run", "--help"]),
                               ([shortcuts, "-h"], ["list", "run", "--help"])):
        ran = subprocess.run(command, capture_output=True, text=True, timeout=30,
                             env=dict(os.environ, ASAN_OPTIONS="detect_leaks=0"))
        assert ran.returncode == 0 and ran.stderr == "", (command, ran.returncode, ran.stderr)
        missing = [text for text in must_show if text not in ran.stdout]
        assert not missing, (command, missing, ran.stdout)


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


def started(program, environment, home, extra=()):
    process = subprocess.Popen([program, "--no-runtime", "--skip-onboarding", *extra], env=environment, cwd=home,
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


def display_nobody_serves():
    """An X display number no server answers on here, from :97 up."""
    for number in range(97, 200):
        if os.path.exists(f"/tmp/.X11-unix/X{number}"):
            continue
        probe = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        try:
            probe.connect(f"\0/tmp/.X11-unix/X{number}")
        except OSError:
            return f":{number}"
        finally:
            probe.close()
    raise AssertionError("every display from :97 to :199 answers")


def unreachable_display(program):
    """A DISPLAY left over from another session: said in one line, served as without a display.
    Qt's own options on the same command line reach Qt, which takes them."""
    display = display_nobody_serves()
    with tempfile.TemporaryDirectory() as home:
        environment = environment_in(home, {"DISPLAY": display}, drop=("WAYLAND_DISPLAY", "QT_QPA_PLATFORM"))
        lines = started(program, environment, home, ("-style", "Fusion", "--qwindowtitle", "Nimbril"))
        wanted = f"Nimbril: cannot open the X display {display}, so it serves the local API without a notch."
        serving = [i for i, line in enumerate(lines) if "serving on 127.0.0.1:" in line]
        assert len(serving) == 1 and lines.count(wanted) == 1, lines
        assert lines.index(wanted) == serving[0] + 1, lines
        assert not any("no X display" in line for line in lines), lines


def unusable_support_folder(program):
    """A support folder that cannot be made (a file is in the way, which holds even for root), or
    one that cannot be written: said once on standard error with the folder, the reason and what
    to do, and nothing else complains about it."""
    cases = [("blocker/support", "make", "Not a directory"),
             # There, but on a file system that takes no change, not even from root.
             ("/proc", "write in", "/proc/Extensions: No such file or directory" if os.geteuid() == 0
              else "Permission denied")]
    if os.geteuid() != 0:
        cases.append(("locked", "write in", "Permission denied"))
    for name, verb, reason in cases:
        with tempfile.TemporaryDirectory() as home:
            with open(os.path.join(home, "blocker"), "w") as f:
                f.write("a file where a folder should be")
            os.makedirs(os.path.join(home, "locked"), mode=0o500)
            folder = os.path.join(home, name)
            environment = environment_in(home, {"NIMBRIL_SUPPORT_DIR": folder},
                                         drop=("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"))
            process = subprocess.Popen([program, "--skip-onboarding"], env=environment, cwd=home,
                                       stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
            try:
                line = process.stdout.readline()
                while line and NO_NOTCH_LINE not in line:
                    assert "serving" not in line, line
                    line = process.stdout.readline()
                assert NO_NOTCH_LINE in line, (line, process.poll())
                time.sleep(1.0)
            finally:
                process.send_signal(signal.SIGTERM)
                _, said = process.communicate(timeout=30)
            assert process.returncode == 0, (process.returncode, said)
            # The variable names the folder already: the advice is to change it.
            wanted = (f"Nimbril can't {verb} its support folder {folder} ({reason}). Make it writable, or change "
                      "NIMBRIL_SUPPORT_DIR, which names it, to a folder you can write. Until then it serves no "
                      "local API.")
            assert said.splitlines() == [wanted], said
            os.chmod(os.path.join(home, "locked"), 0o700)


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
        profile_run.stop_x_server(server)


def main():
    program, version, vesk, shortcuts = sys.argv[1:5]
    questions(program, version)
    unknown_options(program)
    other_helps(vesk, shortcuts)
    without_display(program)
    unreachable_display(program)
    unusable_support_folder(program)
    with_display(program)
    print("ok")


if __name__ == "__main__":
    main()
