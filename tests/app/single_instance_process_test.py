#!/usr/bin/env python3
"""Two launches of nimbril for one user and profile: the second hands its link to the first, says so
on standard error and exits 0 without serving; what the first does not take (a file that is no
package, a link that is none of its commands) the second says on standard error, exiting 1; a
launch under another profile runs on its own; the
first still quits on SIGTERM with status 0. Without a runtime folder the socket lives in a private
folder of the user; a folder others may enter, or a socket of another user, is never used. A
process hosting unit tests renders nothing.
Usage: single_instance_process_test.py <nimbril>"""
import os
import socket
import stat
import signal
import subprocess
import sys
import tempfile
import time

PASSED_ON = "Nimbril is already running; passed it on.\n"
PANES = "Its panes are general, extensions (Vesks), agents, webhooks (Command Line), feedback and about"


def wait_for(condition, what, limit=20.0):
    deadline = time.monotonic() + limit
    while time.monotonic() < deadline:
        if condition():
            return
        time.sleep(0.05)
    raise AssertionError(f"timed out waiting for {what}")


def main():
    program = os.path.abspath(sys.argv[1])
    with tempfile.TemporaryDirectory() as home:
        # A runtime folder is private to its user.
        os.chmod(home, 0o700)
        environment = dict(os.environ, HOME=home, XDG_DATA_HOME=os.path.join(home, "data"),
                           XDG_CONFIG_HOME=os.path.join(home, "config"), XDG_RUNTIME_DIR=home,
                           NIMBRIL_SUPPORT_DIR=os.path.join(home, "support"), QT_QPA_PLATFORM="offscreen",
                           QT_LOGGING_RULES="app.nimbril.*.info=true")
        environment.pop("DISPLAY", None)
        environment.pop("WAYLAND_DISPLAY", None)
        environment.pop("NIMBRIL_PROFILE", None)
        log_path = os.path.join(home, "first.log")
        with open(log_path, "w") as log:
            first = subprocess.Popen([program, "--no-runtime"], env=environment, stdout=log, stderr=log)
        try:
            wait_for(lambda: os.path.exists(os.path.join(home, "nimbril.socket")), "the first launch's socket")
            second = subprocess.run([program, "nimbril://toggle"], env=environment, capture_output=True,
                                    text=True, timeout=30)
            assert second.returncode == 0, (second.returncode, second.stderr)
            assert "serving" not in second.stdout, second.stdout
            assert second.stderr.count(PASSED_ON) == 1, second.stderr
            third = subprocess.run([program, "nimbril://settings/about"], env=environment, capture_output=True,
                                   text=True, timeout=30)
            assert third.returncode == 0, (third.returncode, third.stderr)

            def reached_first():
                with open(log_path) as f:
                    return "Settings pane about" in f.read()
            wait_for(reached_first, "the forwarded settings link in the first launch's log")
            assert first.poll() is None, "the first launch ended"

            # The first answers what it did not take; the second says it and fails.
            notes = os.path.join(home, "notes.txt")
            refusals = [
                (["notes.txt"], [f"Nimbril is already running and does not open {notes}: it opens .nimbril packages."]),
                (["nimbril://bogus"],
                 ["Nimbril is already running and does not take the link nimbril://bogus (see 'nimbril --help')."]),
                (["nimbril://settings/about", "nimbril://settings/nowhere/x", "https://example.com"],
                 ["Nimbril is already running and has no settings pane nowhere in nimbril://settings/nowhere/x, "
                  "so it opened General. " + PANES + ".",
                  "Nimbril is already running and does not take the link https://example.com "
                  "(see 'nimbril --help')."]),
                (["nimbril://settings/commandline"],
                 ["Nimbril is already running and has no settings pane commandline in "
                  "nimbril://settings/commandline, so it opened General. " + PANES + "."]),
            ]
            for arguments, said in refusals:
                refused = subprocess.run([program, *arguments], env=environment, cwd=home, capture_output=True,
                                         text=True, timeout=30)
                assert refused.returncode == 1, (arguments, refused.returncode, refused.stderr)
                assert refused.stderr.splitlines() == said, (arguments, refused.stderr)
                assert refused.stdout == "", (arguments, refused.stdout)
            assert first.poll() is None, "the first launch ended"

            # Another profile is another application.
            other = subprocess.Popen([program, "--no-runtime", "--profile", "other"], env=environment,
                                     stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
            try:
                wait_for(lambda: os.path.exists(os.path.join(home, "nimbril-other.socket")), "the profile's socket")
                # Serving: the launch is running on its own, and quits on signals from now on.
                assert "serving" in other.stdout.readline(), "the profile's launch did not start"
                assert other.poll() is None, "the profile's launch ended"
            finally:
                other.send_signal(signal.SIGTERM)
                assert other.wait(timeout=15) == 0

            first.send_signal(signal.SIGTERM)
            assert first.wait(timeout=15) == 0, "exit status after SIGTERM"
        finally:
            if first.poll() is None:
                first.kill()
                first.wait()
    without_runtime_folder(program)
    untrusted_sockets(program)
    unit_test_host_renders_nothing(program)
    print("ok")


def bare_environment(home, tmp):
    environment = dict(os.environ, HOME=home, XDG_DATA_HOME=os.path.join(home, "data"),
                       XDG_CONFIG_HOME=os.path.join(home, "config"), TMPDIR=tmp,
                       NIMBRIL_SUPPORT_DIR=os.path.join(home, "support"), QT_QPA_PLATFORM="offscreen")
    for name in ("DISPLAY", "WAYLAND_DISPLAY", "NIMBRIL_PROFILE", "XDG_RUNTIME_DIR"):
        environment.pop(name, None)
    return environment


def start_serving(program, arguments, environment):
    """A launch that runs on its own; returns once it serves."""
    process = subprocess.Popen([program, "--no-runtime"] + arguments, env=environment, stdout=subprocess.PIPE,
                               stderr=subprocess.PIPE, text=True)
    line = process.stdout.readline()
    assert "serving" in line, (line, process.poll())
    return process


def stop(process):
    process.send_signal(signal.SIGTERM)
    _, said = process.communicate(timeout=15)
    assert process.returncode == 0, ("exit status after SIGTERM", process.returncode, said)
    return said


def without_runtime_folder(program):
    with tempfile.TemporaryDirectory() as home:
        tmp = os.path.join(home, "tmp")
        os.mkdir(tmp)
        environment = bare_environment(home, tmp)
        first = start_serving(program, [], environment)
        try:
            folder = os.path.join(tmp, f"nimbril-{os.getuid()}")
            wait_for(lambda: os.path.exists(os.path.join(folder, "nimbril.socket")), "the socket in the private folder")
            assert stat.S_IMODE(os.lstat(folder).st_mode) == 0o700, oct(os.lstat(folder).st_mode)
            second = subprocess.run([program, "nimbril://toggle"], env=environment, capture_output=True, text=True,
                                    timeout=30)
            assert second.returncode == 0 and second.stderr.count(PASSED_ON) == 1, (second.returncode, second.stderr)
        finally:
            stop(first)


def untrusted_sockets(program):
    """A folder others may enter, or a socket of another user: the launch neither forwards nor
    replaces anything and runs on its own."""
    with tempfile.TemporaryDirectory() as home:
        tmp = os.path.join(home, "tmp")
        os.mkdir(tmp)
        environment = bare_environment(home, tmp)
        folder = os.path.join(tmp, f"nimbril-{os.getuid()}")
        os.mkdir(folder)
        os.chmod(folder, 0o755)
        launch = start_serving(program, ["nimbril://toggle"], environment)
        said = stop(launch)
        assert "can't hold Nimbril's socket: other users may enter it" in said, said
        assert not os.path.exists(os.path.join(folder, "nimbril.socket")), "a socket in an open folder"

        if os.getuid() != 0:
            return  # only root can hand a socket to another user here
        os.chmod(folder, 0o700)
        planted = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        path = os.path.join(folder, "nimbril.socket")
        planted.bind(path)
        planted.listen(1)
        planted.settimeout(0.5)
        os.chown(path, 65534, 65534)
        try:
            launch = start_serving(program, ["nimbril://toggle"], environment)
            said = stop(launch)
            assert "runs on its own" in said, said
            try:
                connection, _ = planted.accept()
                connection.close()
                raise AssertionError("the launch connected to another user's socket")
            except socket.timeout:
                pass
            assert os.lstat(path).st_uid == 65534, "another user's socket was replaced"
        finally:
            planted.close()


def unit_test_host_renders_nothing(program):
    with tempfile.TemporaryDirectory() as home:
        tmp = os.path.join(home, "tmp")
        os.mkdir(tmp)
        environment = bare_environment(home, tmp)
        environment["XCTestConfigurationFilePath"] = os.path.join(home, "tests.xctestconfiguration")
        gallery = os.path.join(home, "gallery")
        launch = subprocess.Popen([program, "--render-gallery", gallery], env=environment, stdout=subprocess.PIPE,
                                  stderr=subprocess.PIPE, text=True)
        line = launch.stdout.readline()
        assert "not serving" in line, (line, launch.poll())
        stop(launch)
        assert not os.path.exists(gallery), "a process hosting unit tests rendered"
        assert not os.path.exists(os.path.join(tmp, f"nimbril-{os.getuid()}")), "it took part in the single instance"


if __name__ == "__main__":
    main()
