#!/usr/bin/env python3
"""Nimbril started on a profile that an earlier version and a hostile program left behind: settings
files nested 100,000 and 10,000 levels deep and a layout nested 10,000 levels are each moved aside
with one line saying so, and the program serves on their defaults instead of crashing; the support
folder, its folders and every file in them become the person's alone (0700 folders, 0600 files,
the installed programs 0700 and still runnable), those made before with looser modes included,
the shelf's record and the sources' data below their folders too; a link in the support folder,
and what it names outside it, stay as they are. A fresh profile makes nothing that the group or
others may use.
Usage: kept_files_process_test.py <nimbril>"""
import os
import stat
import subprocess
import sys
import tempfile

from profile_run import run_until_serving

SETTINGS = "app.nimbril.mac"
SOURCES = "app.nimbril.mac.sources"


def nested(levels):
    return '{"deep":' + "[" * levels + "]" * levels + "}"


def mode(path):
    return stat.S_IMODE(os.lstat(path).st_mode)


def write(path, text, permissions):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text)
    os.chmod(path, permissions)


def earlier_profile(home):
    """What an earlier version left: folders and files any local user could read."""
    config = os.path.join(home, "config", "Nimbril")
    support = os.path.join(home, "data", "Nimbril")
    deep = {os.path.join(config, SETTINGS + ".json"): nested(100_000),
            os.path.join(config, SOURCES + ".json"): nested(10_000),
            os.path.join(support, "layout.json"): nested(10_000)}
    for path, text in deep.items():
        write(path, text, 0o644)
    # A custom vesk whose headers hold a key, notes, and an installed tool.
    write(os.path.join(support, "custom-vesks.json"),
          '[{"id":"a","title":"A","url":"https://example.com","headers":{"Authorization":"Bearer k"}}]', 0o644)
    write(os.path.join(support, "notes.json"), '{"text":"private"}', 0o664)
    for program in ("vesk", "nimbril-hook"):
        write(os.path.join(support, "bin", program), "#!/bin/sh\necho earlier\n", 0o755)
    # The shelf's record and a source's data, a level further down.
    write(os.path.join(support, "Shelf", "kept.json"), "[]", 0o644)
    write(os.path.join(support, "Data", "builtin.nowplaying", "state.json"), "{}", 0o644)
    for folder in ("", "Data", "bin", "Extensions", "Shelf", os.path.join("Data", "builtin.nowplaying")):
        os.makedirs(os.path.join(support, folder), exist_ok=True)
        os.chmod(os.path.join(support, folder), 0o755)
    os.chmod(config, 0o755)
    return config, support, deep


def outside_links(home, support):
    """A file and a folder of the person's outside the support folder, and links to them inside it."""
    outside = os.path.join(home, "elsewhere")
    write(os.path.join(outside, "folder", "inside.txt"), "theirs", 0o644)
    os.chmod(os.path.join(outside, "folder"), 0o755)
    write(os.path.join(outside, "shared.txt"), "theirs", 0o644)
    os.symlink(os.path.join(outside, "shared.txt"), os.path.join(support, "shared.txt"))
    os.symlink(os.path.join(outside, "folder"), os.path.join(support, "Data", "shared"))
    return {os.path.join(outside, "shared.txt"): 0o644, os.path.join(outside, "folder"): 0o755,
            os.path.join(outside, "folder", "inside.txt"): 0o644}


def main():
    program = sys.argv[1]
    with tempfile.TemporaryDirectory() as home:
        config, support, deep = earlier_profile(home)
        outside = outside_links(home, support)
        err = run_until_serving(program, home)

        # Each deep file is where every unreadable file goes, whole, with one line saying so.
        for path, text in deep.items():
            aside = path[: -len(".json")] + ".unreadable.json"
            with open(aside) as f:
                assert f.read() == text, aside
            said = [line for line in err.splitlines() if os.path.basename(path) in line]
            assert len(said) == 1, (path, said)
            assert "unreadable" in said[0], said
        # The settings in their place are the defaults, written anew.
        with open(os.path.join(config, SETTINGS + ".json")) as f:
            assert "deep" not in f.read()

        for folder in (config, support, *(os.path.join(support, name) for name in ("Data", "bin", "Extensions"))):
            assert mode(folder) == 0o700, (folder, oct(mode(folder)))
        for folder, folders, files in os.walk(support):
            for name in folders:
                path = os.path.join(folder, name)
                if not os.path.islink(path):
                    assert mode(path) == 0o700, (path, oct(mode(path)))
            for name in files:
                path = os.path.join(folder, name)
                if os.path.islink(path):
                    continue
                wanted = 0o700 if os.path.dirname(path) == os.path.join(support, "bin") else 0o600
                assert mode(path) == wanted, (path, oct(mode(path)))
        for path, wanted in outside.items():
            assert mode(path) == wanted, f"{path} outside the support folder became {oct(mode(path))}"
        assert os.path.islink(os.path.join(support, "shared.txt")), "the link stays a link"
        assert os.path.islink(os.path.join(support, "Data", "shared"))
        for name in os.listdir(config):
            if not name.endswith(".unreadable.json"):
                assert mode(os.path.join(config, name)) == 0o600, (name, oct(mode(os.path.join(config, name))))
        # The installed programs still run for the person (the tool is refreshed from this build).
        for program in ("vesk", "nimbril-hook"):
            assert os.access(os.path.join(support, "bin", program), os.X_OK), program
        ran = subprocess.run([os.path.join(support, "bin", "nimbril-hook")], capture_output=True, text=True,
                             timeout=30)
        assert ran.returncode == 0 and ran.stdout == "earlier\n", ran

    with tempfile.TemporaryDirectory() as home:
        # A fresh profile, made by the program alone.
        support = os.path.join(home, "data", "Nimbril")
        run_until_serving(sys.argv[1], home)
        assert os.path.isfile(os.path.join(support, "webhook.json")), os.listdir(support)
        for top in (support, os.path.join(home, "config", "Nimbril")):
            for folder, folders, files in os.walk(top):
                for name in folders + files:
                    path = os.path.join(folder, name)
                    if not os.path.islink(path):
                        assert mode(path) & 0o077 == 0, f"a fresh profile made {path} {oct(mode(path))}"
    print("ok")


if __name__ == "__main__":
    main()
