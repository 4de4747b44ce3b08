"""vesk ask: the question card, the wait, the printed answer and the exit codes."""

import signal
import socket
import subprocess
import threading
import unittest
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

from ask_fakes import QuestionDesk, choose, deletes, hold, query_of, questions
from fake_nimbril import Reply
from vesk_case import VeskCase

SEE_HELP = b"See 'vesk --help'.\n"


class AskTest(VeskCase):
    def serve(self, decide):
        desk = QuestionDesk(decide)
        self.addCleanup(desk.release)
        self.nimbril.answer = desk
        self.nimbril.start()
        return desk

    def test_default_choices_answer_yes_and_no(self):
        for action, printed, code in (("choice-1", b"Yes\n", 0), ("choice-2", b"No\n", 1)):
            with self.subTest(action=action):
                self.nimbril.requests.clear()
                self.serve(choose(action, label="ignored"))
                done = self.run_vesk(["ask", "Deploy to production?", "--code", "fly deploy"])
                self.nimbril.stop()
                self.assertEqual((done.returncode, done.stdout, done.stderr), (code, printed, b""))
                [post] = questions(self.nimbril.snapshot())
                self.assertEqual(query_of(post), {"await": ["300"], "from": ["Terminal"]})
                card = post.json
                self.assertRegex(card["id"], r"^ask-[0-9a-f]{8}$")
                self.assertEqual(card["title"], "work")
                self.assertEqual(card["subtitle"], "Deploy to production? `fly deploy`")
                self.assertEqual(card["icon"], "questionmark.bubble.fill")
                self.assertEqual((card["state"], card["layout"]), ("attention", "session"))
                self.assertRegex(card["data"]["startedAt"], r"^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z$")
                self.assertEqual(card["actions"], [
                    {"id": "choice-1", "label": "Yes", "role": "primary"},
                    {"id": "choice-2", "label": "No"},
                ])
                self.assertNotIn("facts", card)
                self.assertNotIn("staleAfter", card)

    def test_reply_field_alone_and_beside_choices(self):
        self.serve(choose("reply", label="Reply", text=""))
        done = self.run_vesk(["ask", "--text", "Commit message?"])
        self.assertEqual((done.returncode, done.stdout), (0, b"\n"))
        self.assertEqual(questions(self.nimbril.snapshot())[0].json["actions"], [
            {"id": "reply", "label": "Reply", "role": "primary", "input": "text", "placeholder": "Type an answer"},
        ])

        self.nimbril.requests.clear()
        self.nimbril.answer = QuestionDesk(choose("reply", text="ship it"))
        done = self.run_vesk(["ask", "Which?", "a", "b", "--text"])
        self.assertEqual((done.returncode, done.stdout), (0, b"ship it\n"))
        self.assertEqual([(a["id"], a.get("role")) for a in questions(self.nimbril.snapshot())[0].json["actions"]],
                         [("choice-1", "primary"), ("choice-2", None), ("reply", None)])

    def test_long_choice_is_clipped_on_the_button_and_printed_whole(self):
        choice = "x" * 50
        self.serve(choose("choice-2"))
        done = self.run_vesk(["ask", "Pick", "first", choice])
        self.assertEqual((done.returncode, done.stdout), (1, choice.encode() + b"\n"))
        label = questions(self.nimbril.snapshot())[0].json["actions"][1]["label"]
        self.assertEqual(label, "x" * 39 + "…")

    def test_unknown_action_prints_its_label_and_exits_1(self):
        self.serve(choose("snooze", label="Later"))
        done = self.run_vesk(["ask", "Now?"])
        self.assertEqual((done.returncode, done.stdout), (1, b"Later\n"))

    def test_code_option_takes_a_value_that_starts_with_a_dash(self):
        self.serve(choose("choice-1"))
        done = self.run_vesk(["ask", "--code", "-rf /tmp/x", "Remove it?", "Yes", "No"])
        self.assertEqual(done.returncode, 0)
        self.assertEqual(questions(self.nimbril.snapshot())[0].json["subtitle"], "Remove it? `-rf /tmp/x`")

    def test_unanswered_and_dismissed_questions_exit_2(self):
        cases = [
            (["--timeout=90"], "90", Reply(204, b""), b"vesk: No answer within 90 seconds.\n"),
            (["--timeout", "120"], "120", Reply(204, b""), b"vesk: No answer within 2 minutes.\n"),
            (["--timeout=1"], "1", Reply(204, b""), b"vesk: No answer within 1 second.\n"),
            ([], "300", Reply(204, b""), b"vesk: No answer within 5 minutes.\n"),
            ([], "300", Reply(410, {"error": "gone"}), b"vesk: The question was dismissed.\n"),
        ]
        self.nimbril.start()
        for options, waited, reply, message in cases:
            with self.subTest(options=options, status=reply.status):
                self.nimbril.requests.clear()
                self.nimbril.answer = QuestionDesk(lambda request, reply=reply: reply)
                done = self.run_vesk(["ask", "Still there?"] + options)
                self.assertEqual((done.returncode, done.stdout, done.stderr), (2, b"", message))
                self.assertEqual(query_of(questions(self.nimbril.snapshot())[0])["await"], [waited])

    def test_questions_that_cannot_be_shown_exit_3(self):
        done = self.run_vesk(["ask", "Anyone?"])
        self.assertEqual((done.returncode, done.stderr), (3, b"vesk: Nimbril isn't running.\n"))

        self.serve(lambda request: Reply(500, {"error": "boom"}))
        done = self.run_vesk(["ask", "Anyone?"])
        self.assertEqual((done.returncode, done.stderr),
                         (3, b"vesk: The question couldn't be shown: Nimbril answered 500: boom\n"))

        self.nimbril.answer = QuestionDesk(lambda request: Reply(200, b"not json"))
        done = self.run_vesk(["ask", "Anyone?"])
        self.assertEqual(done.returncode, 3)
        self.assertTrue(done.stderr.startswith(b"vesk: The question couldn't be shown: Nimbril's answer wasn't readable: "))

        self.nimbril.stop()  # the endpoint file stays, nothing listens
        done = self.run_vesk(["ask", "Anyone?"])
        self.assertEqual((done.returncode, done.stderr), (3, b"vesk: Nimbril isn't running.\n"))

        # The endpoint file names a port that another program has taken since: the token is refused.
        stale_token = self.nimbril.token
        self.nimbril.token = "another-programs-token"
        self.nimbril.start(write_endpoint=False)
        self.nimbril.write_endpoint(self.nimbril.port, stale_token)
        before = len(self.nimbril.snapshot())
        done = self.run_vesk(["ask", "Anyone?"])
        self.assertEqual((done.returncode, done.stderr), (3, b"vesk: Nimbril isn't running.\n"))
        self.assertGreater(len(self.nimbril.snapshot()), before, "the question reached the other program")

    def test_another_program_on_the_port_is_not_nimbril(self):
        # A web server of another kind: it knows no POST and says so in a page of its own.
        web = ThreadingHTTPServer(("127.0.0.1", 0), BaseHTTPRequestHandler)
        threading.Thread(target=web.serve_forever, daemon=True).start()
        self.addCleanup(web.server_close)
        self.addCleanup(web.shutdown)
        # Something that does not speak HTTP at all.
        talker = socket.create_server(("127.0.0.1", 0))
        self.addCleanup(talker.close)

        def babble():
            while True:
                try:
                    connection, _ = talker.accept()
                except OSError:
                    return
                with connection:
                    connection.sendall(b"SSH-2.0-OpenSSH_9.2\r\n")
                    connection.recv(65536)

        threading.Thread(target=babble, daemon=True).start()
        for name, port in (("a web server", web.server_address[1]), ("not HTTP", talker.getsockname()[1])):
            with self.subTest(name):
                self.nimbril.write_endpoint(port, self.nimbril.token)
                done = self.run_vesk(["ask", "Anyone?"])
                self.assertEqual((done.returncode, done.stderr), (3, b"vesk: Nimbril isn't running.\n"))

    def test_usage_errors_exit_64_before_anything_is_sent(self):
        cases = [
            ([], "no question to ask"),
            (["--text"], "no question to ask"),
            (["   "], "the question is empty"),
            (["Go?", "a", "b", "c", "d", "e"], "at most 4 choices fit"),
            (["Go?", "a", "b", "c", "d", "--text"],
             "at most 4 buttons fit, and the reply field is one: give at most 3 choices"),
            (["Go?", "a", " "], "a choice is empty"),
            (["Go?", "--timeout", "0"], "--timeout is in seconds, from 1 to 600"),
            (["Go?", "--timeout=601"], "--timeout is in seconds, from 1 to 600"),
            (["Go?", "--timeout", "soon"], "--timeout is in seconds, from 1 to 600"),
            (["Go?", "--timeout"], "--timeout needs a value"),
            (["Go?", "--code"], "--code needs a value"),
            (["Go?", "--colour=red"], "unknown option --colour=red"),
            (["Go?", "-y"], "unknown option -y"),
        ]
        self.nimbril.start()
        for args, message in cases:
            with self.subTest(args=args):
                done = self.run_vesk(["ask"] + args)
                self.assertEqual(done.returncode, 64)
                self.assertEqual(done.stdout, b"")
                self.assertEqual(done.stderr, b"vesk: ask: " + message.encode() + b"\n" + SEE_HELP)
        self.assertEqual(self.nimbril.snapshot(), [])

    def test_help_and_plain_arguments(self):
        help_text = self.run_vesk(["--help"]).stdout
        for args in (["Go?", "-h"], ["--help", "--bogus"]):
            done = self.run_vesk(["ask"] + args)
            self.assertEqual((done.returncode, done.stdout), (0, help_text))
        # After "--" and for "-" alone, dashes are plain words.
        self.serve(choose("choice-2"))
        done = self.run_vesk(["ask", "--", "-q", "-", "--help"])
        self.assertEqual((done.returncode, done.stdout), (1, b"--help\n"))
        self.assertEqual(questions(self.nimbril.snapshot())[0].json["subtitle"], "-q?")

    def test_a_stop_signal_while_waiting_takes_the_card_down_and_dies_by_it(self):
        for sig in (signal.SIGINT, signal.SIGTERM):
            with self.subTest(signal=sig.name):
                self.nimbril.requests.clear()
                desk = self.serve(hold)
                process = subprocess.Popen([self.vesk_path(), "ask", "Wait for me?"], env=self.env, cwd=self.work,
                                           stdout=subprocess.PIPE, stderr=subprocess.PIPE)
                self.addCleanup(process.kill)
                self.assertTrue(self.nimbril.wait_for(lambda rs: questions(rs), 10))
                process.send_signal(sig)
                out, err = process.communicate(timeout=10)
                self.assertEqual((process.returncode, out, err), (-sig, b"", b""))
                card_id = questions(self.nimbril.snapshot())[0].json["id"]
                self.assertTrue(self.nimbril.wait_for(deletes, 5))
                self.assertEqual([r.path for r in deletes(self.nimbril.snapshot())], ["/v1/vesks/" + card_id])
                desk.release()
                self.nimbril.stop()

    def vesk_path(self):
        from vesk_case import VESK
        return VESK


if __name__ == "__main__":
    unittest.main()
