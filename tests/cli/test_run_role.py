"""The run role is transparent: output, input, exit codes, signal deaths and terminal modes."""

import os
import signal
import stat
import termios
import time
import unittest

from vesk_case import VeskCase, VESK
from vesk_pty import PtyRun


class RunRoleTest(VeskCase):
    def test_usage_errors(self):
        cases = [
            (["--bogus"], "unknown option --bogus (put -- before a command that starts with -)"),
            (["--name"], "--name needs a title"),
            (["--name", "x"], "no command to run"),
            (["--name=x", "--"], "no command to run"),
            (["--vesk-session-leader"], "nothing to run"),
        ]
        for args, message in cases:
            result = self.run_vesk(args)
            self.assertEqual(result.returncode, 64, args)
            self.assertEqual(result.stderr.decode(), "vesk: %s\nSee 'vesk --help'.\n" % message, args)

    def test_exit_codes_and_start_failures_on_pipes(self):
        script = os.path.join(self.work, "noexec")
        with open(script, "w") as f:
            f.write("#!/bin/sh\necho never\n")
        os.chmod(script, stat.S_IRUSR | stat.S_IWUSR)
        cases = [
            (["sh", "-c", "exit 0"], 0, b""),
            (["sh", "-c", "exit 3"], 3, b""),
            (["sh", "-c", "exit 130"], 130, b""),
            (["no-such-program-here"], 127, b"vesk: no-such-program-here: command not found\n"),
            (["./missing"], 127, b"vesk: ./missing: command not found\n"),
            (["./noexec"], 126, b"vesk: ./noexec: permission denied\n"),
        ]
        for command, code, stderr in cases:
            result = self.run_vesk(command)
            self.assertEqual(result.returncode, code, command)
            self.assertEqual(result.stderr, stderr, command)
        self.assertEqual(self.nimbril.snapshot(), [])

    def test_streams_stay_apart_and_input_passes_on_pipes(self):
        result = self.run_vesk(["sh", "-c", "cat; echo out; echo err >&2"], input=b"from stdin\n")
        self.assertEqual((result.returncode, result.stdout, result.stderr), (0, b"from stdin\nout\n", b"err\n"))

    def test_double_dash_and_name_still_run_programs_named_like_roles(self):
        for name in ("ask", "mcp", "help"):
            path = os.path.join(self.work, name)
            with open(path, "w") as f:
                f.write("#!/bin/sh\necho I am %s \"$@\"\n" % name)
            os.chmod(path, 0o755)
        env = dict(self.env, PATH=".:" + self.env["PATH"])
        self.assertEqual(self.run_vesk(["--", "ask", "-x"], env=env).stdout, b"I am ask -x\n")
        self.assertEqual(self.run_vesk(["--name", "t", "mcp"], env=env).stdout, b"I am mcp\n")
        self.assertEqual(self.run_vesk(["--name=t", "--", "help"], env=env).stdout, b"I am help\n")

    def test_signal_deaths_in_keyboard_mode(self):
        deaths = [signal.SIGHUP, signal.SIGINT, signal.SIGKILL, signal.SIGALRM, signal.SIGTERM,
                  signal.SIGUSR1, signal.SIGUSR2]
        for sig in deaths:
            run = self.pty_vesk(["sh", "-c", "kill -%d $$" % sig])
            self.assertEqual(run.wait(), ("signal", sig), sig)
        for sig in (signal.SIGQUIT, signal.SIGSEGV):
            run = self.pty_vesk(["sh", "-c", "kill -%d $$" % sig])
            self.assertEqual(run.wait(), ("exit", 128 + sig), sig)

    def test_signal_deaths_on_pipes(self):
        for sig, expected in ((signal.SIGTERM, -signal.SIGTERM), (signal.SIGQUIT, 131), (signal.SIGKILL, -9)):
            self.assertEqual(self.run_vesk(["sh", "-c", "kill -%d $$" % sig]).returncode, expected)

    def test_keyboard_mode_start_failure_and_exit_code(self):
        missing = self.pty_vesk(["no-such-program-here"])
        self.assertEqual(missing.wait(), ("exit", 127))
        self.assertIn(b"vesk: no-such-program-here: command not found\r\n", missing.text())
        three = self.pty_vesk(["sh", "-c", "exit 3"])
        self.assertEqual(three.wait(), ("exit", 3))

    def test_same_output_bytes_and_modes_as_without_vesk(self):
        command = ["sh", "-c", r"printf 'tab\there\n\033[1mbold\033[0m\rover\n'; printf 'no newline'"]
        direct = PtyRun(command, env=self.env, cwd=self.work)
        self.addCleanup(direct.kill)
        self.assertEqual(direct.wait(), ("exit", 0))
        wrapped = self.pty_vesk(command)
        self.assertEqual(wrapped.wait(), ("exit", 0))
        self.assertEqual(wrapped.text(), direct.text())
        self.assertEqual(wrapped.modes(), wrapped.modes_at_start)

    def assert_shown_exactly(self, cases):
        for command, shown, times in cases:
            for attempt in range(times):
                run = self.pty_vesk(command)
                self.assertEqual(run.wait(), ("exit", 0), command)
                self.assertEqual(run.text(), shown, (command, attempt))
                self.assertEqual(run.modes(), run.modes_at_start, (command, attempt))

    def test_output_written_at_once_is_translated_once(self):
        # The pseudo-terminal turns "\n" into "\r\n"; the person's terminal, raw before the command
        # can write, must add nothing to that. Repeated, since the output races the tool's start.
        self.assert_shown_exactly([
            (["printf", "one\ntwo\n"], b"one\r\ntwo\r\n", 10),
            (["sh", "-c", "test -t 1 && echo yes"], b"yes\r\n", 3),
            (["stty", "size"], b"24 80\r\n", 3),
        ])

    def test_output_after_the_command_ended_is_translated_once(self):
        # A background process writes after the command ended, while the tool drains the output:
        # the person's terminal is still raw then.
        self.assert_shown_exactly([(["sh", "-c", "(sleep 0.2; printf 'late\\n') &"], b"late\r\n", 2)])

    def test_terminal_modes_come_back_on_every_way_out(self):
        def send_term(run):
            os.kill(run.pid, signal.SIGTERM)

        def type_ctrl_c(run):
            run.send(b"\x03")

        cases = [
            (["sh", "-c", "echo ready; exit 3"], None, ("exit", 3)),
            (["no-such-program-here"], None, ("exit", 127)),
            (["sh", "-c", "echo ready; kill -KILL $$"], None, ("signal", signal.SIGKILL)),
            (["sh", "-c", "echo ready; sleep 10"], send_term, ("signal", signal.SIGTERM)),
            (["sh", "-c", "echo ready; sleep 10"], type_ctrl_c, ("signal", signal.SIGINT)),
        ]
        for command, act, ending in cases:
            run = self.pty_vesk(command)
            if act:
                self.assertTrue(run.wait_output(b"ready"), command)
                self.assertFalse(run.modes()[3] & termios.ICANON, command)  # raw while the command runs
                act(run)
            self.assertEqual(run.wait(), ending, command)
            self.assertEqual(run.modes(), run.modes_at_start, command)

    def test_keys_reach_the_command(self):
        run = self.pty_vesk(["sh", "-c", "read line; echo \"got [$line]\""])
        time.sleep(0.3)
        run.send(b"typed words\r")
        self.assertEqual(run.wait(), ("exit", 0))
        self.assertIn(b"got [typed words]", run.text())

    def test_window_size_follows_the_terminal(self):
        run = self.pty_vesk(["sh", "-c", "stty size; read x; stty size"], rows=30, cols=100)
        self.assertTrue(run.wait_output(b"30 100"))
        run.resize(40, 120)
        os.kill(run.pid, signal.SIGWINCH)
        time.sleep(0.2)
        run.send(b"\r")
        self.assertEqual(run.wait(), ("exit", 0))
        self.assertIn(b"40 120", run.text())

    def test_grandchild_holding_the_terminal_does_not_hold_vesk(self):
        marker = os.path.join(self.work, "alive")
        started = time.monotonic()
        run = self.pty_vesk(["sh", "-c", "(sleep 3; touch %s) & echo started" % marker])
        self.assertEqual(run.wait(), ("exit", 0))
        self.assertLess(time.monotonic() - started, 2.5)  # the drain gives up after 500 ms
        self.assertFalse(os.path.exists(marker))
        deadline = time.monotonic() + 8
        while not os.path.exists(marker) and time.monotonic() < deadline:
            time.sleep(0.05)
        self.assertTrue(os.path.exists(marker), "the background process was hung up")

    def test_broken_pipe_reaches_the_command_on_pipes(self):
        import subprocess
        vesk = subprocess.Popen([VESK, "sh", "-c", "yes; echo \"yes ended $?\" >&2"], env=self.env, cwd=self.work,
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        vesk.stdout.read(10)
        vesk.stdout.close()
        _, err = vesk.communicate(timeout=10)
        self.assertEqual(vesk.returncode, 0)
        self.assertIn(b"yes ended", err)


if __name__ == "__main__":
    unittest.main()
