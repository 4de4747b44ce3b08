"""Job control through a real shell: Ctrl-Z, bg, fg and Ctrl-C with vesk in the middle."""

import os
import time
import unittest

from vesk_case import VeskCase, VESK
from vesk_pty import PtyRun


class KeyboardTest(VeskCase):
    def shell(self):
        env = dict(self.env, PS1="$ ", PATH=os.path.dirname(os.path.abspath(VESK)) + ":" + self.env["PATH"])
        run = PtyRun(["bash", "--norc", "--noprofile", "-i"], env=env, cwd=self.work)
        self.addCleanup(run.kill)
        self.assertTrue(run.wait_output(b"$ "))
        return run

    def command(self, run, line, expect, timeout=10):
        run.send(line.encode() + b"\r")
        self.assertTrue(run.wait_output(expect.encode(), timeout), run.text()[-400:])

    def test_suspend_background_foreground_and_interrupt(self):
        self.nimbril.start()
        run = self.shell()
        self.command(run, "stty -g > before; echo saved", "saved\r\n")
        # One process that never forks: a shell loop that starts sleep could be caught by Ctrl-Z
        # between fork and exec, which stalls job control with or without vesk.
        ticker = "import itertools, time; [(print('tick', i, flush=True), time.sleep(0.2)) for i in itertools.count()]"
        self.command(run, 'vesk python3 -c "%s"' % ticker, "tick 2")
        self.assertFalse(run.modes()[3] & 0o2)  # ICANON off: the terminal is raw while vesk runs

        run.send(b"\x1a")  # Ctrl-Z
        self.assertTrue(run.wait_output(b"Stopped", 5), run.text()[-400:])
        self.command(run, "stty -g > during; cmp before during && echo same-modes", "same-modes")
        mark = len(run.text())
        time.sleep(0.6)
        self.assertNotIn(b"tick", run.text()[mark:].replace(b"tick 2", b""))  # really stopped

        self.command(run, "bg", "tick")
        time.sleep(0.8)
        self.assertNotIn(b"Stopped", run.text()[mark:])  # never stopped for reading in the background

        run.send(b"fg\r")
        time.sleep(0.6)
        self.assertFalse(run.modes()[3] & 0o2)  # raw again within 250 ms of coming back
        self.assertTrue(self.nimbril.wait_for(lambda rs: len(rs) >= 1, 5))
        mark = len(run.text())
        run.send(b"\x03")  # Ctrl-C within 5 s of the key: interrupted, card taken down
        deadline = time.monotonic() + 10
        while b"$ " not in run.text()[mark:] and time.monotonic() < deadline:
            time.sleep(0.05)
        self.command(run, "echo rc=$?", "rc=130")
        self.command(run, "stty -g > after; cmp before after && echo modes-back", "modes-back")
        self.assertTrue(self.nimbril.wait_for(lambda rs: any(r.method == "DELETE" for r in rs), 5))
        self.assertNotIn("/end", " ".join(r.path for r in self.nimbril.snapshot()))


if __name__ == "__main__":
    unittest.main()
