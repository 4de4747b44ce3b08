"""vesk mcp: the protocol, the three tools' cards and texts, overlapping and cancelled calls."""

import hashlib
import json
import os
import signal
import unittest

from ask_fakes import QuestionDesk, choose, deletes, hold, query_of, questions
from fake_nimbril import Reply
from mcp_session import McpSession
from vesk_case import BUILD_VERSION, VESK, VeskCase

CLAUDE_CODE = {"name": "claude-code", "version": "2.0.1"}


def short_hash(*parts):
    return hashlib.sha256(b"".join(p.encode() + b"\0" for p in parts)).hexdigest()[:8]


def text_of(result):
    [content] = result["content"]
    assert content["type"] == "text"
    return content["text"]


class McpCase(VeskCase):
    def setUp(self):
        super().setUp()
        self.desk = QuestionDesk(choose("choice-1"))
        self.addCleanup(self.desk.release)
        self.nimbril.answer = self.desk

    def session(self, client_info=CLAUDE_CODE, initialize=True):
        session = McpSession([VESK, "mcp"], self.env, self.work)
        self.addCleanup(session.kill)
        if initialize:
            session.initialize(client_info)
        return session

    def posts(self):
        return [r for r in self.nimbril.snapshot() if r.method == "POST" and r.path.startswith("/v1/vesks?")]

    def ends(self):
        return [r for r in self.nimbril.snapshot() if r.path.endswith("/end")]


