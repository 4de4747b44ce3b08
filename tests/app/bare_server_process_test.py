#!/usr/bin/env python3
"""Starts on an X server that no other program uses, as a fresh Xvfb is. Such a server resets
itself when its last client leaves, and drops the clients that connect in that moment: a look at
the display that ends just before Qt connects takes Qt down with it. The moment is wide when the
server gets the processor only after the program, as on a busy machine; here each server shares
one processor with the program at the lowest priority.
Each start on a fresh profile, on a bare Xvfb (no -noreset) and on one that another client
holds, takes the display (it never says it has no notch), answers its local API's health and ends
with 0 on SIGTERM. A display that answers the look and then not Qt is served as one that never
answered: said in one line, without Qt's own complaints, and no abort.
Usage: bare_server_process_test.py <nimbril>"""
import concurrent.futures
import http.client
import json
import os
import socket
import struct
import subprocess
import sys
import tempfile
import threading

import profile_run

STARTS = 30
# Servers of each kind, each started on in turn: a bare server stays bare only while one program
# at a time uses it.
SERVERS = 2


def xvfb(processor):
    """A bare Xvfb on a free display, on the processor and below everything else on it; it writes
    its number when it is ready, so that nothing has to connect to learn that."""
    def below_the_program():
        os.sched_setaffinity(0, {processor})
        os.nice(19)
    read, write = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x800x24", "-nolisten", "tcp"],
                              pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                              preexec_fn=below_the_program)
    os.close(write)
    with os.fdopen(read) as pipe:
        number = pipe.readline().strip()
    assert number, "Xvfb did not start"
    return server, number


def held_client(number):
    """Another client of the server: a connection set up by hand and kept open."""
    client = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    client.settimeout(60)
    client.connect(f"/tmp/.X11-unix/X{number}")
    # Little-endian, protocol 11.0, no authorisation.
    client.sendall(struct.pack("<BxHHHHxx", 0x6C, 11, 0, 0, 0))
    head = client.recv(8)
    assert head[:1] == b"\x01", f"the X server refused the connection: {head!r}"
    return client


def health(support):
    with open(os.path.join(support, "webhook.json")) as f:
        endpoint = json.load(f)
    connection = http.client.HTTPConnection("127.0.0.1", endpoint["port"], timeout=60)
    try:
        connection.request("GET", "/v1/health", headers={"Authorization": f"Bearer {endpoint['token']}"})
        response = connection.getresponse()
        return response.status, json.loads(response.read())
    finally:
        connection.close()


def run(program, display, processor=None):
    """One start on a fresh profile, served, asked its health and ended: its health's answer, its
    exit status, and its output."""
    with tempfile.TemporaryDirectory() as home:
        pinned = (lambda: os.sched_setaffinity(0, {processor})) if processor is not None else None
        started = profile_run.start(program, home, preexec=pinned, display=display)
        try:
            started.wait_until_serving()
            serving = next(line for line in started.out if "serving on 127.0.0.1:" in line)
            answer = health(serving.rstrip("\n").split(", support folder ", 1)[1])
            code = started.end()
        finally:
            started.stop()
        return answer, code, [line.rstrip("\n") for line in started.out], started.log()


def one_start(program, display, processor):
    """What went wrong with one start on the display; none when it took it, served and ended."""
    try:
        answer, code, said, log = run(program, display, processor)
    except AssertionError as error:
        return f"{error}"
    if answer[0] != 200 or answer[1].get("ok") is not True:
        return f"health answered {answer}"
    if code != 0:
        return f"ended with {code}: {log[-2000:]}"
    without = [line for line in said if "X display" in line]
    return f"did not take the display: {without}" if without else None


def starts_on_one_server(program, count, with_client, processor):
    server, number = xvfb(processor)
    client = held_client(number) if with_client else None
    try:
        return [one_start(program, f":{number}", processor) for _ in range(count)]
    finally:
        if client:
            client.close()
        profile_run.stop_x_server(server)


