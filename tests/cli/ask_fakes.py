"""Answer policies of the fake Nimbril for questions: answer, hold, time out or dismiss a waiting post."""

import threading
import urllib.parse

from fake_nimbril import Reply


def is_question(request):
    return request.method == "POST" and "await=" in request.path


def query_of(request):
    return urllib.parse.parse_qs(urllib.parse.urlsplit(request.path).query)


def questions(requests):
    return [r for r in requests if is_question(r)]


def deletes(requests):
    return [r for r in requests if r.method == "DELETE"]


class QuestionDesk:
    """Answers every waiting post with the reply `decide(request)` gives; other requests get 200.

    `decide` returning None holds the post until `release()` (or 20 seconds), then answers 204,
    as the application does when the wait runs out.
    """

    def __init__(self, decide):
        self.decide = decide
        self._released = threading.Event()

    def release(self):
        self._released.set()

    def __call__(self, request):
        if not is_question(request):
            return Reply()
        reply = self.decide(request)
        if reply is None:
            self._released.wait(20)
            return Reply(204, b"")
        return reply


def choose(action, label="", text=""):
    """A decide function that presses one button (or types into the reply field)."""

    def decide(request):
        return Reply(200, {"id": request.json["id"], "action": action, "label": label, "input": text})

    return decide


def hold(request):
    return None
