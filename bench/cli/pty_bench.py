#!/usr/bin/env python3
"""Times commands whose output goes to a terminal: each runs on a fresh pseudo-terminal whose output
is read as fast as it comes. Prints one line per command: mean, min and max wall time."""

import os
import pty
import select
import statistics
import sys
import time


def run_once(argv):
    started = time.perf_counter()
    pid, fd = pty.fork()
    if pid == 0:
        os.execvp(argv[0], argv)
    total = 0
    while True:
        try:
            ready, _, _ = select.select([fd], [], [], 1.0)
            if not ready:
                continue
            data = os.read(fd, 1 << 16)
        except OSError:
            break
        if not data:
            break
        total += len(data)
    _, status = os.waitpid(pid, 0)
    os.close(fd)
    elapsed = time.perf_counter() - started
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit("%s failed with status %d" % (" ".join(argv), status))
    return elapsed, total


def main():
    runs = int(sys.argv[1])
    commands = [c.split("\x1f") for c in sys.argv[2:]]
    for argv in commands:
        run_once(argv)  # warm-up
        times = []
        size = 0
        for _ in range(runs):
            elapsed, size = run_once(argv)
            times.append(elapsed)
        print("%-60s mean %8.1f ms  min %8.1f ms  max %8.1f ms  (%d bytes shown)"
              % (" ".join(argv)[:60], statistics.mean(times) * 1e3, min(times) * 1e3, max(times) * 1e3, size))


if __name__ == "__main__":
    main()
