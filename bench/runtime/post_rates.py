#!/usr/bin/env python3
"""POST throughput of nimbril's local API beside nginx and beside other builds, all in one run.

wrk (2 threads x 64 connections, "Connection: close") drives GET /v1/health, a 1 KB progress card,
the README's 100-byte progress card and a 950-byte list card of 14 rows against each named nimbril (`--no-runtime`, the offscreen
platform, a fresh home each) and against nginx (one worker, a fixed 200 answer). The runs are
interleaved over several rounds, each target once a round, so a machine whose load drifts treats
them alike; the median of the rounds is reported, with each rate beside nginx's and beside the
first named build's.

With --strace N, each build instead takes N sequential card posts (one connection each) under
`strace -c -f`, and the system calls per post are listed: what a post costs the server beyond
its reading and answering.

Needs wrk, nginx (nginx-light) and strace from Debian: apt-get install wrk nginx-light strace.

Usage: post_rates.py [--seconds S] [--rounds R] [--strace N] NAME=PATH/TO/nimbril ..."""
import argparse
import json
import os
import re
import shutil
import signal
import socket
import statistics
import subprocess
import sys
import tempfile
import time

CARD_1K = {"id": "bench", "title": "Load test", "state": "running", "layout": "progress",
           "data": {"fraction": 0.5}, "subtitle": ""}
CARD_1K["subtitle"] = "x" * (1024 - len(json.dumps(CARD_1K, separators=(",", ":"))))
# The README's card, as it posts it.
CARD_README = {"id": "deploy", "title": "Deploy prod", "state": "running", "layout": "progress",
               "data": {"fraction": 0.4}}
# A list card of 14 rows, 950 bytes: what a build or a deploy script posts as its steps.
CARD_LIST = {"id": "bench", "title": "Bench", "state": "running", "layout": "list",
             "data": {"items": [{"id": f"r{i}", "title": f"row {i} " + "x" * 32} for i in range(14)]}}
CARD_LIST["data"]["items"][-1]["title"] += "x" * (950 - len(json.dumps(CARD_LIST, separators=(",", ":"))))
KINDS = {
    "health": None,
    "post-1k": json.dumps(CARD_1K, separators=(",", ":")),
    "post-100b": json.dumps(CARD_README, separators=(",", ":")),
    "post-list": json.dumps(CARD_LIST, separators=(",", ":")),
}


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


class Nimbril:
    def __init__(self, name, program):
        self.name = name
        self.home = tempfile.mkdtemp(prefix=f"post-rates-{name}-")
        environment = dict(os.environ, HOME=self.home, XDG_RUNTIME_DIR=self.home, QT_QPA_PLATFORM="offscreen",
                           XDG_CONFIG_HOME=os.path.join(self.home, "config"),
                           XDG_DATA_HOME=os.path.join(self.home, "data"),
                           NIMBRIL_SUPPORT_DIR=os.path.join(self.home, "support"))
        for unset in ("DISPLAY", "WAYLAND_DISPLAY", "NIMBRIL_PROFILE"):
            environment.pop(unset, None)
        self.log = open(os.path.join(self.home, "nimbril.log"), "w")
        self.process = subprocess.Popen([program, "--no-runtime", "--skip-onboarding"], env=environment,
                                        stdout=self.log, stderr=subprocess.STDOUT)
        endpoint = os.path.join(self.home, "support", "webhook.json")
        deadline = time.monotonic() + 30
        while not (os.path.exists(endpoint) and os.path.getsize(endpoint) > 0):
            if self.process.poll() is not None or time.monotonic() > deadline:
                raise RuntimeError(f"{name} did not start; see {self.log.name}")
            time.sleep(0.1)
        with open(endpoint) as file:
            found = json.load(file)
        self.port, self.token = found["port"], found["token"]

    def stop(self):
        self.process.send_signal(signal.SIGTERM)
        try:
            self.process.wait(timeout=15)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        self.log.close()
        shutil.rmtree(self.home, ignore_errors=True)


class Nginx:
    def __init__(self):
        self.name = "nginx"
        self.home = tempfile.mkdtemp(prefix="post-rates-nginx-")
        self.port = free_port()
        self.token = "none"
        os.makedirs(os.path.join(self.home, "logs"))
        configuration = os.path.join(self.home, "nginx.conf")
        with open(configuration, "w") as file:
            file.write(f"""worker_processes 1;
daemon off;
pid {self.home}/nginx.pid;
error_log {self.home}/logs/error.log;
events {{ worker_connections 4096; }}
http {{
  access_log off;
  client_body_temp_path {self.home}/body;
  proxy_temp_path {self.home}/proxy;
  fastcgi_temp_path {self.home}/fastcgi;
  uwsgi_temp_path {self.home}/uwsgi;
  scgi_temp_path {self.home}/scgi;
  server {{
    listen 127.0.0.1:{self.port};
    location / {{ default_type application/json; return 200 '{{"ok":true}}'; }}
  }}
}}
""")
        self.process = subprocess.Popen(["/usr/sbin/nginx", "-p", self.home, "-c", configuration])
        time.sleep(0.5)

    def stop(self):
        self.process.terminate()
        self.process.wait()
        shutil.rmtree(self.home, ignore_errors=True)


