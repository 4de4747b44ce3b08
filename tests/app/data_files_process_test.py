#!/usr/bin/env python3
"""Nimbril started on a fresh profile whose data files cannot be read whole: each of the settings,
the sources' settings, the layout, the custom vesks, the checklist, the notes and the shelf's
record is in turn 200 MB, a FIFO, a folder or a file of mode 000 (run as a user for whom 000
applies). Each start serves about as soon and in about as much memory as a start on a fresh
profile, says one line per file, and leaves every file untouched in its place or moved aside whole.
Usage: data_files_process_test.py <nimbril>"""
import os
import pwd
import shutil
import stat
import subprocess
import sys
import tempfile
import time

import profile_run

HUGE = 200 << 20


# A layout that shows the sources whose files are read only while they run.
SOURCES_LAYOUT = ('{"left":[],"right":[],"tools":[],"panel":[{"key":"builtin.checklist"},{"key":"builtin.notes"},'
                  '{"key":"builtin.shelf"}]}')


def data_files(home):
    """Two starts' data files, each: its place, what a sound one holds, and where a set-aside one
    goes (none: its store keeps it in place until it next saves). The first start's are read by
    every start; the second's by the sources that its sound layout shows."""
    config = os.path.join(home, "config", "Nimbril")
    support = os.path.join(home, "data", "Nimbril")
    return [
        [(os.path.join(config, "app.nimbril.mac.json"), '{"settings.peekEnabled":true}',
          os.path.join(config, "app.nimbril.mac.unreadable.json")),
         (os.path.join(config, "app.nimbril.mac.sources.json"), "{}",
          os.path.join(config, "app.nimbril.mac.sources.unreadable.json")),
         (os.path.join(support, "layout.json"), "{}", os.path.join(support, "layout.unreadable.json")),
         (os.path.join(support, "custom-vesks.json"), "[]", None)],
        [(os.path.join(support, "checklist.json"), '{"items":[],"tickedAt":{}}', None),
         (os.path.join(support, "notes.json"), '{"text":"private"}', None),
         (os.path.join(support, "Shelf", "kept.json"), "[]",
          os.path.join(support, "Shelf", "kept.unreadable.json"))],
    ]


def make_huge(path, sound):
    # Repetitive and quick to write, and flat: only its size may be looked at.
    with open(path, "w") as f:
        f.write(sound[:-1] if sound.endswith(("}", "]")) else sound)
        f.truncate(HUGE)


def make_fifo(path, sound):
    os.mkfifo(path, 0o644)


def make_folder(path, sound):
    os.mkdir(path)
    with open(os.path.join(path, "inside.json"), "w") as f:
        f.write(sound)


def make_unreadable(path, sound):
    with open(path, "w") as f:
        f.write(sound)
    os.chmod(path, 0)


def whole_huge(path, sound):
    st = os.lstat(path)
    return stat.S_ISREG(st.st_mode) and st.st_size == HUGE


def whole_fifo(path, sound):
    return stat.S_ISFIFO(os.lstat(path).st_mode)


def whole_folder(path, sound):
    with open(os.path.join(path, "inside.json")) as f:
        return f.read() == sound


def whole_unreadable(path, sound):
    if stat.S_IMODE(os.lstat(path).st_mode) != 0:
        return False
    os.chmod(path, 0o600)
    with open(path) as f:
        return f.read() == sound


KINDS = [("200 MB", make_huge, whole_huge), ("a FIFO", make_fifo, whole_fifo),
         ("a folder", make_folder, whole_folder), ("mode 000", make_unreadable, whole_unreadable)]


