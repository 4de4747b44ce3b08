#!/usr/bin/env python3
"""Nimbril ended by the system in the middle of a save (it may write no file longer than a byte,
so the first save dies between its temporary file and the rename) leaves the temporary file
".<name>.nimbril-XXXXXX" beside the file it saved. The next start removes it, and every other one
a save that ended with its process left in the folders the program saves in (the support folder
down to Data/<source>/Artwork, the settings' folder), while a save another process is still
making (its temporary file held by this test) and the person's look-alike files stay.
Usage: unfinished_saves_process_test.py <nimbril>"""
import fcntl
import os
import re
import resource
import signal
import subprocess
import sys
import tempfile
import threading
import time

UNFINISHED = re.compile(r"^\..+\.nimbril-[A-Za-z0-9]{6}\.partial-save$")
# What a person may well name a copy of their own file.
LOOKALIKES = (".notes.nimbril-backup", ".notes.nimbril-backup1", ".notes.nimbril-old", ".notes.nimbril-copy",
              ".notes.nimbril-2024-01", ".x.nimbril-ABCDEF", ".layout.json.backup", ".layout.json.Ab12Cd",
              "layout.json.nimbril-Ab12Cd.partial-save")


def environment_in(home):
    environment = dict(os.environ, HOME=home, XDG_DATA_HOME=os.path.join(home, "data"),
                       XDG_CONFIG_HOME=os.path.join(home, "config"), XDG_CACHE_HOME=os.path.join(home, "cache"),
                       XDG_RUNTIME_DIR=os.path.join(home, "run"), TMPDIR=os.path.join(home, "tmp"),
                       QT_QPA_PLATFORM="offscreen", ASAN_OPTIONS="detect_leaks=0")
    for name in ("NIMBRIL_SUPPORT_DIR", "NIMBRIL_PROFILE", "DISPLAY", "WAYLAND_DISPLAY"):
        environment.pop(name, None)
    for folder in ("run", "tmp"):
        os.makedirs(os.path.join(home, folder), mode=0o700, exist_ok=True)
    return environment


def start(program, home, preexec=None):
    process = subprocess.Popen([program, "--no-runtime", "--skip-onboarding"], env=environment_in(home), cwd=home,
                               stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, preexec_fn=preexec)
    out, err = [], []
    readers = [threading.Thread(target=lambda s=s, into=into: into.extend(s), daemon=True)
               for s, into in ((process.stdout, out), (process.stderr, err))]
    for reader in readers:
        reader.start()
    return process, out, err, readers


def run_until_serving(program, home):
    """Starts the program, waits until it serves, and ends it as a person's session does."""
    process, out, err, readers = start(program, home)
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


def run_killed_in_a_save(program, home):
    """Starts the program with files limited to one byte: its first save longer than that ends it."""
    def limit():
        resource.setrlimit(resource.RLIMIT_CORE, (0, 0))
        resource.setrlimit(resource.RLIMIT_FSIZE, (1, 1))
    process, _, err, readers = start(program, home, limit)
    try:
        code = process.wait(timeout=120)
    finally:
        if process.poll() is None:
            process.kill()
            process.wait()
    for reader in readers:
        reader.join(timeout=10)
    assert code == -signal.SIGXFSZ, (code, "".join(err)[-2000:])


def unfinished(folder):
    found = []
    for parent, _, files in os.walk(folder):
        found += [os.path.join(parent, name) for name in files if UNFINISHED.match(name)]
    return sorted(found)


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text)


def swept_folders(home):
    """Every folder a start sweeps, as the test's environment names them."""
    return [os.path.join(home, "data", "Nimbril"), os.path.join(home, "config", "Nimbril"),
            os.path.join(home, "config", "autostart"), os.path.join(home, ".claude"), os.path.join(home, ".codex"),
            os.path.join(home, ".cursor"), os.path.join(home, "cache", "Nimbril")]


def main():
    program = sys.argv[1]
    with tempfile.TemporaryDirectory() as home:
        support = os.path.join(home, "data", "Nimbril")
        config = os.path.join(home, "config", "Nimbril")
        # A first run makes the profile, so the killed one dies in a save of its own files.
        run_until_serving(program, home)
        run_killed_in_a_save(program, home)
        killed = unfinished(support) + unfinished(config)
        assert killed, "the killed run left no temporary file of a save"

        # Others that ended with their runs, deeper, and in every other folder a start sweeps.
        dead = [os.path.join(support, "Data", "dev.nimbril.nowplaying", "Artwork", ".cover.png.nimbril-Cd34Ef.partial-save"),
                os.path.join(support, "backups", "codex", ".config.toml.nimbril-Ab12Cd.partial-save")]
        dead += [os.path.join(folder, ".x.nimbril-Gh56Ij.partial-save") for folder in swept_folders(home)]
        for path in dead:
            write(path, "half")
        # A save still being made by another process, and the person's own files that look alike.
        live = os.path.join(support, ".layout.json.nimbril-Kl78Mn.partial-save")
        write(live, "being written")
        kept = [os.path.join(folder, name) for folder in swept_folders(home) for name in LOOKALIKES]
        kept += [os.path.join(support, "Data", "dev.nimbril.nowplaying", "Artwork", name) for name in LOOKALIKES]
        for path in kept:
            write(path, "the person's")
        with open(live) as held:
            fcntl.flock(held.fileno(), fcntl.LOCK_EX)
            run_until_serving(program, home)
            left = [path for folder in swept_folders(home) for path in unfinished(folder)]
            assert left == [live], left
        for path in dead:
            assert not os.path.exists(path), path
        run_until_serving(program, home)
        for path in kept:
            assert os.path.exists(path), f"a second start took the person's {path}"
            with open(path) as f:
                assert f.read() == "the person's", path
    print("ok")


if __name__ == "__main__":
    main()
