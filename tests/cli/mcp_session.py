"""Drives `vesk mcp` over its standard streams, one JSON-RPC message per line."""

import json
import queue
import subprocess
import threading


class McpSession:
    def __init__(self, argv, env, cwd):
        self.process = subprocess.Popen(argv, env=env, cwd=cwd, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                        stderr=subprocess.PIPE)
        self.lines = []  # every line the server wrote, raw
        self._messages = queue.Queue()
        self._next_id = 0
        self._reader = threading.Thread(target=self._read, daemon=True)
        self._reader.start()

    def _read(self):
        for line in self.process.stdout:
            self.lines.append(line)
            self._messages.put(json.loads(line))
        self._messages.put(None)

    def send(self, message):
        raw = message if isinstance(message, bytes) else json.dumps(message).encode()
        self.process.stdin.write(raw + b"\n")
        self.process.stdin.flush()

    def start(self, method, params=None):
        """Sends a request and returns its id without waiting."""
        self._next_id += 1
        message = {"jsonrpc": "2.0", "id": self._next_id, "method": method}
        if params is not None:
            message["params"] = params
        self.send(message)
        return self._next_id

    def receive(self, timeout=10):
        message = self._messages.get(timeout=timeout)
        if message is None:
            raise EOFError("vesk mcp closed its output")
        return message

    def request(self, method, params=None, timeout=10):
        """Sends a request and returns its answer (result or error)."""
        return self.answer_to(self.start(method, params), timeout)

    def answer_to(self, request_id, timeout=10):
        pending = []
        try:
            while True:
                message = self.receive(timeout)
                if message.get("id") == request_id:
                    return message
                pending.append(message)
        finally:
            for message in pending:
                self._messages.put(message)

    def initialize(self, client_info=None):
        params = {"protocolVersion": "2025-06-18", "capabilities": {}}
        if client_info is not None:
            params["clientInfo"] = client_info
        answer = self.request("initialize", params)
        self.send({"jsonrpc": "2.0", "method": "notifications/initialized"})
        return answer

    def call(self, tool, arguments, timeout=10):
        return self.request("tools/call", {"name": tool, "arguments": arguments}, timeout)["result"]

    def close(self, timeout=10):
        """Closes the server's input and returns its exit code."""
        self.process.stdin.close()
        code = self.process.wait(timeout)
        self._reader.join(timeout)
        return code

    def kill(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        for stream in (self.process.stdin, self.process.stdout, self.process.stderr):
            try:
                stream.close()
            except (BrokenPipeError, OSError):
                pass