class McpProtocolTest(McpCase):
    def test_initialize_names_the_server_and_negotiates_the_version(self):
        session = self.session(initialize=False)
        answer = session.request("initialize", {"protocolVersion": "2025-06-18", "capabilities": {},
                                                "clientInfo": CLAUDE_CODE})
        result = answer["result"]
        self.assertEqual(result["protocolVersion"], "2025-06-18")
        self.assertEqual(result["serverInfo"], {"name": "nimbril", "title": "Nimbril", "version": BUILD_VERSION})
        self.assertEqual(result["capabilities"], {"tools": {"listChanged": False}})
        self.assertEqual(result["instructions"].split("\n"), [
            "Nimbril shows these in the notch of the person's computer, where they'll see them even when they're not "
            "watching this terminal.",
            "Use ask when you need their decision: before a risky or irreversible step, or when you're blocked. "
            "They answer with one click.",
            "Keep questions short and put the command or path in code.",
            "Use progress for work that takes minutes, and notify when it's finished or failed.",
        ])
        session.send({"jsonrpc": "2.0", "method": "notifications/initialized"})
        self.assertEqual(session.request("ping"), {"jsonrpc": "2.0", "id": 2, "result": {}})
        tools = session.request("tools/list")["result"]["tools"]
        self.assertEqual([t["name"] for t in tools], ["ask", "progress", "notify"])
        self.assertEqual(list(tools[0]["inputSchema"]["properties"]),
                         ["question", "choices", "code", "allow_text", "timeout_seconds"])
        self.assertEqual(session.close(), 0)

        newer = self.session(initialize=False)
        self.assertEqual(newer.request("initialize", {"protocolVersion": "2099-01-01", "capabilities": {}})
                         ["result"]["protocolVersion"], "2025-11-25")

    def test_protocol_errors_are_json_rpc_errors(self):
        session = self.session(initialize=False)
        early = session.request("tools/list")
        self.assertEqual(early["error"]["code"], -32600)
        session.initialize(CLAUDE_CODE)
        cases = [
            (b"{not json", -32700),
            (b'[{"jsonrpc":"2.0","id":50,"method":"ping"}]', -32600),
            (b'{"jsonrpc":"2.0","id":51}', -32600),
        ]
        for raw, code in cases:
            with self.subTest(raw=raw):
                session.send(raw)
                self.assertEqual(session.receive()["error"]["code"], code)
        self.assertEqual(session.request("resources/list")["error"]["code"], -32601)
        self.assertEqual(session.request("tools/call", {"name": "launch", "arguments": {}})["error"]["code"], -32602)
        self.assertEqual(session.request("initialize", {"protocolVersion": "2025-06-18"})["error"]["code"], -32600)
        # Notifications, even unknown ones, are never answered.
        session.send({"jsonrpc": "2.0", "method": "notifications/whatever"})
        self.assertEqual(session.request("ping")["result"], {})
        self.assertEqual(session.close(), 0)
        self.assertEqual(session.process.stderr.read(), b"")

    def test_hostile_lines_get_a_parse_error_and_the_server_keeps_serving(self):
        session = self.session()
        request = b'{"jsonrpc":"2.0","id":60,"method":"tools/call","params":{"name":"notify","arguments":'
        cases = [
            ("10,000 levels of lists", b"[" * 10_000 + b"]" * 10_000),
            ("200,000 levels of lists", b"[" * 200_000 + b"]" * 200_000),
            ("200,000 levels of objects", b'{"a":' * 200_000 + b"1" + b"}" * 200_000),
            ("10,000 levels under a request's arguments", request + b"[" * 10_000 + b"]" * 10_000 + b"}}"),
            ("a number above a double's range", b'{"jsonrpc":"2.0","id":61,"method":"ping","params":{"x":1e400}}'),
            ("a number below it", b'{"jsonrpc":"2.0","id":62,"method":"ping","params":{"x":-1e400}}'),
            ("a 330-digit integer", b'{"jsonrpc":"2.0","id":63,"method":"ping","x":' + b"9" * 330 + b"}"),
        ]
        for what, raw in cases:
            with self.subTest(what):
                session.send(raw)
                answer = session.receive()
                self.assertEqual(answer["error"]["code"], -32700)
                self.assertIsNone(answer["id"])
                tools = session.request("tools/list")["result"]["tools"]
                self.assertEqual([t["name"] for t in tools], ["ask", "progress", "notify"])
        self.assertEqual(session.close(), 0)
        self.assertEqual(session.process.stderr.read(), b"")

    def test_arguments_are_checked_before_anything_is_sent(self):
        self.nimbril.start()
        session = self.session()
        cases = [
            ("progress", {"task": "Build", "fraction": 1.5}, 'Invalid arguments for progress: "fraction" must be at most 1.'),
            ("progress", {"step": "x"}, 'Invalid arguments for progress: "task" is required.'),
            ("notify", {"message": "Done", "outcome": "great"},
             'Invalid arguments for notify: "outcome" must be one of "success", "failure", "info".'),
            ("ask", {"question": "Go?", "timeout_seconds": 5}, 'Invalid arguments for ask: "timeout_seconds" must be at least 10.'),
            ("ask", {"question": "Go?", "colour": "red"}, 'Invalid arguments for ask: unknown property "colour".'),
            ("ask", {"question": "Go?", "choices": ["a", "b", "c", "d"], "allow_text": True},
             "The question couldn't be shown: at most 4 buttons fit, and the reply field is one: give at most 3 choices."),
            ("progress", {"task": "   "}, "The task needs a name."),
            ("notify", {"message": " \t"}, "The message is empty."),
        ]
        for tool, arguments, message in cases:
            with self.subTest(tool=tool, arguments=arguments):
                result = session.call(tool, arguments)
                self.assertEqual((result.get("isError"), text_of(result)), (True, message))
        self.assertEqual(self.nimbril.snapshot(), [])

    def test_usage(self):
        done = self.run_vesk(["mcp", "stdio"])
        self.assertEqual((done.returncode, done.stdout), (64, b""))
        self.assertEqual(done.stderr, b"vesk: mcp takes no arguments\nSee 'vesk --help'.\n")
        shown = self.run_vesk(["mcp", "--help"])
        self.assertEqual((shown.returncode, shown.stdout), (0, self.run_vesk(["--help"]).stdout))
        # Input that cannot be read is an error of the server, not the agent leaving.
        folder = os.open(self.work, os.O_RDONLY | os.O_DIRECTORY)
        self.addCleanup(os.close, folder)
        broken = self.run_vesk(["mcp"], stdin=folder)
        self.assertEqual((broken.returncode, broken.stdout), (1, b""))
        self.assertEqual(broken.stderr, b"vesk mcp: reading standard input failed: Is a directory\n")


