#!/usr/bin/env python3
"""Nimbril ended by the system in the middle of a save (it may write no file longer than a byte,
so the first save dies between its temporary file and the rename) leaves the temporary file
".<name>.nimbril-XXXXXX.partial-save" beside the file it saved. The next start removes it, and every other one
a save that ended with its process left in the folders the program saves in (the support folder
down to Data/<source>/Artwork, the settings' folder), while a save another process is still
making (its temporary file held by this test) and the person's look-alike files stay.
Usage: unfinished_saves_process_test.py <nimbril>"""
import fcntl
import os
import re
import resource
import signal
import sys
import tempfile

import profile_run
from profile_run import run_until_serving

UNFINISHED = re.compile(r"^\..+\.nimbril-[A-Za-z0-9]{6}\.partial-save$")
# What a person may well name a copy of their own file.
LOOKALIKES = (".notes.nimbril-backup", ".notes.nimbril-backup1", ".notes.nimbril-old", ".notes.nimbril-copy",
              ".notes.nimbril-2024-01", ".x.nimbril-ABCDEF", ".layout.json.backup", ".layout.json.Ab12Cd",
              "layout.json.nimbril-Ab12Cd.partial-save")


def run_killed_in_a_save(program, home):
    """Starts the program with files limited to one byte: its first save longer than that ends it."""
    def limit():
        resource.setrlimit(resource.RLIMIT_CORE, (0, 0))
        resource.setrlimit(resource.RLIMIT_FSIZE, (1, 1))
    started = profile_run.start(program, home, preexec=limit)
    try:
        code = started.process.wait(timeout=120)
    finally:
        started.stop()
    assert code == -signal.SIGXFSZ, (code, started.log()[-2000:])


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
