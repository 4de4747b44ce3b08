"""Shared set-up of the black-box tests: a private home and support folder, the built vesk, a fake Nimbril."""

import os
import shutil
import subprocess
import tempfile
import unittest

from fake_nimbril import FakeNimbril
from vesk_pty import PtyRun

VESK = os.environ.get("VESK_BIN", "vesk")
# The version the build gives every program.
BUILD_VERSION = os.environ["NIMBRIL_BUILD_VERSION"]


class VeskCase(unittest.TestCase):
    def setUp(self):
        self.root = tempfile.mkdtemp(prefix="vesk-bb-")
        self.addCleanup(shutil.rmtree, self.root, True)
        self.home = os.path.join(self.root, "home")
        self.support = os.path.join(self.root, "support")
        self.work = os.path.join(self.root, "work")
        for folder in (self.home, self.support, self.work):
            os.makedirs(folder)
        self.env = {
            "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
            "HOME": self.home,
            "XDG_DATA_HOME": os.path.join(self.home, ".local/share"),
            "XDG_CONFIG_HOME": os.path.join(self.home, ".config"),
            "NIMBRIL_SUPPORT_DIR": self.support,
            "TERM": "xterm",
            "LC_ALL": "C.UTF-8",
        }
        for name in ("ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"):
            if name in os.environ:
                self.env[name] = os.environ[name]
        self.nimbril = FakeNimbril(self.support)
        self.addCleanup(self.nimbril.stop)

    def run_vesk(self, args, **kwargs):
        """vesk on pipes (no terminal anywhere)."""
        kwargs.setdefault("env", self.env)
        kwargs.setdefault("cwd", self.work)
        kwargs.setdefault("capture_output", True)
        kwargs.setdefault("timeout", 20)
        return subprocess.run([VESK] + list(args), **kwargs)

    def pty_vesk(self, args, **kwargs):
        """vesk as the only program on a terminal of its own."""
        run = PtyRun([VESK] + list(args), env=kwargs.pop("env", self.env), cwd=kwargs.pop("cwd", self.work), **kwargs)
        self.addCleanup(run.kill)
        return run

    def card_requests(self):
        return [r for r in self.nimbril.snapshot() if r.path.startswith("/v1/vesks")]
