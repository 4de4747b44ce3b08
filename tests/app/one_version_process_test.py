#!/usr/bin/env python3
"""Every program of the build says the one version it was built with, as a person or an agent
reads it: `nimbril --version` with the build number beside it, `vesk --version`, the copy of vesk
the application carries, and the MCP server of `vesk mcp` in its answer to initialize, which an
agent shows as the server's version. The version and the build number are the build's settings.
Usage: one_version_process_test.py <nimbril> <vesk> <carried vesk> <version> <build>"""
import json
import os
import subprocess
import sys
import tempfile


def environment_in(home):
    environment = dict(os.environ, HOME=home, XDG_DATA_HOME=os.path.join(home, "data"),
                       XDG_CONFIG_HOME=os.path.join(home, "config"), QT_QPA_PLATFORM="offscreen",
                       ASAN_OPTIONS="detect_leaks=0")
    for name in ("NIMBRIL_SUPPORT_DIR", "NIMBRIL_PROFILE", "DISPLAY", "WAYLAND_DISPLAY", "VESK_DEBUG"):
        environment.pop(name, None)
    return environment


def said(command, home, given=None):
    ran = subprocess.run(command, env=environment_in(home), cwd=home, input=given, capture_output=True, text=True,
                         timeout=60)
    assert ran.returncode == 0, (command, ran.returncode, ran.stderr)
    return ran.stdout


def server_version(vesk, home):
    """The server's version in its answer to initialize; the input's end then ends the server."""
    initialize = {"jsonrpc": "2.0", "id": 1, "method": "initialize",
                  "params": {"protocolVersion": "2025-06-18", "capabilities": {},
                             "clientInfo": {"name": "shell", "version": "1"}}}
    lines = [line for line in said([vesk, "mcp"], home, json.dumps(initialize) + "\n").splitlines() if line]
    answers = [json.loads(line) for line in lines]
    [answer] = [message for message in answers if message.get("id") == 1]
    info = answer["result"]["serverInfo"]
    assert info["name"] == "nimbril", info
    return info["version"]


def main():
    nimbril, vesk, carried, version, build = sys.argv[1:6]
    assert version and build, (version, build)
    with tempfile.TemporaryDirectory() as home:
        shown = {
            "nimbril --version": said([nimbril, "--version"], home),
            "vesk --version": said([vesk, "--version"], home),
            "the carried vesk --version": said([carried, "--version"], home),
            "vesk mcp's serverInfo": server_version(vesk, home),
        }
    wanted = {
        "nimbril --version": f"Nimbril {version} ({build})\n",
        "vesk --version": f"vesk {version}\n",
        "the carried vesk --version": f"vesk {version}\n",
        "vesk mcp's serverInfo": version,
    }
    wrong = {what: (text, wanted[what]) for what, text in shown.items() if text != wanted[what]}
    assert not wrong, wrong
    print("ok")


if __name__ == "__main__":
    main()