def peak_resident_kb(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    return 0


def start(program, home, user=None):
    """Starts nimbril on `home` until it serves; its start time, peak resident memory and log."""
    prefix = [] if user is None else ["setpriv", f"--reuid={user.pw_uid}", f"--regid={user.pw_gid}", "--clear-groups"]
    began = time.monotonic()
    started = profile_run.start(program, home, prefix)
    try:
        started.wait_until_serving()
        took = time.monotonic() - began
        # The program itself, under setpriv too (setpriv runs it in its own place).
        peak = peak_resident_kb(started.process.pid)
        code = started.end(30)
    finally:
        started.stop()
    assert code == 0, (code, started.log()[-2000:])
    return took, peak, started.log()


def fresh_home(parent, user=None):
    home = tempfile.mkdtemp(dir=parent)
    for folder in ("run", "tmp", "config/Nimbril", "data/Nimbril/Shelf"):
        os.makedirs(os.path.join(home, folder), mode=0o700, exist_ok=True)
    # The shelf reads its record only when it keeps copies past quitting.
    with open(os.path.join(home, "config", "Nimbril", "app.nimbril.mac.preferences.json"), "w") as f:
        f.write('{"builtin.shelf.keep":"always"}')
    if user is not None:
        for folder, folders, files in os.walk(home):
            for name in [folder] + [os.path.join(folder, n) for n in folders + files]:
                os.chown(name, user.pw_uid, user.pw_gid)
    return home


def user_for_000(program):
    """Who runs the mode-000 start, and why nobody can: none for this user unless it is root, for
    whom 000 does not apply; then nobody, when nobody may run the program."""
    if os.geteuid() != 0:
        return None, None
    if shutil.which("setpriv") is None:
        return False, "setpriv is missing"
    try:
        nobody = pwd.getpwnam("nobody")
    except KeyError:
        return False, "there is no user nobody"
    probe = subprocess.run(["setpriv", f"--reuid={nobody.pw_uid}", f"--regid={nobody.pw_gid}", "--clear-groups",
                            program, "--version"], capture_output=True, timeout=60)
    if probe.returncode != 0:
        return False, "nobody may not run " + program
    return nobody, None


def main():
    program = os.path.abspath(sys.argv[1])
    parent = tempfile.mkdtemp()
    os.chmod(parent, 0o755)
    try:
        # A start on a fresh profile, for the time and the memory the others are held to.
        base_took, base_peak, _ = start(program, fresh_home(parent))
        for name, make, whole in KINDS:
            user = None
            if make is make_unreadable:
                user, why = user_for_000(program)
                if user is False:
                    print(f"skipped {name}: {why}")
                    continue
            for group in range(2):
                home = fresh_home(parent, user)
                files = data_files(home)[group]
                if group == 1:
                    with open(os.path.join(home, "data", "Nimbril", "layout.json"), "w") as f:
                        f.write(SOURCES_LAYOUT)
                for path, sound, _ in files:
                    make(path, sound)
                    if user is not None:
                        for folder, _, inner in os.walk(path):
                            for item in [folder] + [os.path.join(folder, n) for n in inner]:
                                os.chown(item, user.pw_uid, user.pw_gid)
                        os.lchown(path, user.pw_uid, user.pw_gid)
                took, peak, err = start(program, home, user)
                print(f"{name}, start {group + 1}: serving after {took:.2f} s (fresh {base_took:.2f} s), "
                      f"peak {peak // 1024} MB (fresh {base_peak // 1024} MB)")
                assert took < 2 * base_took + 5, (name, took, base_took)
                assert peak < base_peak + 150 * 1024, (name, peak, base_peak)
                for path, sound, aside in files:
                    label = (name, os.path.relpath(path, home))
                    said = [line for line in err.splitlines() if os.path.basename(path) in line]
                    assert len(said) == 1, (label, said, err[-3000:])
                    assert "unreadable" in said[0] or "cannot be opened" in said[0], (label, said)
                    kept = aside if aside is not None else path
                    assert os.path.lexists(kept), (label, "kept nowhere", os.listdir(os.path.dirname(path)))
                    assert whole(kept, sound), (label, "not whole")
                    if aside is not None and os.path.lexists(path):
                        # What was written in its place is a small file of the program's own.
                        st = os.lstat(path)
                        assert stat.S_ISREG(st.st_mode) and st.st_size < 1 << 20, label
                        assert stat.S_IMODE(st.st_mode) == 0o600, (label, oct(st.st_mode))
    finally:
        for folder, folders, files in os.walk(parent):
            for name in folders + files:
                path = os.path.join(folder, name)
                if not os.path.islink(path):
                    os.chmod(path, 0o700)
        shutil.rmtree(parent, ignore_errors=True)
    print("ok")


if __name__ == "__main__":
    main()
