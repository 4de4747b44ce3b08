#!/usr/bin/env python3
"""One POST of 14,000 small note cards to nimbril's local API (within its 1,000,000-byte limit),
with GET /v1/health asked every 50 ms from another thread meanwhile.

Reports, over a few runs, the time from sending the POST to its answer, the slowest health check
while it ran (goal: the slowest under 100 ms, the main thread never held) and the resident memory
before the post and once it was answered, for 14,000 distinct cards (from the 501st on each makes
the store evict one) and for the same 14,000 posted under one id (the bar for the distinct ones),
under an X server of its own (Xvfb) with the notch closed and held open (the open panel's list on
screen, goal: answered within 2 s, memory within 30 MB of where it started), with the search page
showing rows for a typed query, with a card's detail page open and with a peek showing (the same
goals), and with the offscreen platform. Several programs given (a build of an earlier tree beside this one) run case
by case side by side, in one run.

Usage: post_flood_bench.py <nimbril> [<nimbril>...] [--runs N] [--cards N]
                          [--only closed|open|search|detail|peek]"""
import argparse
import json
import os
import shutil
import socket
import subprocess
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from startup_bench import start_server, stop, stop_server  # noqa: E402


def environment_for(home, display):
    environment = dict(os.environ, HOME=home, XDG_RUNTIME_DIR=home, XDG_CONFIG_HOME=os.path.join(home, "config"),
                       XDG_DATA_HOME=os.path.join(home, "data"), NIMBRIL_SUPPORT_DIR=os.path.join(home, "support"))
    for name in ("WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "NIMBRIL_PROFILE", "DISPLAY"):
        environment.pop(name, None)
    if display:
        environment["DISPLAY"] = display
    else:
        environment["QT_QPA_PLATFORM"] = "offscreen"
    return environment


def exchange(port, request, patience=120):
    with socket.create_connection(("127.0.0.1", port), timeout=patience) as connection:
        connection.sendall(request)
        answer = b""
        while True:
            piece = connection.recv(65536)
            if not piece:
                return answer
            answer += piece


def request_for(token, method, path, body=b""):
    head = (f"{method} {path} HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Bearer {token}\r\n"
            f"Content-Type: application/json\r\nContent-Length: {len(body)}\r\nConnection: close\r\n\r\n")
    return head.encode() + body


def cards_body(count, distinct):
    cards = []
    for i in range(count):
        card_id = f"n{i}" if distinct else "n"
        cards.append(f'{{"id":"{card_id}","title":"Note {i}","layout":"note","data":{{"text":"x"}}}}')
    body = ("[" + ",".join(cards) + "]").encode()
    if len(body) > 1_000_000:
        raise SystemExit(f"{count} cards take {len(body)} bytes, over the limit")
    return body


class HealthPoller(threading.Thread):
    def __init__(self, port, token):
        super().__init__(daemon=True)
        self.request = request_for(token, "GET", "/v1/health")
        self.port = port
        self.stopping = threading.Event()
        self.worst = 0.0
        self.count = 0
        self.failed = 0

    def run(self):
        next_at = time.monotonic()
        while not self.stopping.is_set():
            started = time.monotonic()
            try:
                ok = exchange(self.port, self.request, 30).startswith(b"HTTP/1.1 200")
            except OSError:
                ok = False
            self.worst = max(self.worst, (time.monotonic() - started) * 1000)
            self.count += 1
            self.failed += 0 if ok else 1
            next_at += 0.05
            time.sleep(max(0.0, next_at - time.monotonic()))


def endpoint_in(home):
    """The local API's port and token, once the program started in `home` wrote them."""
    endpoint_file = os.path.join(home, "support", "webhook.json")
    deadline = time.monotonic() + 30
    while not os.path.exists(endpoint_file) and time.monotonic() < deadline:
        time.sleep(0.05)
    with open(endpoint_file) as f:
        return json.load(f)


def resident_mb(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1]) / 1024
    return 0.0


def xdotool(display, *arguments):
    subprocess.run(["xdotool", *arguments], env=dict(os.environ, DISPLAY=display), check=True)


