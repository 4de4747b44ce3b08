#!/usr/bin/env python3
"""A case run through its program's fork server gets what a direct start would: its command line,
folder, file mask, environment and standard streams, and CTest sees its exit status or signal.
Cases of one program under one environment share a server; another environment gets another;
NIMBRIL_FORK_SERVER=off and a listing of the tests run directly; the reaper ends the servers with
the run. Usage: check_forked_runs.py RUN_FORKED_TEST PROBE"""
import os
import signal
import subprocess
import sys
import tempfile
import time
import unittest

LAUNCHER, PROBE = sys.argv[1], sys.argv[2]


def facts(output):
    found = {"argument": []}
    for line in output.splitlines():
        key, _, value = line.partition(" ")
        if key == "argument":
            found["argument"].append(value)
        else:
            found[key] = value
    return found


def run(arguments, environment=None, folder=None, stdin_text="", mask=None, launcher=LAUNCHER):
    env = dict(os.environ, PROBE_VALUE="plain")
    env.pop("NIMBRIL_FORK_SERVER", None)
    env.update(environment or {})
    previous = os.umask(mask) if mask is not None else None
    try:
        done = subprocess.run([launcher, PROBE] + arguments, env=env, cwd=folder, input=stdin_text,
                              capture_output=True, text=True, timeout=120)
    finally:
        if previous is not None:
            os.umask(previous)
    return done


class ForkedRuns(unittest.TestCase):
    def setUp(self):
        # A variable of this test's own, so its servers are its own.
        self.tag = {"FORK_CHECK_RUN": "%d-%f" % (os.getpid(), time.time())}

    def test_a_case_gets_what_a_direct_start_gets(self):
        with tempfile.TemporaryDirectory() as folder:
            for mask in (0o22, 0o27):
                done = run(["one two", "--exit=3"], dict(self.tag, PROBE_VALUE="ä=b;c"), folder, "typed\n", mask)
                seen = facts(done.stdout)
                self.assertEqual(done.returncode, 3, done.stderr)
                self.assertEqual(seen["argument"], ["one two", "--exit=3"])
                self.assertEqual(seen["folder"], os.path.realpath(folder))
                self.assertEqual(int(seen["mask"], 8), mask)
                self.assertEqual(seen["value"], "ä=b;c")
                self.assertEqual(seen["input"], "typed")

    def test_cases_share_a_server_per_environment_and_end_by_their_signal(self):
        first = facts(run([], self.tag).stdout)
        second = facts(run([], self.tag).stdout)
        other = facts(run([], dict(self.tag, PROBE_VALUE="other")).stdout)
        self.assertNotEqual(first["pid"], second["pid"])
        self.assertEqual(first["parent"], second["parent"], "one server forked both")
        self.assertNotEqual(first["parent"], other["parent"], "another environment, another server")
        aborted = run(["--abort"], self.tag)
        self.assertEqual(aborted.returncode, -signal.SIGABRT, aborted.stderr)
        self.assertEqual(facts(aborted.stdout)["parent"], first["parent"])

    def test_switched_off_or_listing_it_runs_directly(self):
        for arguments, environment in (([], {"NIMBRIL_FORK_SERVER": "off"}), (["--gtest_list_tests"], {})):
            process = subprocess.Popen([LAUNCHER, PROBE] + arguments, stdout=subprocess.PIPE, stdin=subprocess.DEVNULL,
                                       env=dict(os.environ, **self.tag, **environment), text=True)
            output, _ = process.communicate(timeout=120)
            self.assertEqual(facts(output)["pid"], str(process.pid), arguments)

    def test_the_reaper_ends_the_servers_with_the_run(self):
        script = "%s %s </dev/null" % (LAUNCHER, PROBE)
        done = subprocess.run([LAUNCHER, "--reap", "sh", "-c", script], capture_output=True, text=True,
                              env=dict(os.environ, **self.tag, PROBE_VALUE="reaped"), timeout=120)
        self.assertEqual(done.returncode, 0, done.stderr)
        server = facts(done.stdout)["parent"]
        self.assertFalse(os.path.exists("/proc/%s" % server), "the server outlived the run")
        failing = subprocess.run([LAUNCHER, "--reap", "sh", "-c", "exit 5"], timeout=60)
        self.assertEqual(failing.returncode, 5)


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0]])
