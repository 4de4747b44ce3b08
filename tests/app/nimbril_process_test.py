#!/usr/bin/env python3
"""Runs the nimbril program as a user would: it serves the local API, writes its endpoint file
with mode 0600, answers a hook through a small extension on the runtime it carries, and exits 0
after SIGTERM or SIGINT; its Node.js children are gone once it has ended.
Usage: nimbril_process_test.py <nimbril>"""
import http.client
import json
import os
import signal
import stat
import subprocess
import sys
import tempfile
import time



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


ECHO_MANIFEST = {"type": "module", "nimbril": {"id": "dev.e2e.echo", "title": "Echo", "triggers": {"webhook": True}}}
ECHO_SCRIPT = """export default {
  event(ctx, event) {
    if (event.replyId) event.respond(200, { echo: event.body });
  },
};
"""


def write_echo_extension(support):
    folder = os.path.join(support, "Extensions", "echo")
    os.makedirs(os.path.join(folder, "dist"))
    with open(os.path.join(folder, "package.json"), "w") as f:
        json.dump(ECHO_MANIFEST, f)
    with open(os.path.join(folder, "dist", "index.js"), "w") as f:
        f.write(ECHO_SCRIPT)
    # Only what the layout places runs.
    with open(os.path.join(support, "layout.json"), "w") as f:
        json.dump({"version": 1, "left": [], "right": [], "panel": [{"key": "dev.e2e.echo", "size": "row"}],
                   "tools": []}, f)


def children_of(pid):
    found = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat") as f:
                fields = f.read().split(") ")[-1].split()
        except OSError:
            continue
        if int(fields[1]) == pid:
            found.append(int(entry))
    return found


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


def run_once(program, arguments, stop_signal, extra_environment=None, with_runtime=False):
    with tempfile.TemporaryDirectory() as home:
        support = os.path.join(home, "support")
        if with_runtime:
            write_echo_extension(support)
        environment = dict(os.environ, HOME=home, XDG_DATA_HOME=os.path.join(home, "data"),
                           XDG_CONFIG_HOME=os.path.join(home, "config"), NIMBRIL_SUPPORT_DIR=support,
                           XDG_RUNTIME_DIR=home,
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
            status, body = request(port, token, "POST", "/v1/hooks/dev.example.nobody", "{}")
            assert (status, body) == (404, {"error": "unknown extension"}), (status, body)

            children = []
            if with_runtime:
                # Until the runtime is ready the extension is not running (503), and until it is
                # loaded the runtime says so (500).
                answers = []
                def answered():
                    answers.append(request(port, token, "POST", "/v1/hooks/dev.e2e.echo?await=5", '{"ping":1}'))
                    status, body = answers[-1]
                    return status != 503 and not (status == 500 and "is not loaded" in body.get("error", ""))
                assert wait_until(answered, 30), answers[-1]
                assert answers[-1] == (200, {"echo": {"ping": 1}}), answers[-1]
                children = children_of(process.pid)
                assert children, "no runtime child"

            process.send_signal(stop_signal)
            code = process.wait(timeout=10)
            assert code == 0, f"exit code {code} after {stop_signal}"
            for child in children:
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
    # Node.js and the script named where nothing is: the copies in the resources go first, and
    # the server serves all the same.
    run_once(program, [], signal.SIGTERM, {"NIMBRIL_NODE": "/nonexistent/node",
                                           "NIMBRIL_RUNTIME_SCRIPT": "/nonexistent/host.js"})
    run_once(program, [], signal.SIGTERM, with_runtime=True)
    print("ok")


if __name__ == "__main__":
    main()