class McpToolsTest(McpCase):
    def test_agent_name_is_the_sender_the_icon_and_part_of_the_id(self):
        self.nimbril.start()
        cases = [
            (CLAUDE_CODE, "Claude Code", "terminal.fill"),
            ({"name": "codex-mcp-client", "version": "1"}, "Codex", "chevron.left.forwardslash.chevron.right"),
            ({"name": "x", "title": "Cursor IDE", "version": "1"}, "Cursor", "cursorarrow.rays"),
            ({"name": "claude-ai", "version": "1"}, "Claude", "sparkles"),
            ({"name": "my-agent", "title": "  My   Agent  ", "version": "1"}, "My Agent", "sparkles"),
            (None, "Agent", "sparkles"),
        ]
        for info, agent, icon in cases:
            with self.subTest(agent=agent):
                self.nimbril.requests.clear()
                session = self.session(info)
                self.assertEqual(text_of(session.call("progress", {"task": "Build"})), 'Showing "Build" in the notch.')
                [post] = self.posts()
                self.assertEqual(query_of(post), {"from": [agent]})
                self.assertEqual(post.json["icon"], icon)
                self.assertEqual(post.json["id"], "mcp-" + short_hash(agent, self.work, "Build"))
                session.close()

    def test_progress_updates_one_card_per_task(self):
        self.nimbril.start()
        session = self.session()
        self.assertEqual(text_of(session.call("progress", {"task": " Migrate ", "step": "Applying 0003_users",
                                                            "fraction": 0.125})),
                         'Showing "Migrate" at 13% in the notch.')
        self.assertEqual(text_of(session.call("progress", {"task": "Migrate", "fraction": 1})),
                         'Showing "Migrate" at 100% in the notch.')
        self.assertEqual(text_of(session.call("progress", {"task": "Migrate", "fraction": None})),
                         'Showing "Migrate" in the notch.')
        first, second, third = [p.json for p in self.posts()]
        self.assertEqual(first["id"], second["id"])
        self.assertEqual(first["id"], third["id"])
        self.assertEqual(first["title"], "Migrate")
        self.assertEqual(first["subtitle"], "Applying 0003_users")
        self.assertEqual((first["state"], first["layout"]), ("running", "progress"))
        self.assertEqual(first["data"]["fraction"], 0.125)
        self.assertEqual(first["data"]["step"], "Applying 0003_users")
        self.assertEqual(first["facts"], [{"label": "In", "value": {"type": "text", "value": "work"}}])
        self.assertIn("staleAfter", first)
        self.assertNotIn("subtitle", second)
        self.assertEqual(second["data"]["startedAt"], first["data"]["startedAt"])
        self.assertIsNone(third["data"]["fraction"])
        self.assertEqual(self.ends(), [])

    def test_notify_finishes_a_task_shown_with_progress(self):
        self.nimbril.start()
        session = self.session()
        session.call("progress", {"task": "Deploy", "fraction": 0.5, "step": "Uploading"})
        self.assertEqual(text_of(session.call("notify", {"message": "Deployed", "task": "Deploy"})),
                         "Shown in the notch.")
        task_card = self.posts()[0].json
        final = self.posts()[1].json
        self.assertEqual(final["id"], task_card["id"])
        self.assertEqual((final["state"], final["layout"], final["subtitle"]), ("success", "progress", "Deployed"))
        self.assertEqual(final["data"], {"fraction": 1, "startedAt": task_card["data"]["startedAt"]})
        self.assertEqual([f["label"] for f in final["facts"]], ["In", "Took"])
        self.assertEqual(final["facts"][1]["value"]["type"], "duration")
        self.assertNotIn("staleAfter", final)
        [end] = self.ends()
        self.assertEqual(end.path, "/v1/vesks/" + final["id"] + "/end")
        self.assertEqual(end.json, {"dismissAfter": 900, "state": "success"})

        # The task is finished: naming it again makes a notice card under the task's id.
        session.call("notify", {"message": "Deployed again", "task": "Deploy", "outcome": "failure"})
        notice = self.posts()[2].json
        self.assertEqual(notice["id"], task_card["id"])
        self.assertEqual((notice["title"], notice["layout"], notice["state"]), ("work", "session", "failure"))
        self.assertEqual(notice["data"]["startedAt"], notice["data"]["endedAt"])
        self.assertNotIn("facts", notice)
        self.assertEqual(self.ends()[1].json, {"dismissAfter": 3600, "state": "failure"})

    def test_failed_task_keeps_its_fraction(self):
        self.nimbril.start()
        session = self.session()
        session.call("progress", {"task": "Test", "fraction": 0.4})
        session.call("notify", {"message": "3 failed", "task": "Test", "outcome": "failure"})
        self.assertEqual(self.posts()[1].json["data"]["fraction"], 0.4)

    def test_notices_without_a_task(self):
        self.nimbril.start()
        session = self.session()
        session.call("notify", {"message": "Tests pass"})
        session.call("notify", {"message": " Tests pass "})
        session.call("notify", {"message": "FYI", "outcome": "info"})
        first, second, info = [p.json for p in self.posts()]
        self.assertEqual(first["id"], "mcp-" + short_hash("Claude Code", self.work, "notify", "Tests pass"))
        self.assertEqual(second["id"], first["id"])
        self.assertEqual(info["state"], "idle")
        self.assertEqual([e.json for e in self.ends()],
                         [{"dismissAfter": 900, "state": "success"}, {"dismissAfter": 900, "state": "success"},
                          {"dismissAfter": 900}])

    def test_failures_to_reach_nimbril_are_tool_errors(self):
        session = self.session()
        cases = [
            ("ask", {"question": "Go?"}, "Nimbril isn't running, so the question couldn't be shown."),
            ("progress", {"task": "Build"}, "Nimbril isn't running, so the progress couldn't be shown."),
            ("notify", {"message": "Done"}, "Nimbril isn't running, so the message couldn't be shown."),
        ]
        for tool, arguments, message in cases:
            result = session.call(tool, arguments)
            self.assertEqual((result.get("isError"), text_of(result)), (True, message))

        self.nimbril.answer = lambda request: Reply(500, {"error": "full"})
        self.nimbril.start()
        result = session.call("notify", {"message": "Done"})
        self.assertEqual(text_of(result), "Nimbril didn't take it (Nimbril answered 500: full), so the message couldn't be shown.")
        result = session.call("ask", {"question": "Go?"})
        self.assertEqual(text_of(result), "The question couldn't be shown: Nimbril answered 500: full")

        # A failed end request is not the agent's problem.
        self.nimbril.answer = lambda request: Reply(404, {"error": "not found"}) if request.path.endswith("/end") else Reply()
        result = session.call("notify", {"message": "Done"})
        self.assertEqual((result.get("isError"), text_of(result)), (None, "Shown in the notch."))


