#!/usr/bin/env python3
"""Runs the nimbril program as a user would: it serves the local API, writes its endpoint file
with mode 0600, and exits 0 after SIGTERM or SIGINT, also when no runtime can start, and with a
runtime child, which is gone once nimbril has ended. Usage: nimbril_process_test.py <nimbril>"""
import http.client
import json
import os
import shutil
import signal
import stat
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))


def wait_for(path, process, limit=20.0):
    deadline = time.monotonic() + limit
    while time.monotonic() < deadline:
        if process.poll() is not None:
            raise AssertionError(f"nimbril exited early with {process.returncode}")
        if os.path.exists(path):
            return
        time.sleep(0.05)
    raise AssertionError("webhook.json never appeared")


def request(port, token, method, path, body=None):
    connection = http.client.HTTPConnection("127.0.0.1", port, timeout=10)
    headers = {"Authorization": f"Bearer {token}"} if token else {}
    connection.request(method, path, body=body, headers=headers)
    response = connection.getresponse()
    data = response.read()
    connection.close()
    return response.status, json.loads(data) if data else None


def fake_node(folder):
    """A Node.js that says it is new enough and runs scripts with the machine's own node; none
    when the machine has no node."""
    real = shutil.which("node")
    if not real:
        return None
    path = os.path.join(folder, "node")
    with open(path, "w") as f:
        f.write(f'#!/bin/sh\nif [ "$1" = --version ]; then echo v22.0.0; exit 0; fi\nexec {real} "$@"\n')
    os.chmod(path, 0o755)
    return path


def process_exists(pid):
    try:
        os.kill(pid, 0)
    except ProcessLookupError:
        return False
    with open(f"/proc/{pid}/stat") as f:
        return f.read().split(") ")[-1].split()[0] != "Z"


def wait_until(condition, limit=10.0):
    deadline = time.monotonic() + limit
    while time.monotonic() < deadline:
        if condition():
            return True
        time.sleep(0.05)
    return condition()


def run_once(program, arguments, stop_signal, extra_environment=None, pid_file=None):
    with tempfile.TemporaryDirectory() as home:
        support = os.path.join(home, "support")
        environment = dict(os.environ, HOME=home, XDG_DATA_HOME=os.path.join(home, "data"),
                           XDG_CONFIG_HOME=os.path.join(home, "config"), NIMBRIL_SUPPORT_DIR=support,
                           QT_QPA_PLATFORM="offscreen")
        environment.update(extra_environment or {})
        environment.pop("DISPLAY", None)
        environment.pop("WAYLAND_DISPLAY", None)
        process = subprocess.Popen([program, *arguments], env=environment)
        try:
            endpoint_path = os.path.join(support, "webhook.json")
            wait_for(endpoint_path, process)
            assert stat.S_IMODE(os.stat(endpoint_path).st_mode) == 0o600, "webhook.json is not 0600"
            with open(endpoint_path) as f:
                text = f.read()
            endpoint = json.loads(text)
            assert sorted(endpoint) == ["port", "token"], text
            assert text == json.dumps(endpoint, separators=(",", ":"), sort_keys=True), text
            port, token = endpoint["port"], endpoint["token"]
            assert len(token) == 64 and all(c in "0123456789abcdef" for c in token), token

            assert request(port, None, "GET", "/v1/health")[0] == 401
            status, body = request(port, token, "GET", "/v1/health")
            assert status == 200 and body["ok"] is True, (status, body)
            status, body = request(port, token, "POST", "/v1/vesks?from=curl", json.dumps({"title": "Deploy prod", "layout": "progress", "data": {}}))
            assert (status, body) == (200, {"ok": True, "count": 1}), (status, body)
            # Hook events reach the host, which has no such extension installed here.
            status, body = request(port, token, "POST", "/v1/hooks/dev.nimbril.codex", "{}")
            assert (status, body) == (404, {"error": "unknown extension"}), (status, body)

            child = None
            if pid_file:
                assert wait_until(lambda: os.path.exists(pid_file) and os.path.getsize(pid_file) > 0), \
                    "the runtime child never started"
                with open(pid_file) as f:
                    child = int(f.read())
                assert process_exists(child)

            process.send_signal(stop_signal)
            code = process.wait(timeout=10)
            assert code == 0, f"exit code {code} after {stop_signal}"
            if child is not None:
                assert wait_until(lambda: not process_exists(child)), "the runtime child outlived nimbril"
            assert os.path.exists(endpoint_path), "webhook.json was removed"
        finally:
            if process.poll() is None:
                process.kill()
                process.wait()


def main():
    program = sys.argv[1]
    run_once(program, ["--no-runtime"], signal.SIGTERM)
    run_once(program, [], signal.SIGINT)
    # No runtime can start: the server serves all the same.
    run_once(program, [], signal.SIGTERM, {"NIMBRIL_NODE": "/nonexistent/node",
                                           "NIMBRIL_RUNTIME_SCRIPT": "/nonexistent/host.js"})
    with tempfile.TemporaryDirectory() as folder:
        node = fake_node(folder)
        if node:
            pid_file = os.path.join(folder, "runtime.pid")
            run_once(program, [], signal.SIGTERM,
                     {"NIMBRIL_NODE": node, "NIMBRIL_RUNTIME_SCRIPT": os.path.join(HERE, "fake_runtime.js"),
                      "FAKE_RUNTIME_PID_FILE": pid_file}, pid_file)
        else:
            print("no node on this machine: the run with a runtime child is left out")
    print("ok")


if __name__ == "__main__":
    main()
