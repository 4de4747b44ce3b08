"""The live reporter seen from a fake Nimbril: the 2-second rule, running and final cards, take-downs."""

import json
import os
import signal
import time
import unittest

from vesk_case import BUILD_VERSION, VeskCase


def posts(requests):
    return [r for r in requests if r.method == "POST" and r.path.startswith("/v1/vesks?")]


class LiveCardsTest(VeskCase):
    def setUp(self):
        super().setUp()
        self.nimbril.start()

    def test_command_ending_within_two_seconds_sends_nothing(self):
        # Well inside the 2 seconds, so a loaded machine cannot push it over.
        run = self.pty_vesk(["sh", "-c", "echo quick; sleep 0.3"])
        self.assertEqual(run.wait(), ("exit", 0))
        self.assertEqual([(r.method, r.path) for r in self.nimbril.snapshot()], [])

    def test_three_second_command_posts_running_final_and_end(self):
        started = time.monotonic()
        run = self.pty_vesk(["--name", "  Build it  ", "sh", "-c", "echo compiling; sleep 3"])
        self.assertEqual(run.wait(), ("exit", 0))
        requests = self.nimbril.snapshot()
        self.assertEqual([(r.method, r.path.split("?")[0]) for r in requests],
                         [("POST", "/v1/vesks"), ("POST", "/v1/vesks"), ("POST", "/v1/vesks/%s/end" % requests[0].json["id"])])
        running, final, end = requests
        self.assertGreaterEqual(running.at - started, 2.0)
        self.assertLess(running.at - started, 4.5)
        self.assertEqual(running.path, "/v1/vesks?from=Terminal")
        self.assertEqual(running.headers["Authorization"], "Bearer " + self.nimbril.token)
        self.assertEqual(running.headers["User-Agent"], "vesk/" + BUILD_VERSION)
        self.assertEqual(running.headers["Content-Type"], "application/json")
        card = running.json
        self.assertRegex(card["id"], r"^run-[0-9a-f]{8}$")
        self.assertEqual((card["title"], card["subtitle"], card["state"], card["layout"], card["icon"]),
                         ("Build it", "compiling", "running", "session", "terminal.fill"))
        self.assertEqual(card["facts"], [{"label": "In", "value": {"type": "text", "value": "work"}}])
        self.assertIn("staleAfter", card)
        final_card = final.json
        self.assertEqual(final_card["state"], "success")
        self.assertNotIn("staleAfter", final_card)
        self.assertIn("endedAt", final_card["data"])
        self.assertEqual(final_card["facts"][1]["label"], "Took")
        self.assertIn(final_card["facts"][1]["value"], [{"type": "duration", "seconds": s} for s in (3, 4)])
        self.assertEqual(end.json, {"dismissAfter": 900, "state": "success"})

    def test_same_command_same_folder_same_card(self):
        ids = []
        for folder in (self.work, self.work, self.home):
            run = self.pty_vesk(["sh", "-c", "sleep 2.2"], cwd=folder)
            self.assertEqual(run.wait(), ("exit", 0))
            ids.append(self.nimbril.snapshot()[-1].path.split("/")[3])
        self.assertEqual(ids[0], ids[1])
        self.assertNotEqual(ids[0], ids[2])
        home_card = [r.json for r in posts(self.nimbril.snapshot())][-1]
        self.assertEqual(home_card["facts"][0]["value"]["value"], "~")
        self.assertEqual(home_card["title"], "sh -c 'sleep 2.2'")

    def test_failure_card_and_longer_stay(self):
        run = self.pty_vesk(["sh", "-c", "echo 'error: disk full'; sleep 2.3; exit 2"])
        self.assertEqual(run.wait(), ("exit", 2))
        final, end = self.nimbril.snapshot()[-2:]
        self.assertEqual(final.json["state"], "failure")
        self.assertEqual(final.json["subtitle"], "Exit 2 \u00b7 error: disk full")
        self.assertEqual([f["label"] for f in final.json["facts"]], ["In", "Took", "Exit code"])
        self.assertEqual(final.json["facts"][2]["value"], {"type": "number", "value": 2})
        self.assertEqual(end.json, {"dismissAfter": 3600, "state": "failure"})

    def test_killed_by_sigterm_shows_the_signal_and_dies_by_it(self):
        run = self.pty_vesk(["sh", "-c", "echo serving; sleep 2.3; kill -TERM $$"])
        self.assertEqual(run.wait(), ("signal", signal.SIGTERM))
        final = self.nimbril.snapshot()[-2]
        self.assertEqual(final.json["subtitle"], "Stopped by SIGTERM \u00b7 serving")
        self.assertEqual(final.json["facts"][2]["value"]["value"], 143)

    def test_typed_ctrl_c_takes_the_card_down(self):
        run = self.pty_vesk(["sh", "-c", "echo waiting; sleep 10"])
        self.assertTrue(self.nimbril.wait_for(lambda rs: len(rs) >= 1, 5))
        run.send(b"\x03")
        self.assertEqual(run.wait(), ("signal", signal.SIGINT))
        requests = self.nimbril.snapshot()
        self.assertEqual([r.method for r in requests], ["POST", "DELETE"])
        self.assertEqual(requests[1].path, "/v1/vesks/" + requests[0].json["id"])
        self.assertEqual(requests[1].headers["Content-Type"], "application/json")

    def test_exit_130_counts_as_interrupted(self):
        run = self.pty_vesk(["sh", "-c", "sleep 2.2; exit 130"])
        self.assertEqual(run.wait(), ("exit", 130))
        self.assertEqual([r.method for r in self.nimbril.snapshot()], ["POST", "DELETE"])

    def test_sigint_to_vesk_on_pipes_interrupts_the_command(self):
        import subprocess
        vesk = subprocess.Popen([self.vesk_path(), "sh", "-c", "echo go; sleep 10"], env=self.env, cwd=self.work,
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE, start_new_session=True)
        self.assertTrue(self.nimbril.wait_for(lambda rs: len(rs) >= 1, 5))
        os.kill(vesk.pid, signal.SIGINT)  # not from a terminal: vesk passes it on
        vesk.communicate(timeout=10)
        self.assertEqual(vesk.returncode, -signal.SIGINT)
        self.assertEqual([r.method for r in self.nimbril.snapshot()], ["POST", "DELETE"])

    def vesk_path(self):
        from vesk_case import VESK
        return VESK


if __name__ == "__main__":
    unittest.main()
