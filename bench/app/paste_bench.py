#!/usr/bin/env python3
"""Pastes into the Hash tool of a running nimbril under an X server of its own (Xvfb), with
GET /v1/health asked every 50 ms from another thread meanwhile, and reports the slowest health
answer (goal: under 100 ms; the main thread never held) for three cases: 5 MB copied by another
program (xclip) and pasted with Ctrl+V, a program that takes the clipboard and never answers,
with Ctrl+V and a key typed after it, and 33,000,000 bytes (just under the paste's limit of
32 MiB) copied by xclip, for which it also reports the main thread's time on the processor while
the paste goes in, less that of as long a time before it (goal: under 100 ms). A paste of 2,000
bytes is timed the same way: the field grows and the answer comes in as for the long one, so the
difference is what the long text itself costs. Several programs
given (a build of an earlier tree beside this one) run case by case side by side, in one run.

Usage: paste_bench.py <nimbril> [<nimbril>...] [--runs N] [--case NAME]..."""
import argparse
import os
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from post_flood_bench import HealthPoller, endpoint_in, environment_for, xdotool  # noqa: E402
from startup_bench import start_server, stop  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))


def big_text(size):
    lines = []
    total = 0
    i = 0
    while total < size:
        line = f"line {i} of the pasted text\n"
        lines.append(line)
        total += len(line)
        i += 1
    return "".join(lines).encode()


def main_thread_seconds(pid):
    """The main thread's time on the processor so far (its id is the process's)."""
    with open(f"/proc/{pid}/task/{pid}/schedstat") as stat:
        return int(stat.read().split()[0]) / 1e9


def one_paste(program, display, case):
    with tempfile.TemporaryDirectory() as home:
        environment = environment_for(home, display)
        process = subprocess.Popen([program, "--no-runtime", "--skip-onboarding"], env=environment,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        owner = None
        try:
            endpoint = endpoint_in(home)
            time.sleep(2)
            # The toggle key opens the notch with the keyboard; "hash" and Return open the tool.
            xdotool(display, "key", "ctrl+super+b")
            time.sleep(1.5)
            xdotool(display, "type", "hash")
            time.sleep(1.0)
            xdotool(display, "key", "Return")
            time.sleep(1.5)
            x_environment = dict(os.environ, DISPLAY=display)
            if case in COPIED_BY_XCLIP:
                # In the foreground, so that it goes with the run instead of holding the clipboard.
                owner = subprocess.Popen(["xclip", "-quiet", "-selection", "clipboard"], stdin=subprocess.PIPE,
                                         stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=x_environment)
                size = COPIED_BY_XCLIP[case]
                owner.stdin.write(big_text(size)[:size])
                owner.stdin.close()
            else:
                # Debian's Python, which has python3-xlib.
                python = "/usr/bin/python3" if os.path.exists("/usr/bin/python3") else sys.executable
                owner = subprocess.Popen([python, os.path.join(HERE, "silent_clipboard_owner.py")],
                                         stdout=subprocess.PIPE, env=x_environment, text=True)
                if owner.stdout.readline().strip() != "owned":
                    raise SystemExit("the silent owner did not take the clipboard")
            time.sleep(1.0)
            poller = HealthPoller(endpoint["port"], endpoint["token"])
            poller.start()
            time.sleep(0.5)
            window = 6.0
            idle = main_thread_seconds(process.pid)
            time.sleep(window)
            before = main_thread_seconds(process.pid)
            xdotool(display, "key", "ctrl+v")
            if case == "never answers":
                time.sleep(0.2)
                xdotool(display, "type", "a")
                time.sleep(window - 0.2)
            else:
                time.sleep(window)
            after = main_thread_seconds(process.pid)
            poller.stopping.set()
            poller.join()
            return poller.worst, ((after - before) - (before - idle)) * 1000
        finally:
            if owner:
                owner.kill()
                owner.wait()
            stop(process)


UNDER_THE_LIMIT = "33,000,000 bytes"
SHORT = "2,000 bytes"
# The cases whose text xclip holds, and their sizes.
COPIED_BY_XCLIP = {"5 MB": 5_000_000, UNDER_THE_LIMIT: 33_000_000, SHORT: 2_000}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("programs", nargs="+")
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--case", action="append", help="only this case (may be given again)")
    arguments = parser.parse_args()
    server, display = start_server()
    try:
        for case in arguments.case or ("5 MB", "never answers", UNDER_THE_LIMIT, SHORT):
            print(f"{case}: the slowest health answer, ms; the main thread's time for the paste, ms")
            for program in arguments.programs:
                runs = [one_paste(program, display, case) for _ in range(arguments.runs)]
                print(f"  {program}: " + ", ".join(f"{worst:.0f}; {busy:.0f}" for worst, busy in runs))
    finally:
        server.terminate()
        server.wait()


if __name__ == "__main__":
    main()