def wrk(target, kind, seconds, scripts):
    path = "/v1/health" if kind == "health" else "/v1/vesks"
    command = ["wrk", "-t2", "-c64", f"-d{seconds}s", "-H", "Connection: close",
               "-H", f"Authorization: Bearer {target.token}"]
    if kind != "health":
        command += ["-s", scripts[kind]]
    out = subprocess.run(command + [f"http://127.0.0.1:{target.port}{path}"], capture_output=True, text=True).stdout
    rate = re.search(r"Requests/sec:\s+([\d.]+)", out)
    failures = re.search(r"Non-2xx or 3xx responses: (\d+)", out)
    errors = re.search(r"Socket errors: connect (\d+), read (\d+), write (\d+), timeout (\d+)", out)
    bad = (int(failures.group(1)) if failures else 0) + (sum(map(int, errors.groups())) if errors else 0)
    return float(rate.group(1)) if rate else 0.0, bad


def post_once(port, token, body):
    request = (f"POST /v1/vesks HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Bearer {token}\r\n"
               f"Content-Type: application/json\r\nContent-Length: {len(body)}\r\nConnection: close\r\n\r\n{body}")
    with socket.create_connection(("127.0.0.1", port)) as connection:
        connection.sendall(request.encode())
        answer = b""
        while chunk := connection.recv(4096):
            answer += chunk
    return answer.startswith(b"HTTP/1.1 200")


def strace_posts(target, count):
    threads = [entry for entry in os.listdir(f"/proc/{target.process.pid}/task")]
    summary = os.path.join(target.home, "strace.txt")
    tracer = subprocess.Popen(["strace", "-c", "-f", "-o", summary] + [arg for tid in threads for arg in ("-p", tid)],
                              stderr=subprocess.DEVNULL)
    time.sleep(1.0)
    body = KINDS["post-1k"]
    started = time.monotonic()
    answered = sum(post_once(target.port, target.token, body) for _ in range(count))
    took = time.monotonic() - started
    time.sleep(0.3)
    tracer.send_signal(signal.SIGINT)
    tracer.wait()
    calls = {}
    with open(summary) as file:
        for line in file:
            fields = line.split()
            if len(fields) >= 5 and fields[-1].isidentifier() and fields[3].isdigit():
                calls[fields[-1]] = int(fields[3])
    return answered, took, calls


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--seconds", type=int, default=5)
    parser.add_argument("--rounds", type=int, default=3)
    parser.add_argument("--strace", type=int, default=0, metavar="N")
    parser.add_argument("builds", nargs="+", metavar="NAME=PATH")
    arguments = parser.parse_args()
    for tool in ("wrk", "strace") if arguments.strace else ("wrk",):
        if not shutil.which(tool):
            sys.exit(f"post_rates: {tool} is missing (apt-get install wrk nginx-light strace)")

    builds = [Nimbril(*entry.split("=", 1)) for entry in arguments.builds]
    try:
        if arguments.strace:
            print(f"{arguments.strace} sequential posts of the 1 KB card, one connection each, under strace -c -f")
            print(f"{'build':<14} {'ms/post':>8} {'futex':>8} {'write':>8} {'read':>8} {'sendto':>8} "
                  f"{'recvfrom':>8} {'poll':>8}   (calls per post)")
            for build in builds:
                answered, took, calls = strace_posts(build, arguments.strace)
                per = lambda name: f"{calls.get(name, 0) / arguments.strace:8.2f}"  # noqa: E731
                print(f"{build.name:<14} {took * 1000 / arguments.strace:8.3f} {per('futex')} {per('write')} "
                      f"{per('read')} {per('sendto')} {per('recvfrom')} {per('poll')}   "
                      f"({answered} answered; totals: futex {calls.get('futex', 0)}, write {calls.get('write', 0)})")
                busiest = sorted(calls.items(), key=lambda item: -item[1])[:10]
                print(" " * 15 + "all: " + ", ".join(f"{name} {count / arguments.strace:.2f}" for name, count in busiest))
            return
        nginx = Nginx()
        targets = [nginx] + builds
        scripts = {}
        for kind, body in KINDS.items():
            if body is None:
                continue
            scripts[kind] = os.path.join(builds[0].home, f"{kind}.lua")
            with open(scripts[kind], "w") as file:
                file.write(f'wrk.method = "POST"\nwrk.body = \'{body}\'\nwrk.headers["Content-Type"] = "application/json"\n')
        rates = {(target.name, kind): [] for target in targets for kind in KINDS}
        bad = {key: 0 for key in rates}
        print(f"wrk: 2 threads, 64 connections, {arguments.seconds} s a run, {arguments.rounds} rounds, "
              f"Connection: close; {os.cpu_count()} cores; bodies: post-1k {len(KINDS['post-1k'])} B, "
              f"post-100b {len(KINDS['post-100b'])} B, post-list {len(KINDS['post-list'])} B")
        for _ in range(arguments.rounds):
            for kind in KINDS:
                for target in targets:
                    rate, failures = wrk(target, kind, arguments.seconds, scripts)
                    rates[(target.name, kind)].append(rate)
                    bad[(target.name, kind)] += failures
        nginx.stop()
        first = builds[0].name
        print(f"{'target':<14} {'kind':<10} {'req/s (median)':>15} {'x nginx':>8} {'x ' + first:>12}  failures  rounds")
        for kind in KINDS:
            for target in targets:
                median = statistics.median(rates[(target.name, kind)])
                base = statistics.median(rates[("nginx", kind)])
                old = statistics.median(rates[(first, kind)])
                each = " ".join(f"{rate:.0f}" for rate in rates[(target.name, kind)])
                print(f"{target.name:<14} {kind:<10} {median:15.0f} {median / base:8.2f} {median / old:12.2f}  "
                      f"{bad[(target.name, kind)]:8d}  {each}")
    finally:
        for build in builds:
            build.stop()


if __name__ == "__main__":
    main()
