"""The built nimbril-hook end to end, against a stand-in for Nimbril's loopback API."""

import os
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "cli"))
from fake_nimbril import FakeNimbril, Reply  # noqa: E402

HOOK = os.environ["NIMBRIL_HOOK_BIN"]


class HookHelperTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.support = os.path.join(self.folder.name, "support")
        self.env = {
            "PATH": "/usr/bin:/bin",
            "HOME": os.path.join(self.folder.name, "home"),
            "NIMBRIL_SUPPORT_DIR": self.support,
        }
        self.fake = None

    def tearDown(self):
        if self.fake:
            self.fake.stop()
        self.folder.cleanup()

    def serve(self, answer):
        self.fake = FakeNimbril(self.support).start()
        self.fake.answer = answer
        return self.fake

    def run_hook(self, arguments, stdin=b"", timeout=30):
        started = time.monotonic()
        done = subprocess.run([HOOK] + arguments, input=stdin, capture_output=True, env=self.env, timeout=timeout)
        return done, time.monotonic() - started

    def test_answer_reaches_the_agent(self):
        fake = self.serve(lambda request: Reply(200, {"decision": "allow"}))
        event = b'{"hook_event_name":"PermissionRequest","tool_name":"Bash"}'
        done, _ = self.run_hook(["claude-code", "dev.nimbril.claude-code", "120", "claude"], event)
        self.assertEqual(done.returncode, 0)
        self.assertEqual(done.stdout, b'{"decision": "allow"}')
        [request] = fake.snapshot()
        self.assertEqual((request.method, request.path), ("POST", "/v1/hooks/dev.nimbril.claude-code?await=120"))
        self.assertEqual(request.headers["Authorization"], "Bearer " + fake.token)
        self.assertEqual(request.body, event)

    def test_no_content_and_refusals_print_nothing(self):
        for status in (204, 503, 404):
            with self.subTest(status=status):
                self.serve(lambda request, status=status: Reply(status, {"error": "runtime unavailable"}))
                done, _ = self.run_hook(["cursor", "dev.nimbril.cursor", "0", "cursor"], b"{}")
                self.assertEqual((done.returncode, done.stdout), (0, b""))
                self.fake.stop()

    def test_codex_notify_sends_its_argument(self):
        fake = self.serve(lambda request: Reply(200, {"ok": True}))
        payload = '{"type":"agent-turn-complete"}'
        done, _ = self.run_hook(["codex", "dev.nimbril.codex", "0", "codex", "--notify-json", payload])
        self.assertEqual(done.returncode, 0)
        [request] = fake.snapshot()
        self.assertEqual(request.path, "/v1/hooks/dev.nimbril.codex?await=0")
        self.assertEqual(request.body, payload.encode())

    def test_nimbril_not_running(self):
        done, elapsed = self.run_hook(["cursor", "dev.nimbril.cursor", "0", "cursor"], b"{}")
        self.assertEqual((done.returncode, done.stdout), (0, b""))
        self.assertLess(elapsed, 3)
        # An endpoint file left behind by a Nimbril that quit.
        fake = self.serve(lambda request: Reply())
        fake.stop()
        done, elapsed = self.run_hook(["cursor", "dev.nimbril.cursor", "0", "cursor"], b"{}")
        self.assertEqual((done.returncode, done.stdout), (0, b""))
        self.assertLess(elapsed, 3)

    def test_never_holds_the_agent_past_its_wait(self):
        self.serve(lambda request: Reply(200, {"late": True}, delay=6))
        done, elapsed = self.run_hook(["cursor", "dev.nimbril.cursor", "0", "cursor"], b"{}")
        self.assertEqual((done.returncode, done.stdout), (0, b""))
        # The late answer never reaches the agent, and the agent's own ten seconds are never used up;
        # the bound is the agent's, so a loaded machine's slow start does not fail it.
        self.assertLess(elapsed, 10, "gives up after five seconds, inside the agent's 10")

    def test_bad_command_line_lets_the_agent_go_on(self):
        done, _ = self.run_hook(["only", "two"])
        self.assertEqual((done.returncode, done.stdout), (0, b""))
        self.assertIn(b"usage: nimbril-hook", done.stderr)


if __name__ == "__main__":
    unittest.main()
