#!/usr/bin/env python3
"""Times commands side by side: each run of each command in turn (so a busy machine weighs on all of
them alike), with the output on a fresh pseudo-terminal read as fast as it comes, or with --pipe on
pipes. Prints one line per command: median, mean, min and max wall time.

    pty_bench.py [--pipe] RUNS COMMAND...   (a command's words are separated by \\x1f)
"""

import os
import pty
import select
import statistics
import subprocess
import sys
import time


def drain(fd):
    total = 0
    while True:
        try:
            ready, _, _ = select.select([fd], [], [], 1.0)
            if not ready:
                continue
            data = os.read(fd, 1 << 16)
        except OSError:  # EIO once the terminal's other side is closed
            break
        if not data:
            break
        total += len(data)
    return total


def on_terminal(argv):
    pid, fd = pty.fork()
    if pid == 0:
        os.execvp(argv[0], argv)
    total = drain(fd)
    _, status = os.waitpid(pid, 0)
    os.close(fd)
    return status, total


def on_pipes(argv):
    child = subprocess.Popen(argv, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    total = drain(child.stdout.fileno())
    child.stdout.close()
    return child.wait(), total


def run_once(argv, pipes):
    started = time.perf_counter()
    status, total = on_pipes(argv) if pipes else on_terminal(argv)
    elapsed = time.perf_counter() - started
    code = status if pipes else os.waitstatus_to_exitcode(status)
    if code != 0:
        sys.exit("%s failed with %d" % (" ".join(argv), code))
    return elapsed, total


def main():
    args = sys.argv[1:]
    pipes = args[0] == "--pipe"
    if pipes:
        args = args[1:]
    runs = int(args[0])
    commands = [c.split("\x1f") for c in args[1:]]
    for argv in commands:
        run_once(argv, pipes)  # warm-up
    times = [[] for _ in commands]
    sizes = [0] * len(commands)
    for _ in range(runs):
        for i, argv in enumerate(commands):
            elapsed, sizes[i] = run_once(argv, pipes)
            times[i].append(elapsed)
    for argv, spent, size in zip(commands, times, sizes):
        print("%-52s median %8.1f ms  mean %8.1f ms  min %8.1f ms  max %8.1f ms  (%d bytes)"
              % (" ".join(argv)[-52:], statistics.median(spent) * 1e3, statistics.mean(spent) * 1e3,
                 min(spent) * 1e3, max(spent) * 1e3, size))


if __name__ == "__main__":
    main()
