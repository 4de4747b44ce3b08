#!/usr/bin/env python3
"""Requests without the token that each send a whole body: 250 connections to nimbril's local API
at once, each sending a POST of a 1,000,000-byte body (the most the API takes) without an
Authorization header, as fast as the socket takes it, and reading whatever comes back.

Reports, for each program given (a build of an earlier tree beside this one), the program's
resident memory before the connections, the most it held while they ran (its high-water mark,
reset just before; goal: under 20 MB more, the bodies never held) and once every one has its
answer, how many were answered 401, the time until the last answer, and
the slowest GET /v1/health asked every 50 ms with the token meanwhile. Each run starts the
program with a fresh profile under the offscreen platform. With --short-by N each body stops N
bytes before its announced end, so a server that takes bodies in holds all of them at once
until its deadline.

Usage: unread_bodies_bench.py <nimbril> [<nimbril>...] [--runs N] [--clients N] [--short-by N]"""
import argparse
import os
import selectors
import socket
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from post_flood_bench import HealthPoller, endpoint_in, environment_for, resident_mb  # noqa: E402
from startup_bench import stop  # noqa: E402

BODY = b"{" * 1_000_000
HEAD = (b"POST /v1/vesks HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n"
        b"Content-Length: 1000000\r\n\r\n")


def flood(port, clients, short_by, patience=60):
    """Every client sends its whole request at once and reads until the server closes; one whose
    sending is cut short goes on reading. Gives the answers."""
    request = HEAD + BODY[:len(BODY) - short_by]
    selector = selectors.DefaultSelector()
    state = {}
    for _ in range(clients):
        connection = socket.create_connection(("127.0.0.1", port))
        connection.setblocking(False)
        state[connection] = {"sent": 0, "answer": b""}
        selector.register(connection, selectors.EVENT_READ | selectors.EVENT_WRITE)
    answers = []
    deadline = time.monotonic() + patience
    while state and time.monotonic() < deadline:
        for key, events in selector.select(timeout=0.05):
            connection = key.fileobj
            entry = state[connection]
            if events & selectors.EVENT_WRITE:
                try:
                    entry["sent"] += connection.send(request[entry["sent"]:entry["sent"] + 262144])
                    done_sending = entry["sent"] == len(request)
                except BlockingIOError:
                    done_sending = False
                except OSError:
                    done_sending = True
                if done_sending:
                    selector.modify(connection, selectors.EVENT_READ)
            if events & selectors.EVENT_READ:
                try:
                    piece = connection.recv(65536)
                except BlockingIOError:
                    continue
                except OSError:
                    piece = b""
                if piece:
                    entry["answer"] += piece
                    continue
                selector.unregister(connection)
                connection.close()
                answers.append(entry["answer"])
                del state[connection]
    for connection, entry in state.items():
        connection.close()
        answers.append(entry["answer"])
    return answers


def peak_mb(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmHWM:"):
                return int(line.split()[1]) / 1024
    return 0.0


def one_run(program, clients, short_by):
    with tempfile.TemporaryDirectory() as home:
        process = subprocess.Popen([program, "--no-runtime", "--skip-onboarding"], env=environment_for(home, None),
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            endpoint = endpoint_in(home)
            port, token = endpoint["port"], endpoint["token"]
            time.sleep(2)
            poller = HealthPoller(port, token)
            poller.start()
            time.sleep(0.3)
            with open(f"/proc/{process.pid}/clear_refs", "w") as clear_refs:
                clear_refs.write("5")  # the high-water mark starts again from what is resident now
            before = resident_mb(process.pid)
            started = time.monotonic()
            answers = flood(port, clients, short_by)
            took = (time.monotonic() - started) * 1000
            after = resident_mb(process.pid)
            peak = peak_mb(process.pid)
            poller.stopping.set()
            poller.join()
            refused = sum(1 for answer in answers if answer.startswith(b"HTTP/1.1 401"))
            return before, peak, after, refused, took, poller.worst, poller.failed
        finally:
            stop(process)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("programs", nargs="+")
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--clients", type=int, default=250)
    parser.add_argument("--short-by", type=int, default=0)
    arguments = parser.parse_args()
    print(f"{arguments.clients} connections, each a body of 1,000,000 bytes less {arguments.short_by} without the "
          f"token; {arguments.runs} runs")
    for program in arguments.programs:
        for run in range(arguments.runs):
            before, peak, after, refused, took, worst, failed = one_run(program, arguments.clients, arguments.short_by)
            print(f"{program}: run {run + 1}: {before:.0f} MB before, at most {peak:.0f} (+{peak - before:.0f}), "
                  f"{after:.0f} after; "
                  f"{refused}/{arguments.clients} answered 401 in {took:.0f} ms; slowest health {worst:.1f} ms"
                  + (f", {failed} failed" if failed else ""))


if __name__ == "__main__":
    main()
