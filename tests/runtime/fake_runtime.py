"""A stand-in for the Node.js runtime: started as `<interpreter> fake_runtime.py`, it speaks the
runtime's line-framed JSON-RPC on standard input and output and does what the test asks.

FAKE_RUNTIME_MODE picks a behaviour:
  ready           answer "initialize" and serve the requests below (the default)
  exit-on-init:N  exit with status N on "initialize" without answering
  ignore-term     like ready, but ignore SIGTERM and stay after "shutdown" and the end of input

Requests: "describe" answers pid, argv, working folder, PATH and the targets of fds 0-2;
"stderr" writes params.lines to standard error; "exit" exits with params.status;
"signal" sends itself params.signal; "close-input" answers {}, closes standard input and
stays; "shutdown" answers {} and exits (unless ignore-term).
"""
import json
import os
import signal
import sys
import time

MODE = os.environ.get("FAKE_RUNTIME_MODE", "ready")


def send(message):
    sys.stdout.write(json.dumps(message, separators=(",", ":")) + "\n")
    sys.stdout.flush()


def answer(request, result):
    send({"jsonrpc": "2.0", "id": request["id"], "result": result})


def describe():
    fds = {}
    for fd in (0, 1, 2):
        try:
            fds[str(fd)] = os.readlink(f"/proc/self/fd/{fd}")
        except OSError:
            fds[str(fd)] = None
    return {"pid": os.getpid(), "argv": sys.argv, "cwd": os.getcwd(), "PATH": os.environ.get("PATH"), "fds": fds}


def main():
    if MODE == "ignore-term":
        signal.signal(signal.SIGTERM, signal.SIG_IGN)
    for line in sys.stdin:
        request = json.loads(line)
        method = request.get("method")
        params = request.get("params") or {}
        if method == "initialize":
            if MODE.startswith("exit-on-init:"):
                sys.exit(int(MODE.split(":", 1)[1]))
            answer(request, {"protocolVersion": 1, "runtimeVersion": "fake-1", "nodeVersion": "v22.0.0"})
        elif method == "describe":
            answer(request, describe())
        elif method == "stderr":
            for text in params["lines"]:
                sys.stderr.write(text + "\n")
            sys.stderr.flush()
            answer(request, {})
        elif method == "exit":
            sys.stdout.flush()
            os._exit(params["status"])
        elif method == "signal":
            os.kill(os.getpid(), params["signal"])
        elif method == "close-input":
            answer(request, {})
            os.close(0)
            while True:
                time.sleep(1)
        elif method == "shutdown":
            answer(request, {})
            if MODE != "ignore-term":
                return
        else:
            send({"jsonrpc": "2.0", "id": request["id"], "error": {"code": -32601, "message": "unknown"}})
    # Standard input closed: a runtime that ignores SIGTERM lingers until it is killed.
    while MODE == "ignore-term":
        time.sleep(1)


main()
