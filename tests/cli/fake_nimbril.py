"""A stand-in for Nimbril's loopback API: records every request with its time and answers as told."""

import json
import os
import threading
import time
from dataclasses import dataclass, field
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer


@dataclass
class Request:
    method: str
    path: str
    headers: dict
    body: bytes
    at: float  # time.monotonic() when the request arrived

    @property
    def json(self):
        return json.loads(self.body) if self.body else None


@dataclass
class Reply:
    status: int = 200
    body: object = field(default_factory=lambda: {"ok": True})
    delay: float = 0.0  # seconds to hold the request before answering


class FakeNimbril:
    """Serves on 127.0.0.1 and announces itself in <support_dir>/webhook.json.

    `answer` decides each reply: a callable taking the Request and returning a Reply; by default
    every request gets 200. Requests with the wrong token are answered 401 and still recorded.
    """

    def __init__(self, support_dir, token="test-token-0123456789"):
        self.support_dir = support_dir
        self.token = token
        self.requests = []
        self.answer = lambda request: Reply()
        self._lock = threading.Condition()
        self._server = None
        self._thread = None

    @property
    def port(self):
        return self._server.server_address[1]

    def start(self, port=0, write_endpoint=True):
        fake = self

        class Handler(BaseHTTPRequestHandler):
            protocol_version = "HTTP/1.1"

            def _handle(self):
                length = int(self.headers.get("Content-Length") or 0)
                body = self.rfile.read(length) if length else b""
                request = Request(self.command, self.path, dict(self.headers.items()), body, time.monotonic())
                with fake._lock:
                    fake.requests.append(request)
                    fake._lock.notify_all()
                if self.headers.get("Authorization") != "Bearer " + fake.token:
                    reply = Reply(401, {"error": "unauthorized"})
                else:
                    reply = fake.answer(request)
                if reply.delay:
                    time.sleep(reply.delay)
                payload = reply.body if isinstance(reply.body, bytes) else json.dumps(reply.body).encode()
                if reply.status == 204:
                    payload = b""
                self.send_response(reply.status)
                self.send_header("Content-Type", "application/json")
                self.send_header("Content-Length", str(len(payload)))
                self.send_header("Connection", "close")
                self.end_headers()
                self.wfile.write(payload)
                self.close_connection = True

            do_GET = do_POST = do_DELETE = do_PUT = _handle

            def log_message(self, *args):
                pass

        self._server = ThreadingHTTPServer(("127.0.0.1", port), Handler)
        self._server.daemon_threads = True
        self._thread = threading.Thread(target=self._server.serve_forever, daemon=True)
        self._thread.start()
        if write_endpoint:
            self.write_endpoint(self.port, self.token)
        return self

    def write_endpoint(self, port, token):
        os.makedirs(self.support_dir, exist_ok=True)
        path = os.path.join(self.support_dir, "webhook.json")
        with open(path + ".tmp", "w") as f:
            json.dump({"port": port, "token": token, "pid": os.getpid()}, f)
        os.replace(path + ".tmp", path)

    def stop(self):
        """Stops listening; the endpoint file stays, as when the application quits."""
        if self._server:
            self._server.shutdown()
            self._server.server_close()
            self._server = None

    def wait_for(self, predicate, timeout):
        """Waits until predicate(requests) holds; returns whether it did."""
        deadline = time.monotonic() + timeout
        with self._lock:
            while not predicate(self.requests):
                left = deadline - time.monotonic()
                if left <= 0:
                    return False
                self._lock.wait(left)
            return True

    def snapshot(self):
        with self._lock:
            return list(self.requests)