class McpAskTest(McpCase):
    def test_answers_come_back_as_text_and_structured_content(self):
        self.nimbril.start()
        session = self.session()
        cases = [
            (choose("choice-2"), {"question": "Ship it?", "choices": ["Ship", "Wait \"a bit\""]},
             'They chose "Wait \\"a bit\\"".', {"answer": 'Wait "a bit"', "choice_index": 1, "timed_out": False}),
            (choose("reply", text="line one\nline two"), {"question": "Why?", "allow_text": True},
             'They replied: "line one\\nline two"', {"answer": "line one\nline two", "choice_index": -1, "timed_out": False}),
            (lambda r: Reply(204, b""), {"question": "Still there?", "timeout_seconds": 60},
             "No answer within 1 minute. They may be away from the computer.", {"answer": "", "choice_index": -1, "timed_out": True}),
            (lambda r: Reply(410, {"error": "gone"}), {"question": "Still there?"},
             "The question was dismissed without an answer.", {"answer": "", "choice_index": -1, "timed_out": False}),
        ]
        for decide, arguments, text, structured in cases:
            with self.subTest(arguments=arguments):
                self.desk.decide = decide
                result = session.call("ask", arguments)
                self.assertEqual((text_of(result), result["structuredContent"]), (text, structured))
                self.assertNotIn("isError", result)
        waits = [query_of(q)["await"] for q in questions(self.nimbril.snapshot())]
        self.assertEqual(waits, [["300"], ["300"], ["60"], ["300"]])
        card = questions(self.nimbril.snapshot())[0].json
        self.assertEqual((card["title"], card["subtitle"], card["icon"]), ("work", "Ship it?", "questionmark.bubble.fill"))
        self.assertEqual(query_of(questions(self.nimbril.snapshot())[0])["from"], ["Claude Code"])

    def test_a_waiting_question_does_not_hold_up_other_calls(self):
        self.desk.decide = hold
        self.nimbril.start()
        session = self.session()
        asking = session.start("tools/call", {"name": "ask", "arguments": {"question": "Go on?"}})
        self.assertTrue(self.nimbril.wait_for(questions, 10))
        for fraction in (0.2, 0.4):
            self.assertEqual(text_of(session.call("progress", {"task": "Index", "fraction": fraction})),
                             'Showing "Index" at %d%% in the notch.' % (fraction * 100))
        self.assertEqual(text_of(session.call("notify", {"message": "Indexed", "task": "Index"})), "Shown in the notch.")
        self.desk.release()
        self.assertTrue(session.answer_to(asking)["result"]["structuredContent"]["timed_out"])

    def test_a_cancelled_question_is_taken_down_and_not_answered(self):
        self.desk.decide = hold
        self.nimbril.start()
        session = self.session()
        asking = session.start("tools/call", {"name": "ask", "arguments": {"question": "Go on?"}})
        self.assertTrue(self.nimbril.wait_for(questions, 10))
        session.send({"jsonrpc": "2.0", "method": "notifications/cancelled", "params": {"requestId": asking}})
        self.assertTrue(self.nimbril.wait_for(deletes, 10))
        card_id = questions(self.nimbril.snapshot())[0].json["id"]
        self.assertEqual([d.path for d in deletes(self.nimbril.snapshot())], ["/v1/vesks/" + card_id])
        # The server goes on, and the cancelled call never gets an answer.
        self.assertEqual(session.request("ping")["result"], {})
        self.assertEqual(session.close(), 0)
        self.assertFalse(any(json.loads(line).get("id") == asking for line in session.lines))

    def test_open_questions_are_taken_down_when_the_agent_leaves(self):
        for how in ("close", signal.SIGTERM, signal.SIGINT):
            with self.subTest(how=how):
                self.nimbril.requests.clear()
                self.desk.decide = hold
                self.nimbril.start()
                session = self.session()
                session.start("tools/call", {"name": "ask", "arguments": {"question": "First?"}})
                session.start("tools/call", {"name": "ask", "arguments": {"question": "Second?"}})
                self.assertTrue(self.nimbril.wait_for(lambda rs: len(questions(rs)) == 2, 10))
                if how == "close":
                    session.process.stdin.close()
                else:
                    session.process.send_signal(how)
                self.assertEqual(session.process.wait(10), 0)
                paths = set("/v1/vesks/" + q.json["id"] for q in questions(self.nimbril.snapshot()))
                self.assertTrue(self.nimbril.wait_for(lambda rs: paths <= set(d.path for d in deletes(rs)), 5))
                self.desk.release()
                self.nimbril.stop()
                self.desk = QuestionDesk(hold)
                self.nimbril.answer = self.desk
                self.addCleanup(self.desk.release)


if __name__ == "__main__":
    unittest.main()
