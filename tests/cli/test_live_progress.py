"""What the card shows of real output: the latest line, progress, cadence, and posting through outages."""

import os
import time
import unittest

from fake_nimbril import Reply
from vesk_case import VeskCase


def running_posts(requests):
    return [r for r in requests if r.method == "POST" and r.path == "/v1/vesks?from=Terminal"]


class LiveProgressTest(VeskCase):
    def run_script(self, script, started_server=True):
        if started_server:
            self.nimbril.start()
        run = self.pty_vesk(["sh", "-c", script])
        return run

    def test_percent_redrawn_with_carriage_returns(self):
        run = self.run_script(r"for p in 10 20 30 40 50 60; do printf '\rDownloading %d%%' $p; sleep 0.5; done; echo")
        self.assertEqual(run.wait(), ("exit", 0))
        cards = [r.json for r in running_posts(self.nimbril.snapshot())]
        progress = [c for c in cards if c["layout"] == "progress" and c["state"] == "running"]
        self.assertTrue(progress, cards)
        last = progress[-1]
        self.assertEqual(last["data"]["step"], last["subtitle"])
        self.assertRegex(last["subtitle"], r"^Downloading \d0%$")
        self.assertAlmostEqual(last["data"]["fraction"], int(last["subtitle"][12:14]) / 100)
        final = cards[-1]
        self.assertEqual(final["state"], "success")
        self.assertEqual(final["data"]["fraction"], 1)
        self.assertNotIn("step", final["data"])

    def test_counts_in_brackets_spinner_and_colour(self):
        script = (r"for i in 1 2 3 4 5 6 7 8 9 10 11 12; do printf '\033[32m[%d/12]\033[0m compiling unit %d\n' $i $i; "
                  r"sleep 0.4; done; "
                  r"""printf 'linking |'; for c in / - '|' / - '|'; do sleep 0.1; printf '\b%s' "$c"; done; """
                  r"printf '\b\033[1mdone\033[0m\n'; sleep 0.9")
        run = self.run_script(script)
        self.assertEqual(run.wait(), ("exit", 0))
        cards = [r.json for r in running_posts(self.nimbril.snapshot())]
        counted = [c for c in cards if c["layout"] == "progress" and c["state"] == "running" and "step" in c["data"]]
        self.assertTrue(counted, cards)
        self.assertRegex(counted[0]["subtitle"], r"^\[\d+/12\] compiling unit \d+$")
        done = int(counted[0]["subtitle"][1:].split("/")[0])
        self.assertAlmostEqual(counted[0]["data"]["fraction"], done / 12)
        self.assertEqual(cards[-1]["subtitle"], "linking done")
        for card in cards:
            self.assertNotIn("\x1b", card.get("subtitle", ""))
            self.assertNotIn("\b", card.get("subtitle", ""))

    def test_changing_output_is_posted_at_most_once_a_second(self):
        started = time.monotonic()
        run = self.run_script("i=0; while [ $i -lt 20 ]; do echo line $i; i=$((i+1)); sleep 0.25; done")
        self.assertEqual(run.wait(), ("exit", 0))
        times = [r.at - started for r in running_posts(self.nimbril.snapshot())][:-1]  # the last is the final card
        self.assertGreaterEqual(len(times), 3)
        self.assertGreaterEqual(times[0], 2.0)
        gaps = [b - a for a, b in zip(times, times[1:])]
        self.assertTrue(all(gap > 0.8 for gap in gaps), gaps)
        subtitles = [r.json["subtitle"] for r in running_posts(self.nimbril.snapshot())]
        self.assertEqual(len(set(subtitles[:-1])), len(subtitles) - 1)  # each post shows a newer line

    def test_card_appears_once_nimbril_starts_and_then_ends(self):
        # Nothing to reach at first: attempts at about 2 s and 7 s; Nimbril comes up at 3.5 s.
        started = time.monotonic()
        run = self.run_script("echo working; sleep 8.5", started_server=False)
        time.sleep(3.5)
        self.nimbril.start()
        self.assertEqual(run.wait(20), ("exit", 0))
        requests = self.nimbril.snapshot()
        self.assertEqual([r.method for r in requests], ["POST", "POST", "POST"])
        first = requests[0].at - started
        self.assertGreater(first, 6.5)
        self.assertLess(first, 8.5)
        self.assertEqual(requests[0].json["subtitle"], "working")
        self.assertTrue(requests[2].path.endswith("/end"))

    def test_failed_posts_are_retried_five_seconds_after_each_failure(self):
        # Each refusal takes 0.4 s; the next attempt comes 5 s after it, never a tick later.
        refusal = 0.4
        self.nimbril.start()
        self.nimbril.answer = lambda request: Reply(503, {"error": "busy"}, delay=refusal)
        run = self.pty_vesk(["sh", "-c", "echo working; sleep 13.8"])
        self.assertEqual(run.wait(25), ("exit", 0))
        attempts = [r.at for r in running_posts(self.nimbril.snapshot())]
        self.assertEqual(len(attempts), 3, attempts)
        rests = [later - (earlier + refusal) for earlier, later in zip(attempts, attempts[1:])]
        self.assertTrue(all(4.85 <= rest <= 5.5 for rest in rests), rests)

    def test_restarted_nimbril_is_found_on_its_new_port(self):
        self.nimbril.start()
        run = self.pty_vesk(["sh", "-c", "i=0; while [ $i -lt 36 ]; do echo tick $i; i=$((i+1)); sleep 0.25; done"])
        self.assertTrue(self.nimbril.wait_for(lambda rs: len(rs) >= 1, 6))
        first_port = self.nimbril.port
        self.nimbril.stop()
        self.nimbril.start()  # a new port and webhook.json, as after a restart
        self.assertNotEqual(self.nimbril.port, first_port)
        self.assertEqual(run.wait(20), ("exit", 0))
        requests = self.nimbril.snapshot()
        self.assertEqual(requests[-1].method, "POST")
        self.assertTrue(requests[-1].path.endswith("/end"))
        self.assertGreaterEqual(len(requests), 4)

    def test_nimbril_not_running_changes_nothing_and_debug_says_why(self):
        self.nimbril.write_endpoint(1, self.nimbril.token)  # an endpoint nobody listens on
        env = dict(self.env, VESK_DEBUG="1")
        run = self.pty_vesk(["sh", "-c", "echo out; sleep 2.5; exit 5"], env=env)
        self.assertEqual(run.wait(), ("exit", 5))
        text = run.text()
        self.assertIn(b"out\r\n", text)
        self.assertIn(b"vesk: couldn't show sh -c 'echo out; sleep 2.5; exit 5': Nimbril isn't running", text)
        self.assertNotIn(self.nimbril.token.encode(), text)
        quiet = self.pty_vesk(["sh", "-c", "echo out; sleep 2.5"], env=dict(self.env, VESK_DEBUG="0"))
        self.assertEqual(quiet.wait(), ("exit", 0))
        self.assertNotIn(b"vesk:", quiet.text())


if __name__ == "__main__":
    unittest.main()
