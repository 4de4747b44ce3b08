#!/usr/bin/env python3
"""Pastes into the Hash tool of a running nimbril under an X server of its own (Xvfb), with
GET /v1/health asked every 50 ms from another thread meanwhile, and reports the slowest health
answer (goal: under 100 ms; the main thread never held) for two cases: 5 MB copied by another
program (xclip) and pasted with Ctrl+V, and a program that takes the clipboard and never answers,
with Ctrl+V and a key typed after it. Several programs given (a build of an earlier tree beside
this one) run case by case side by side, in one run.

Usage: paste_bench.py <nimbril> [<nimbril>...] [--runs N]"""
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
            if case == "5 MB":
                # In the foreground, so that it goes with the run instead of holding the clipboard.
                owner = subprocess.Popen(["xclip", "-quiet", "-selection", "clipboard"], stdin=subprocess.PIPE,
                                         stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=x_environment)
                owner.stdin.write(big_text(5_000_000))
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
            xdotool(display, "key", "ctrl+v")
            if case != "5 MB":
                time.sleep(0.2)
                xdotool(display, "type", "a")
            time.sleep(7 if case != "5 MB" else 4)
            poller.stopping.set()
            poller.join()
            return poller.worst
        finally:
            if owner:
                owner.kill()
                owner.wait()
            stop(process)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("programs", nargs="+")
    parser.add_argument("--runs", type=int, default=3)
    arguments = parser.parse_args()
    server, display = start_server()
    try:
        for case in ("5 MB", "never answers"):
            print(f"{case}: the slowest health answer, ms")
            for program in arguments.programs:
                worst = [one_paste(program, display, case) for _ in range(arguments.runs)]
                print(f"  {program}: " + ", ".join(f"{value:.0f}" for value in worst))
    finally:
        server.terminate()
        server.wait()


if __name__ == "__main__":
    main()
