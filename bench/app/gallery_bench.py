#!/usr/bin/env python3
"""Peak memory and time of a whole gallery run (--render-gallery, every scene).

Runs nimbril in a temporary folder of its own (home, settings, data, support and temporary
folders there), reads the child's peak resident memory from the kernel once it has ended, and
prints it with the wall-clock time and the number of pictures written (goal: peak under 400 MB).
It also says whether the run left its sample files behind.

Usage: gallery_bench.py <nimbril> [--filter TEXT]"""
import argparse
import os
import resource
import subprocess
import tempfile
import time

from render_home import render_environment


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("nimbril")
    parser.add_argument("--filter", default=None, help="draw only the scenes whose names hold this")
    args = parser.parse_args()

    with tempfile.TemporaryDirectory(prefix="nimbril-gallery-bench-") as folder:
        environment = render_environment(folder)
        command = [args.nimbril, "--render-gallery", os.path.join(folder, "out")]
        if args.filter is not None:
            command.append(args.filter)
        started = time.monotonic()
        ran = subprocess.run(command, env=environment, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        seconds = time.monotonic() - started
        peak_mb = resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss / 1024
        pictures = [line for line in ran.stdout.splitlines() if line]
        failed = [line for line in ran.stderr.splitlines() if line.startswith("failed: ")]
        samples_left = any(entry.startswith("nimbril-gallery-") for entry in os.listdir(environment["TMPDIR"]))
        print(f"exit {ran.returncode}: {len(pictures)} pictures, {len(failed)} failed")
        print(f"peak resident memory: {peak_mb:.0f} MB (goal under 400 MB)")
        print(f"time: {seconds:.1f} s")
        print(f"sample files left behind: {'yes' if samples_left else 'no'}")


if __name__ == "__main__":
    main()
