#!/usr/bin/env python3
"""Two launches of nimbril for one user and profile: the second hands its link to the first and
exits 0 without serving; a launch under another profile runs on its own; the first still quits on
SIGTERM with status 0.
Usage: single_instance_process_test.py <nimbril>"""
import os
import signal
import subprocess
import sys
import tempfile
import time


def wait_for(condition, what, limit=20.0):
    deadline = time.monotonic() + limit
    while time.monotonic() < deadline:
        if condition():
            return
        time.sleep(0.05)
    raise AssertionError(f"timed out waiting for {what}")


def main():
    program = sys.argv[1]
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
            third = subprocess.run([program, "nimbril://settings/about"], env=environment, capture_output=True,
                                   text=True, timeout=30)
            assert third.returncode == 0, (third.returncode, third.stderr)

            def reached_first():
                with open(log_path) as f:
                    return "Settings pane about" in f.read()
            wait_for(reached_first, "the forwarded settings link in the first launch's log")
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
    print("ok")


if __name__ == "__main__":
    main()
