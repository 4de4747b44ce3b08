#!/usr/bin/env python3
"""Round trip of `tools/call notify` through `vesk mcp` to a fake Nimbril on loopback.

Each call is timed from writing the request line to reading its answer line; in between, vesk
checks the arguments, posts the card and sends the end request (two HTTP requests). Prints the
median and the 99th percentile over the calls of one run, and for reference the same two requests
sent straight from this script, which is what the fake server itself costs.

    bench/cli/mcp_notify_roundtrip.py [--vesk build/bin/vesk] [--calls 1000]
"""

import argparse
import http.client
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "tests", "cli"))

from fake_nimbril import FakeNimbril  # noqa: E402


def default_vesk():
    for build in ("build", "build-test"):
        path = os.path.join(ROOT, build, "bin", "vesk")
        if os.path.exists(path):
            return path
    return "vesk"


def percentile(sorted_values, fraction):
    index = min(len(sorted_values) - 1, max(0, round(fraction * len(sorted_values)) - 1))
    return sorted_values[index]


def summary(times):
    times = sorted(times)
    return "median %.3f ms, p99 %.3f ms, mean %.3f ms, min %.3f ms, max %.3f ms" % (
        statistics.median(times), percentile(times, 0.99), statistics.fmean(times), times[0], times[-1])


def direct_round_trips(nimbril, calls):
    """The post and end requests of one notice, each on a connection of its own, without vesk."""
    card = json.dumps({"id": "mcp-0123abcd", "title": "bench", "state": "success", "layout": "session",
                       "data": {"startedAt": "2026-01-01T00:00:00.000Z", "endedAt": "2026-01-01T00:00:00.000Z"}})
    end = json.dumps({"dismissAfter": 900, "state": "success"})
    headers = {"Authorization": "Bearer " + nimbril.token, "Content-Type": "application/json"}
    times = []
    for _ in range(calls):
        started = time.perf_counter()
        for path, body in (("/v1/vesks?from=bench", card), ("/v1/vesks/mcp-0123abcd/end", end)):
            connection = http.client.HTTPConnection("127.0.0.1", nimbril.port)
            connection.request("POST", path, body, headers)
            connection.getresponse().read()
            connection.close()
        times.append((time.perf_counter() - started) * 1000)
    return times


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--vesk", default=default_vesk())
    parser.add_argument("--calls", type=int, default=1000)
    parser.add_argument("--warmup", type=int, default=20)
    options = parser.parse_args()
    options.vesk = shutil.which(options.vesk) or options.vesk
    if os.sep in options.vesk:
        options.vesk = os.path.abspath(options.vesk)

    root = tempfile.mkdtemp(prefix="vesk-bench-")
    try:
        support = os.path.join(root, "support")
        home = os.path.join(root, "home")
        os.makedirs(home)
        nimbril = FakeNimbril(support).start()
        env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "HOME": home, "NIMBRIL_SUPPORT_DIR": support}
        server = subprocess.Popen([options.vesk, "mcp"], env=env, cwd=root, stdin=subprocess.PIPE,
                                  stdout=subprocess.PIPE)

        def exchange(message):
            server.stdin.write(json.dumps(message).encode() + b"\n")
            server.stdin.flush()
            return json.loads(server.stdout.readline())

        exchange({"jsonrpc": "2.0", "id": 0, "method": "initialize",
                  "params": {"protocolVersion": "2025-06-18", "capabilities": {},
                             "clientInfo": {"name": "bench", "version": "1"}}})
        server.stdin.write(b'{"jsonrpc":"2.0","method":"notifications/initialized"}\n')

        times = []
        for i in range(options.warmup + options.calls):
            call = {"jsonrpc": "2.0", "id": i + 1, "method": "tools/call",
                    "params": {"name": "notify", "arguments": {"message": "Build %d passed" % i}}}
            started = time.perf_counter()
            answer = exchange(call)
            elapsed = time.perf_counter() - started
            text = answer["result"]["content"][0]["text"]
            if answer.get("id") != i + 1 or text != "Shown in the notch.":
                sys.exit("unexpected answer: %r" % answer)
            if i >= options.warmup:
                times.append(elapsed * 1000)

        server.stdin.close()
        server.wait(10)
        nimbril.stop()
        requests = len(nimbril.snapshot())
        expected = 2 * (options.warmup + options.calls)
        if requests != expected:
            sys.exit("the fake Nimbril saw %d requests, expected %d" % (requests, expected))

        nimbril = FakeNimbril(support).start()
        direct = direct_round_trips(nimbril, options.calls)
        nimbril.stop()

        print("vesk mcp notify round trip, %d calls (%s)" % (len(times), options.vesk))
        print("  through vesk mcp:      " + summary(times))
        print("  the fake server alone: " + summary(direct))
    finally:
        shutil.rmtree(root, ignore_errors=True)


if __name__ == "__main__":
    main()
