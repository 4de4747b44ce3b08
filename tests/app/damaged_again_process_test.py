#!/usr/bin/env python3
"""Nimbril started on a profile whose layout, shelf record and settings were damaged, and started
again after each was damaged once more: each damage is kept aside under a name of its own
(<stem>.unreadable.json, then <stem>.unreadable-2.json), the earlier copy's bytes untouched, and a
start on sound files sets nothing aside.
Usage: damaged_again_process_test.py <nimbril>"""
import os
import signal
import subprocess
import sys
import tempfile
import threading
import time

# A layout that runs the shelf, whose record is read while it runs.
SHELF_LAYOUT = '{"left":[],"right":[],"tools":[],"panel":[{"key":"builtin.shelf"}]}'


def run_until_serving(program, home):
    environment = dict(os.environ, HOME=home, XDG_DATA_HOME=os.path.join(home, "data"),
                       XDG_CONFIG_HOME=os.path.join(home, "config"), XDG_RUNTIME_DIR=os.path.join(home, "run"),
                       TMPDIR=os.path.join(home, "tmp"), QT_QPA_PLATFORM="offscreen", ASAN_OPTIONS="detect_leaks=0")
    for name in ("NIMBRIL_SUPPORT_DIR", "NIMBRIL_PROFILE", "DISPLAY", "WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS"):
        environment.pop(name, None)
    for folder in ("run", "tmp"):
        os.makedirs(os.path.join(home, folder), mode=0o700, exist_ok=True)
    process = subprocess.Popen([program, "--no-runtime", "--skip-onboarding"], env=environment, cwd=home,
                               stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    out, err = [], []
    readers = [threading.Thread(target=lambda s=s, into=into: into.extend(s), daemon=True)
               for s, into in ((process.stdout, out), (process.stderr, err))]
    for reader in readers:
        reader.start()
    try:
        deadline = time.monotonic() + 120
        while not any("serving on 127.0.0.1:" in line for line in out):
            assert process.poll() is None, f"nimbril ended with {process.returncode}: {''.join(err)[-2000:]}"
            assert time.monotonic() < deadline, "nimbril never said it serves"
            time.sleep(0.05)
        process.send_signal(signal.SIGTERM)
        code = process.wait(timeout=60)
    finally:
        if process.poll() is None:
            process.kill()
            process.wait()
    for reader in readers:
        reader.join(timeout=10)
    assert code == 0, (code, "".join(err)[-2000:])


def write(path, text):
    os.makedirs(os.path.dirname(path), mode=0o700, exist_ok=True)
    with open(path, "w") as f:
        f.write(text)


def read(path):
    with open(path) as f:
        return f.read()


def set_aside(folder, stem):
    return sorted(name for name in os.listdir(folder) if name.startswith(stem + ".unreadable"))


def main():
    program = sys.argv[1]
    with tempfile.TemporaryDirectory() as home:
        support = os.path.join(home, "data", "Nimbril")
        config = os.path.join(home, "config", "Nimbril")
        shelf = os.path.join(support, "Shelf")
        settings = os.path.join(config, "app.nimbril.mac.json")
        record = os.path.join(shelf, "kept.json")
        layout = os.path.join(support, "layout.json")

        # The shelf reads its record only when it keeps copies past quitting.
        write(os.path.join(config, "app.nimbril.mac.preferences.json"), '{"builtin.shelf.keep":"always"}')
        # The nearest good case first: sound files set nothing aside.
        write(layout, SHELF_LAYOUT)
        write(record, "[]")
        write(settings, '{"settings.peekEnabled":true}')
        run_until_serving(program, home)
        for folder, stem in ((support, "layout"), (shelf, "kept"), (config, "app.nimbril.mac")):
            assert set_aside(folder, stem) == [], (stem, set_aside(folder, stem))

        # The shelf's record and the settings, damaged twice, with the layout that runs the shelf.
        damages = {record: ("{first damage", "[{\"second\": damage"),
                   settings: ("{\"first\": damage", "[\"second damage\"]")}
        for round in range(2):
            for path, texts in damages.items():
                write(path, texts[round])
            run_until_serving(program, home)
        for path, texts in damages.items():
            folder, stem = os.path.dirname(path), os.path.basename(path)[: -len(".json")]
            assert set_aside(folder, stem) == [stem + ".unreadable-2.json", stem + ".unreadable.json"], \
                (stem, set_aside(folder, stem))
            assert read(os.path.join(folder, stem + ".unreadable.json")) == texts[0], stem
            assert read(os.path.join(folder, stem + ".unreadable-2.json")) == texts[1], stem

        # The layout, damaged twice: each damage is copied aside and the file left as it was.
        for text in ("{\"left\": [", "[\"not a layout\"]"):
            write(layout, text)
            run_until_serving(program, home)
            assert read(layout) == text, "the damaged layout stays in its place"
        assert set_aside(support, "layout") == ["layout.unreadable-2.json", "layout.unreadable.json"], \
            set_aside(support, "layout")
        assert read(os.path.join(support, "layout.unreadable.json")) == "{\"left\": ["
        assert read(os.path.join(support, "layout.unreadable-2.json")) == "[\"not a layout\"]"
        # Found still damaged by the next start, it is not copied again.
        run_until_serving(program, home)
        assert len(set_aside(support, "layout")) == 2, set_aside(support, "layout")
    print("ok")


if __name__ == "__main__":
    main()
