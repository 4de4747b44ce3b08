#!/usr/bin/env python3
"""Peak memory and time of --render-payloads over files of small cards (800 by default).

For each count, writes a file of that many small stat cards, runs nimbril on it in a temporary
folder of its own (home, settings, data, support and temporary folders there), and prints the
wall-clock time, the processor time and that render's own peak resident memory as the kernel
counted it (goal: the peak does not grow with the count beyond its pictures).

Usage: payload_render_bench.py <nimbril> [--counts 2,200,800]"""
import argparse
import json
import os
import subprocess
import tempfile
import time

from render_home import render_environment


def cards(count):
    return [{"id": f"bench/card-{i}", "title": f"Card {i}", "state": "running", "layout": "stat",
             "data": {"value": i, "unit": "ms"}} for i in range(count)]


def render(nimbril, count):
    with tempfile.TemporaryDirectory(prefix="nimbril-payload-bench-") as folder:
        environment = render_environment(folder)
        payloads = os.path.join(folder, "cards.json")
        with open(payloads, "w") as f:
            json.dump(cards(count), f)
        started = time.monotonic()
        with open(os.path.join(folder, "out.txt"), "w") as out, open(os.path.join(folder, "err.txt"), "w") as err:
            process = subprocess.Popen([nimbril, "--render-payloads", payloads, os.path.join(folder, "out")],
                                       env=environment, stdout=out, stderr=err)
            # Waited for here, so the peak and the times are this child's own.
            _, status, usage = os.wait4(process.pid, 0)
            process.returncode = os.waitstatus_to_exitcode(status)
        seconds = time.monotonic() - started
        with open(os.path.join(folder, "out.txt")) as f:
            pictures = sum(1 for line in f if line.strip())
        with open(os.path.join(folder, "err.txt")) as f:
            failed = sum(1 for line in f if line.startswith("failed: "))
        return process.returncode, pictures, failed, seconds, usage


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("nimbril")
    parser.add_argument("--counts", default="2,200,800", help="card counts, separated by commas")
    args = parser.parse_args()
    for count in (int(text) for text in args.counts.split(",")):
        code, pictures, failed, seconds, usage = render(args.nimbril, count)
        print(f"{count} cards: exit {code}, {pictures} pictures, {failed} failed; "
              f"{seconds:.1f} s, processor {usage.ru_utime + usage.ru_stime:.1f} s; "
              f"peak resident memory {usage.ru_maxrss / 1024:.0f} MB")


if __name__ == "__main__":
    main()