def bring_up(page, display, port, token):
    """Puts the page on screen before the post, as a person would."""
    if page == "search":
        # The toggle key opens the notch with the keyboard; typing then searches.
        xdotool(display, "key", "ctrl+super+b")
        time.sleep(1.5)
        xdotool(display, "type", "note")
        time.sleep(1.5)
    elif page == "detail":
        cards = (b'[{"id":"a1","title":"First","layout":"note","data":{"text":"x"}},'
                 b'{"id":"a2","title":"Second","layout":"note","data":{"text":"y"}}]')
        exchange(port, request_for(token, "POST", "/v1/vesks", cards))
        time.sleep(1.2)
        # The second card's row in the held-open panel of a fresh profile, on a 1280 x 800 screen.
        xdotool(display, "mousemove", "640", "390")
        time.sleep(0.3)
        xdotool(display, "click", "1")
        time.sleep(1.5)
    elif page == "peek":
        card = b'{"id":"asks","title":"Deploy?","state":"attention","layout":"note","data":{"text":"waiting"}}'
        exchange(port, request_for(token, "POST", "/v1/vesks", card))
        time.sleep(0.8)


def one_post(program, display, count, distinct, page):
    expanded = page in ("open", "detail")
    with tempfile.TemporaryDirectory() as home:
        arguments = [program, "--no-runtime", "--skip-onboarding"] + (["--expanded"] if expanded else [])
        process = subprocess.Popen(arguments, env=environment_for(home, display),
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            endpoint = endpoint_in(home)
            port, token = endpoint["port"], endpoint["token"]
            # The notch and its first cards settle before the post.
            time.sleep(2)
            bring_up(page, display, port, token)
            poller = HealthPoller(port, token)
            poller.start()
            time.sleep(0.3)
            before = resident_mb(process.pid)
            started = time.monotonic()
            answer = exchange(port, request_for(token, "POST", "/v1/vesks", cards_body(count, distinct)))
            took = (time.monotonic() - started) * 1000
            time.sleep(0.3)
            poller.stopping.set()
            poller.join()
            # The rows still being made when the answer came are made by now.
            time.sleep(1.0)
            after = resident_mb(process.pid)
            if not answer.startswith(b"HTTP/1.1 200"):
                raise RuntimeError("the post was refused: " + answer[:200].decode(errors="replace"))
            return took, poller.worst, poller.failed, after - before
        finally:
            stop(process)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("programs", nargs="+")
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--cards", type=int, default=14000)
    parser.add_argument("--only", choices=("closed", "open", "search", "detail", "peek"))
    arguments = parser.parse_args()
    server, display = (None, None)
    platforms = [(None, "offscreen", "closed")]
    if shutil.which("Xvfb"):
        server, display = start_server()
        platforms[0:0] = [(display, "Xvfb, notch closed", "closed"), (display, "Xvfb, open panel", "open")]
        if shutil.which("xdotool"):
            platforms[2:2] = [(display, "Xvfb, search page", "search"), (display, "Xvfb, card's detail page", "detail"),
                              (display, "Xvfb, peek", "peek")]
    if arguments.only:
        platforms = [p for p in platforms if p[2] == arguments.only]
    try:
        for shown, platform, page in platforms:
            for distinct, case in ((True, "distinct cards"), (False, "cards under one id")):
                for program in arguments.programs:
                    runs = [one_post(program, shown, arguments.cards, distinct, page)
                            for _ in range(arguments.runs)]
                    posts = sorted(run[0] for run in runs)
                    worst = max(run[1] for run in runs)
                    failed = sum(run[2] for run in runs)
                    grown = max(run[3] for run in runs)
                    print(f"{platform}, {arguments.cards} {case}, {program}: post answered in median "
                          f"{posts[len(posts) // 2]:.0f} ms (best {posts[0]:.0f}, worst {posts[-1]:.0f}); slowest "
                          f"health check {worst:.0f} ms (goal < 100 ms), {failed} unanswered; resident memory "
                          f"grew by at most {grown:.0f} MB; over {len(runs)} runs", flush=True)
    finally:
        if server:
            stop_server(server)


if __name__ == "__main__":
    main()