def starts_on_bare_and_held_servers(program):
    processors = sorted(os.sched_getaffinity(0))
    kinds = {"a bare server": False, "a server with another client": True}
    lanes = [(kind, with_client) for kind, with_client in kinds.items() for _ in range(SERVERS)]
    with concurrent.futures.ThreadPoolExecutor(max_workers=len(lanes)) as pool:
        runs = [(kind, pool.submit(starts_on_one_server, program, STARTS // SERVERS, with_client,
                                   processors[lane % len(processors)]))
                for lane, (kind, with_client) in enumerate(lanes)]
        faults = {kind: [] for kind in kinds}
        for kind, future in runs:
            faults[kind] += [fault for fault in future.result() if fault]
    said = [f"{len(failed)} of {STARTS} starts on {kind} failed; the first: {failed[0]}"
            for kind, failed in faults.items() if failed]
    assert not said, "\n".join(said)


class OneAnswerServer:
    """An X server on a display of its own that sets up the first connection with a screen and
    closes every later one at once, as a server does that ends right after a client looked."""

    def __init__(self):
        self.number, self.lock = self.claim_number()
        self.path = f"/tmp/.X11-unix/X{self.number}"
        self.listener = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.listener.bind(self.path)
        self.listener.listen(8)
        self.first = None
        self.later = 0
        self.thread = threading.Thread(target=self.serve, daemon=True)
        self.thread.start()

    @staticmethod
    def claim_number():
        """A display number no server has, claimed with its lock file as X servers claim theirs."""
        if not os.path.isdir("/tmp/.X11-unix"):
            os.mkdir("/tmp/.X11-unix")
            os.chmod("/tmp/.X11-unix", 0o1777)
        for number in range(120, 400):
            lock = f"/tmp/.X{number}-lock"
            # Written whole before it is linked into place: a server that reads a lock file still
            # empty takes it for a dead one's and removes it.
            written = f"/tmp/.tX{number}-lock.{os.getpid()}"
            if os.path.lexists(written):
                os.unlink(written)
            descriptor = os.open(written, os.O_WRONLY | os.O_CREAT | os.O_EXCL, 0o444)
            os.write(descriptor, f"{os.getpid():10d}\n".encode())
            os.close(descriptor)
            try:
                os.link(written, lock)
            except FileExistsError:
                continue
            finally:
                os.unlink(written)
            if os.path.exists(f"/tmp/.X11-unix/X{number}"):
                os.unlink(lock)
                continue
            return number, lock
        raise AssertionError("no free display number from :120 to :399")

    @staticmethod
    def setup_reply():
        # A screen of 1280x800 at depth 24, root window 0x100, no visuals or formats: enough for
        # a look that only asks whether a screen is there.
        screen = struct.pack("<IIIIIHHHHHHIBBBB", 0x100, 0x20, 0xFFFFFF, 0, 0, 1280, 800, 338, 211, 1, 1, 0x21, 0, 0,
                             24, 0)
        fixed = struct.pack("<IIIIHHBBBBBBBB4x", 1, 0x200000, 0x1FFFFF, 256, 0, 65535, 1, 0, 0, 0, 32, 32, 8, 255)
        data = fixed + screen
        return struct.pack("<BxHHH", 1, 11, 0, len(data) // 4) + data

    def serve(self):
        while True:
            try:
                connection, _ = self.listener.accept()
            except OSError:
                return
            if self.first is None:
                self.first = connection
                connection.recv(12)
                connection.sendall(self.setup_reply())
            else:
                self.later += 1
                connection.close()

    def close(self):
        self.listener.shutdown(socket.SHUT_RDWR)
        self.listener.close()
        self.thread.join(timeout=10)
        if self.first:
            self.first.close()
        os.unlink(self.path)
        os.unlink(self.lock)


def display_gone_after_the_look(program):
    server = OneAnswerServer()
    try:
        answer, code, said, log = run(program, f":{server.number}")
    finally:
        server.close()
    assert server.later >= 1, "Qt never connected to the display"
    assert answer[0] == 200 and answer[1].get("ok") is True, answer
    assert code == 0, (code, log[-2000:])
    wanted = f"Nimbril: cannot open the X display :{server.number}, so it serves the local API without a notch."
    serving = [i for i, line in enumerate(said) if "serving on 127.0.0.1:" in line]
    assert len(serving) == 1 and said.count(wanted) == 1, said
    assert said.index(wanted) == serving[0] + 1, said
    assert "could not connect" not in log and "platform plugin" not in log, log[-2000:]


def main():
    program = sys.argv[1]
    display_gone_after_the_look(program)
    starts_on_bare_and_held_servers(program)
    print("ok")


if __name__ == "__main__":
    main()
