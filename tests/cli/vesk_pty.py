"""Runs a program on a pseudo-terminal of its own, as a person's terminal would, and records what it shows."""

import fcntl
import os
import pty
import select
import signal
import struct
import termios
import threading
import time


def fresh_terminal_modes():
    """The modes every new pseudo-terminal starts with."""
    master, slave = os.openpty()
    try:
        return termios.tcgetattr(slave)
    finally:
        os.close(master)
        os.close(slave)


class PtyRun:
    def __init__(self, argv, env, cwd=None, rows=24, cols=80):
        # Its terminal's modes before the program ran: read from its own terminal after the fork,
        # they may already be the program's (a tool that makes the terminal raw at once).
        self.modes_at_start = fresh_terminal_modes()
        self.output = bytearray()
        self._lock = threading.Condition()
        self.status = None
        pid, fd = pty.fork()
        if pid == 0:
            try:
                if cwd:
                    os.chdir(cwd)
                os.execvpe(argv[0], argv, env)
            finally:
                os._exit(127)
        self.pid = pid
        self.fd = fd
        fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", rows, cols, 0, 0))
        self._reader = threading.Thread(target=self._read, daemon=True)
        self._reader.start()

    def _read(self):
        while True:
            try:
                ready, _, _ = select.select([self.fd], [], [], 0.05)
                if not ready:
                    if self.status is not None:
                        break
                    continue
                data = os.read(self.fd, 65536)
            except OSError:
                break
            if not data:
                break
            with self._lock:
                self.output.extend(data)
                self._lock.notify_all()

    def send(self, data):
        os.write(self.fd, data)

    def modes(self):
        """The pseudo-terminal's current modes (the master side reports the terminal's)."""
        return termios.tcgetattr(self.fd)

    def resize(self, rows, cols):
        fcntl.ioctl(self.fd, termios.TIOCSWINSZ, struct.pack("HHHH", rows, cols, 0, 0))

    def wait_output(self, needle, timeout=10):
        deadline = time.monotonic() + timeout
        with self._lock:
            while needle not in self.output:
                left = deadline - time.monotonic()
                if left <= 0:
                    return False
                self._lock.wait(left)
            return True

    def text(self):
        with self._lock:
            return bytes(self.output)

    def wait(self, timeout=15):
        """Waits for the program; returns ("exit", code) or ("signal", number), or None on time-out."""
        deadline = time.monotonic() + timeout
        while self.status is None:
            pid, status = os.waitpid(self.pid, os.WNOHANG)
            if pid:
                self.status = status
                break
            if time.monotonic() > deadline:
                return None
            time.sleep(0.01)
        self._reader.join(2)
        if os.WIFSIGNALED(self.status):
            return ("signal", os.WTERMSIG(self.status))
        return ("exit", os.WEXITSTATUS(self.status))

    def kill(self):
        if self.status is None:
            try:
                os.kill(self.pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
            self.wait(5)
        try:
            os.close(self.fd)
        except OSError:
            pass
