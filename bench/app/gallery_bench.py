#!/usr/bin/env python3
"""Peak memory and time of whole gallery runs (--render-gallery, every scene).

Runs nimbril several times (five unless told), each in a temporary folder of its own (home,
settings, data, support and temporary folders there), reads each run's own peak resident memory
from the kernel once it has ended, and prints every run's peak, wall-clock time and number of
pictures written, then the worst peak of them all (goal: under 400 MB in every run, not on
average). It also says whether a run left its sample files behind. With --before OTHER it measures
a second build too, its runs alternating with this one's, so both see the same machine.

Usage: gallery_bench.py <nimbril> [--filter TEXT] [--runs N] [--before OTHER_NIMBRIL]"""
import argparse
import os
import subprocess
import tempfile
import time

from render_home import render_environment


def left_behind(temporary):
    """What a run left in the gallery's folder besides the sample originals every run shares."""
    left = []
    for entry in os.listdir(temporary):
        if not entry.startswith("nimbril-gallery-"):
            continue
        for inside in os.listdir(os.path.join(temporary, entry)):
            if inside != "files":
                left.append(inside)
                continue
            left += [f for f in os.listdir(os.path.join(temporary, entry, "files")) if f != "originals-v1"]
    return left


def one_run(nimbril, filter_text):
    with tempfile.TemporaryDirectory(prefix="nimbril-gallery-bench-") as folder:
        environment = render_environment(folder)
        command = [nimbril, "--render-gallery", os.path.join(folder, "out")]
        if filter_text is not None:
            command.append(filter_text)
        started = time.monotonic()
        with open(os.path.join(folder, "out.txt"), "w+") as out, open(os.path.join(folder, "err.txt"), "w+") as err:
            child = subprocess.Popen(command, env=environment, stdout=out, stderr=err)
            # The child's own peak, not the largest of every child so far.
            _, status, usage = os.wait4(child.pid, 0)
            seconds = time.monotonic() - started
            out.seek(0)
            err.seek(0)
            pictures = [line for line in out.read().splitlines() if line]
            failed = [line for line in err.read().splitlines() if line.startswith("failed: ")]
        return {
            "exit": os.waitstatus_to_exitcode(status),
            "pictures": len(pictures),
            "failed": len(failed),
            "peak_mb": usage.ru_maxrss / 1024,
            "seconds": seconds,
            "left": left_behind(environment["TMPDIR"]),
        }


def summary(label, runs):
    peaks = [run["peak_mb"] for run in runs]
    seconds = [run["seconds"] for run in runs]
    print(f"{label}peaks: {', '.join(f'{peak:.0f}' for peak in peaks)} MB; "
          f"wall: {', '.join(f'{s:.0f}' for s in seconds)} s (mean {sum(seconds) / len(seconds):.1f} s)")
    print(f"{label}worst peak resident memory: {max(peaks):.0f} MB of {len(runs)} runs (goal under 400 MB in every run)")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("nimbril")
    parser.add_argument("--filter", default=None, help="draw only the scenes whose names hold this")
    parser.add_argument("--runs", type=int, default=5, help="how many runs to measure (default 5)")
    parser.add_argument("--before", default=None, help="another build to measure, alternating with this one")
    args = parser.parse_args()

    builds = [("", args.nimbril)] if args.before is None else [("before: ", args.before), ("after: ", args.nimbril)]
    runs = {label: [] for label, _ in builds}
    for number in range(1, max(args.runs, 1) + 1):
        for label, nimbril in builds:
            run = one_run(nimbril, args.filter)
            runs[label].append(run)
            print(f"{label}run {number}: exit {run['exit']}, {run['pictures']} pictures, {run['failed']} failed, "
                  f"peak {run['peak_mb']:.0f} MB, {run['seconds']:.1f} s, "
                  f"sample files left behind: {', '.join(run['left']) if run['left'] else 'no'}", flush=True)
    for label, _ in builds:
        summary(label, runs[label])


if __name__ == "__main__":
    main()
