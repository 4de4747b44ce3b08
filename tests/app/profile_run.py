"""The nimbril program as the process tests start it: on a profile of its own under `home` (its
folders, run and temporary folders there), with none of the person's display, bus or profile
(an X display of the test's own when it names one), without the runtime or the onboarding; its
output read as it comes."""
import os
import signal
import subprocess
import threading
import time

ARGUMENTS = ["--no-runtime", "--skip-onboarding"]


def environment_in(home, display=None):
    """Without `display`, offscreen; with it, on that X display, the platform left for the program to pick."""
    environment = dict(os.environ, HOME=home, XDG_DATA_HOME=os.path.join(home, "data"),
                       XDG_CONFIG_HOME=os.path.join(home, "config"), XDG_CACHE_HOME=os.path.join(home, "cache"),
                       XDG_RUNTIME_DIR=os.path.join(home, "run"), TMPDIR=os.path.join(home, "tmp"),
                       QT_QPA_PLATFORM="offscreen", ASAN_OPTIONS="detect_leaks=0")
    for name in ("NIMBRIL_SUPPORT_DIR", "NIMBRIL_PROFILE", "DISPLAY", "WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS"):
        environment.pop(name, None)
    if display is not None:
        environment["DISPLAY"] = display
        environment.pop("QT_QPA_PLATFORM")
    for folder in ("run", "tmp"):
        os.makedirs(os.path.join(home, folder), mode=0o700, exist_ok=True)
    return environment


class Started:
    """A started program, and the lines of its output so far."""

    def __init__(self, command, home, preexec=None, display=None):
        self.process = subprocess.Popen(command, env=environment_in(home, display), cwd=home, stdout=subprocess.PIPE,
                                        stderr=subprocess.PIPE, text=True, preexec_fn=preexec)
        self.out, self.err = [], []
        self.readers = [threading.Thread(target=lambda s=s, into=into: into.extend(s), daemon=True)
                        for s, into in ((self.process.stdout, self.out), (self.process.stderr, self.err))]
        for reader in self.readers:
            reader.start()

    def log(self):
        return "".join(self.err)

    def stacks(self):
        """Where each of its threads stands, for a start that went no further: what the debugger
        says, or nothing where there is none."""
        try:
            traced = subprocess.run(["gdb", "-p", str(self.process.pid), "-batch", "-nx", "-ex",
                                     "thread apply all bt 30"], capture_output=True, text=True, timeout=60)
        except (OSError, subprocess.TimeoutExpired):
            return ""
        return "\nits threads:\n" + traced.stdout[-12000:]

    def wait_until_serving(self, seconds=120):
        deadline = time.monotonic() + seconds
        while not any("serving on 127.0.0.1:" in line for line in self.out):
            assert self.process.poll() is None, f"nimbril ended with {self.process.returncode}: {self.log()[-2000:]}"
            assert time.monotonic() < deadline, f"nimbril never said it serves: {self.log()[-2000:]}{self.stacks()}"
            time.sleep(0.02)

    def end(self, seconds=60):
        """Ends it as a person's session does; its exit status. Killed when it does not end."""
        try:
            self.process.send_signal(signal.SIGTERM)
            return self.process.wait(timeout=seconds)
        finally:
            self.stop()

    def stop(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        for reader in self.readers:
            reader.join(timeout=10)


def stop_x_server(server, seconds=10):
    """Ends an Xvfb. It only notes a SIGTERM and looks at the note when its wait for clients ends,
    so one that lands just before that wait, or while the server resets after its last client
    left, is lost: it is told again until it ends, and killed if it never does."""
    deadline = time.monotonic() + seconds
    while server.poll() is None and time.monotonic() < deadline:
        server.terminate()
        try:
            server.wait(timeout=0.1)
        except subprocess.TimeoutExpired:
            pass
    if server.poll() is None:
        server.kill()
        server.wait()


def start(program, home, prefix=(), preexec=None, display=None):
    return Started([*prefix, program, *ARGUMENTS], home, preexec, display)


def run_until_serving(program, home):
    """Starts the program, waits until it serves, ends it and checks it ended well; its log."""
    started = start(program, home)
    try:
        started.wait_until_serving()
        code = started.end()
    finally:
        started.stop()
    assert code == 0, (code, started.log()[-2000:])
    return started.log()
