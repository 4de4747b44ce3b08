#!/usr/bin/env python3
"""Runs what README.md tells a new user to type, as they would type it, in a home folder of its
own: every shell block of the README carries a check name, and each name is run here (or, for
the two scripts, by CI itself), so that the README cannot drift from the programs. Also checks
that the paths the README names exist where it says, and that an install under a fresh prefix
runs on its own: nothing installed loads libraries from the build tree, the installed copy
renders a payload and answers `vesk --version`, and the README's removal leaves none of the
installed files behind.
Usage: readme_commands_test.py <source folder> <build folder> <version> commands|install"""
import http.client
import json
import os
import re
import shlex
import shutil
import signal
import struct
import subprocess
import sys
import tarfile
import tempfile
import time

# What runs each check; "ci" is ./scripts/test itself, which CI runs on a clean clone.
CHECKS = ["quick-start", "picture", "ci", "vesk-run", "vesk-ask", "vesk-mcp", "post-card", "render-syntax",
          "render-payloads", "storyboard", "profile-endpoint", "afresh", "install", "remove"]


def blocks_of(readme):
    """The fenced blocks, each with the check name in the comment on the line before it."""
    lines = readme.splitlines()
    found = {}
    i = 0
    while i < len(lines):
        if lines[i].startswith("```"):
            end = next(j for j in range(i + 1, len(lines)) if lines[j].startswith("```"))
            tag = re.fullmatch(r"<!-- check: ([a-z-]+) -->", lines[i - 1] if i else "")
            assert tag, f"README line {i + 1}: a block without a check name"
            name = tag.group(1)
            assert name in CHECKS, f"README line {i + 1}: no check is named {name}"
            assert name not in found, f"README: two blocks named {name}"
            found[name] = "\n".join(lines[i + 1:end]) + "\n"
            i = end
        i += 1
    assert sorted(found) == sorted(CHECKS), ("blocks missing from the README", sorted(set(CHECKS) - set(found)))
    return found


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    assert head[:8] == b"\x89PNG\r\n\x1a\n", f"{path} is not a PNG"
    return struct.unpack(">II", head[16:24])


class Sandbox:
    """A home folder and a checkout whose build/ and tests/ are the ones under test."""

    def __init__(self, root, source, build):
        self.source, self.build = source, build
        self.home = os.path.join(root, "home")
        self.checkout = os.path.join(root, "checkout")
        os.makedirs(self.home)
        os.makedirs(os.path.join(self.checkout, "docs"))
        os.symlink(build, os.path.join(self.checkout, "build"))
        os.symlink(os.path.join(source, "tests"), os.path.join(self.checkout, "tests"))
        runtime = os.path.join(root, "run")
        os.makedirs(runtime, mode=0o700)
        # Leaks are looked for by the program's own tests; a render's exit here is not one of them.
        # The build's programs are not on the PATH: the README's commands name them as a person
        # types them right after ./scripts/run.
        self.environment = dict(os.environ, HOME=self.home, XDG_RUNTIME_DIR=runtime, ASAN_OPTIONS="detect_leaks=0")
        for name in ("XDG_DATA_HOME", "XDG_CONFIG_HOME", "NIMBRIL_SUPPORT_DIR", "NIMBRIL_PROFILE", "DISPLAY",
                     "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"):
            self.environment.pop(name, None)

    def path(self, text):
        return os.path.join(self.home, text[2:]) if text.startswith("~/") else os.path.join(self.checkout, text)

    def bash(self, script, timeout=240):
        return subprocess.run(["bash", "-euo", "pipefail", "-c", script], cwd=self.checkout, env=self.environment,
                              capture_output=True, text=True, timeout=timeout)

    def ran(self, script, what, timeout=240):
        result = self.bash(script, timeout)
        # The ends of long outputs (an install lists every file) say what went wrong.
        assert result.returncode == 0, (what, result.returncode, result.stdout[-3000:], result.stderr[-3000:])
        return result


def check_picture(box, script, readme):
    shown = re.search(r"!\[[^]]*\]\((docs/[^)]+\.png)\)", readme).group(1)
    ran = box.ran(script, "the picture's command")
    assert "failed:" not in ran.stderr, ran.stderr
    # The command makes exactly the picture the README shows: drawn at the gallery's own moment,
    # it leaves the one kept in the repository as it is, byte for byte.
    assert ran.stdout.splitlines() == [box.path(shown)], (ran.stdout, shown)
    assert os.listdir(box.path("docs")) == [os.path.basename(shown)], os.listdir(box.path("docs"))
    with open(box.path(shown), "rb") as made, open(os.path.join(box.source, shown), "rb") as kept:
        assert made.read() == kept.read(), ("the picture's command drew another picture than", shown,
                                            png_size(box.path(shown)))


def check_quick_start(box, script, ci_script):
    """Its first line is ./scripts/run, which CI runs as it is; the rest runs beside the Nimbril it
    started, from another terminal."""
    lines = [line for line in script.splitlines() if line.split("#")[0].strip()]
    first_ci = ci_script.splitlines()[0].split("#")[0].strip()
    assert lines[0].split("#")[0].strip() == first_ci == "./scripts/run", (lines[0], first_ci)
    ran = box.ran("\n".join(lines[1:]), "the quick start", timeout=60)
    assert "already running; passed it on" in ran.stderr, ran.stderr


def check_ci(box, script):
    commands = [line.split("#")[0].strip() for line in script.splitlines()]
    assert commands == ["./scripts/run", "./scripts/test"], commands
    for command in commands:
        assert os.access(os.path.join(box.source, command), os.X_OK), command
    with open(os.path.join(box.source, ".ci", "run")) as f:
        assert "./scripts/test" in f.read().split(), "CI does not run ./scripts/test"


def check_render_syntax(box, script):
    shown = subprocess.run([os.path.join(box.build, "bin", "nimbril"), "--help"], env=box.environment,
                           capture_output=True, text=True, timeout=60)
    assert shown.returncode == 0, shown
    for line in script.splitlines():
        assert line.strip() and line.strip() in shown.stdout, ("not in nimbril --help", line)


def check_render_payloads(box, script):
    ran = box.ran(script, "the payload render")
    written = [line for line in ran.stdout.splitlines() if line]
    assert written, ran.stdout
    folder = box.path(shlex.split(script)[-1])
    for line in written:
        path = line if os.path.isabs(line) else os.path.join(box.checkout, line)
        assert os.path.dirname(os.path.abspath(path)) == os.path.abspath(folder), line
        png_size(path)
    assert {"compact.png", "expanded-list.png"} <= set(os.listdir(folder)), os.listdir(folder)


def check_storyboard(box, script):
    """A promo folder holding only the pack: every storyboard scene is drawn, on the plain desktop."""
    promo = box.path("~/promo")
    os.makedirs(promo)
    shutil.copyfile(os.path.join(box.source, "tests", "gallery", "storyboard_pack.json"),
                    os.path.join(promo, "pack.json"))
    box.ran(script, "the storyboard render")
    folder = box.path(shlex.split(script)[-2])
    drawn = sorted(name for name in os.listdir(folder) if name.endswith(".png"))
    assert drawn and all(name.startswith("VS") for name in drawn), drawn
    for name in drawn:
        png_size(os.path.join(folder, name))


class Running:
    """Nimbril as ./scripts/run starts it, without the first run."""

    def __init__(self, box):
        self.box = box
        self.process = subprocess.Popen([os.path.join(box.build, "bin", "nimbril"), "--skip-onboarding"],
                                        cwd=box.checkout, env=box.environment, stdout=subprocess.PIPE,
                                        stderr=subprocess.DEVNULL, text=True)
        self.endpoint = box.path("~/.local/share/Nimbril/webhook.json")
        deadline = time.monotonic() + 120
        while not os.path.exists(self.endpoint):
            assert self.process.poll() is None, f"nimbril ended with {self.process.returncode}"
            assert time.monotonic() < deadline, "webhook.json never appeared"
            time.sleep(0.05)
        time.sleep(0.2)
        with open(self.endpoint) as f:
            endpoint = json.load(f)
        self.port, self.token = endpoint["port"], endpoint["token"]

    def request(self, method, path):
        connection = http.client.HTTPConnection("127.0.0.1", self.port, timeout=10)
        connection.request(method, path, headers={"Authorization": f"Bearer {self.token}"})
        response = connection.getresponse()
        body = response.read()
        connection.close()
        return response.status, json.loads(body)

    def stop(self):
        self.process.send_signal(signal.SIGTERM)
        code = self.process.wait(timeout=30)
        assert code == 0, f"exit status {code} after SIGTERM"


def check_post_card(box, script, readme, running):
    ran = box.ran(script, "the card post")
    answer = re.search(r"It answers `([^`]+)`", readme).group(1)
    assert ran.stdout == answer, (ran.stdout, answer)
    # The routes the README names beside it, on the card just posted.
    for method, path in re.findall(r"`(POST|DELETE) (/v1/[^`]+)`", readme):
        assert running.request(method, path) == (200, {"ok": True}), (method, path)


def check_inline_launches(box, readme):
    """`./build/bin/nimbril <link>` lines hand their link to the running copy and end."""
    for command in sorted(set(re.findall(r"`(\./build/bin/nimbril [^`]+)`", readme))):
        ran = box.ran(command, command, timeout=60)
        if "--help" in command:
            assert ran.stdout.startswith("Nimbril keeps"), ran.stdout
        else:
            assert "already running; passed it on" in ran.stderr, (command, ran.stderr)


def check_vesk_run(box, script):
    """The folder it packs is this checkout's own, there on every machine (holding the picture)."""
    box.ran(script, "vesk running tar")
    with tarfile.open(box.path("~/nimbril-docs.tar.gz")) as archive:
        assert "docs/V11-developer-open.png" in archive.getnames(), archive.getnames()


def check_profile_endpoint(box, script):
    """Beside a Nimbril of the profile "work": vesk reaches it, and the endpoint file is there."""
    program = os.path.join(box.build, "bin", "nimbril")
    profile = subprocess.Popen([program, "--no-runtime", "--skip-onboarding", "--profile", "work"], cwd=box.checkout,
                               env=box.environment, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        endpoint = box.path(re.search(r"endpoint=(\S+)", script).group(1))
        deadline = time.monotonic() + 120
        while not os.path.exists(endpoint):
            assert profile.poll() is None, f"the profile's nimbril ended with {profile.returncode}"
            assert time.monotonic() < deadline, "the profile's webhook.json never appeared"
            time.sleep(0.05)
        # Asked to say why, vesk says nothing: the card reached the profile's Nimbril.
        ran = subprocess.run(["bash", "-euo", "pipefail", "-c", script + 'test -f "$endpoint"\n'],
                             cwd=box.checkout, env=dict(box.environment, VESK_DEBUG="1"), capture_output=True,
                             text=True, timeout=60)
        assert ran.returncode == 0, (ran.returncode, ran.stderr)
        assert ran.stderr == "", ran.stderr
    finally:
        profile.send_signal(signal.SIGTERM)
        assert profile.wait(timeout=30) == 0


def check_afresh(box, script):
    """Run once Nimbril has quit: its files are moved aside, nothing is deleted."""
    moved = ["~/.local/share/Nimbril", "~/.config/Nimbril"]
    for folder in moved:
        assert os.path.isdir(box.path(folder)), folder
    box.ran(script, "starting afresh")
    for folder in moved:
        assert not os.path.exists(box.path(folder)) and os.path.isdir(box.path(folder + ".old")), folder


def connections_to(port):
    """Established TCP connections to 127.0.0.1:port, as /proc/net/tcp lists them."""
    with open("/proc/net/tcp") as f:
        rows = [line.split() for line in f.readlines()[1:]]
    return [row for row in rows if row[2] == f"0100007F:{port:04X}" and row[3] == "01"]


def check_vesk_ask_waits(box, script, running):
    """With Nimbril running the question is held open for a press; Ctrl-C takes it down."""
    asking = subprocess.Popen(["bash", "-c", script], cwd=box.checkout, env=box.environment, text=True,
                              stdout=subprocess.PIPE, stderr=subprocess.PIPE, start_new_session=True)
    deadline = time.monotonic() + 60
    while not connections_to(running.port):
        assert asking.poll() is None, ("vesk ask ended", asking.returncode, asking.communicate())
        assert time.monotonic() < deadline, "vesk ask never reached Nimbril"
        time.sleep(0.1)
    time.sleep(2)
    assert asking.poll() is None, ("vesk ask did not wait", asking.returncode, asking.communicate())
    assert connections_to(running.port), "the question was not held open"
    os.killpg(asking.pid, signal.SIGINT)
    _, said = asking.communicate(timeout=30)
    # Ended by the Ctrl-C, as the shell reports it either way, and with nothing said wrong.
    assert asking.returncode in (-signal.SIGINT, 128 + signal.SIGINT), (asking.returncode, said)
    assert "isn't running" not in said, said


def check_vesk_ask_alone(box, script):
    ran = box.bash(script, timeout=60)
    assert ran.returncode == 3, (ran.returncode, ran.stderr)
    assert "Nimbril isn't running" in ran.stderr, ran.stderr


def check_vesk_mcp(box, script):
    ran = box.ran(script, "vesk mcp", timeout=60)
    answer = json.loads(ran.stdout.splitlines()[0])
    assert answer["id"] == 1 and answer["result"]["serverInfo"]["name"] == "nimbril", answer
    assert answer["result"]["protocolVersion"] == "2025-06-18", answer


def installed_paths(readme):
    """The `~/.local/...` paths of the install section's list, which the install must make."""
    section = readme[readme.index("## Installing for everyday use"):readme.index("Start it from")]
    return sorted(set(re.findall(r"`(~/\.local/[^`]+)`", section)) - {"~/.local/share/Nimbril"})


def check_install(box, script, readme, version):
    ran = box.ran(script, "the install", timeout=600)
    # The installed application with its build number, and its vesk, say the one version.
    assert re.search(rf"^Nimbril {re.escape(version)} \(\S+\)$", ran.stdout, re.M), ran.stdout
    assert f"\nvesk {version}\n" in ran.stdout, ran.stdout
    for path in installed_paths(readme):
        assert os.path.exists(box.path(path)), ("the install made no", path)
    # The desktop entry's icon is one the install put into the icon theme.
    with open(box.path("~/.local/share/applications/nimbril.desktop")) as f:
        icon = re.search(r"^Icon=(\S+)$", f.read(), re.M).group(1)
    assert os.path.exists(box.path(f"~/.local/share/icons/hicolor/scalable/apps/{icon}.svg")), icon
    with open(os.path.join(box.build, "install_manifest.txt")) as f:
        installed = [line.strip() for line in f if line.strip()]
    # Nothing installed looks for its libraries in the build tree, which a person may delete.
    leaning = []
    for path in installed:
        with open(path, "rb") as f:
            if f.read(4) != b"\x7fELF":
                continue
        dynamic = subprocess.run(["readelf", "-d", path], capture_output=True, text=True).stdout
        if os.path.realpath(box.build) in dynamic or box.build in dynamic:
            leaning.append(os.path.relpath(path, box.home))
    assert not leaning, ("installed files that load libraries from the build tree", leaning)
    # The installed copy draws on its own resources, away from the build tree.
    out = os.path.join(box.home, "installed-render")
    rendered = subprocess.run([box.path("~/.local/bin/nimbril"), "--render-payloads",
                               os.path.join(box.source, "tests", "gallery", "every_layout.json"), out],
                              env=dict(box.environment, PATH="/usr/bin:/bin"), cwd=box.home,
                              capture_output=True, text=True, timeout=240)
    assert rendered.returncode == 0, (rendered.returncode, rendered.stderr)
    assert "expanded-list.png" in os.listdir(out), (os.listdir(out), rendered.stderr)
    png_size(os.path.join(out, "expanded-list.png"))
    return installed


def check_remove(box, script, installed):
    # What a run leaves beside the install: the caches, and the entry "Launch at login" wrote.
    os.makedirs(box.path("~/.cache/Nimbril/qmlcache"))
    os.makedirs(box.path("~/.config/autostart"))
    with open(box.path("~/.config/autostart/nimbril.desktop"), "w") as f:
        f.write("[Desktop Entry]\nType=Application\nName=Nimbril\nExec=" + box.path("~/.local/bin/nimbril") + "\n")
    box.ran(script, "the removal")
    left = [path for path in installed if os.path.lexists(path)]
    assert not left, ("left after removal", left)
    for gone in ("~/.local/share/Nimbril", "~/.config/Nimbril", "~/.cache/Nimbril",
                 "~/.config/autostart/nimbril.desktop"):
        assert not os.path.exists(box.path(gone)), gone


def check_named_paths(box, readme):
    """Paths in the source tree, the build tree and the support folder that the README names."""
    for token in sorted(set(re.findall(r"`([^`\s]+)`", readme))):
        if any(c in token for c in "<$*[") or "://" in token:
            continue
        plain = token[2:] if token.startswith("./") else token
        if plain.startswith("build/"):
            where = os.path.join(box.build, plain[len("build/"):])
        elif plain.startswith("share/nimbril/"):
            where = os.path.join(box.build, plain)
        elif plain.split("/")[0] in ("runtime", "scripts", "tests", "docs", "app", "cli", "extensions"):
            where = os.path.join(box.source, plain)
        elif token in ("~/.local/share/Nimbril", "~/.config/Nimbril/", "~/.config/Nimbril/app.nimbril.mac.json"):
            where = box.path(token)
        else:
            continue
        assert os.path.exists(where), ("the README names", token, "but there is no", where)


def main():
    source, build, version, part = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4]
    with open(os.path.join(source, "README.md")) as f:
        readme = f.read()
    blocks = blocks_of(readme)
    with tempfile.TemporaryDirectory() as root:
        box = Sandbox(root, source, build)
        if part == "commands":
            check_ci(box, blocks["ci"])
            check_picture(box, blocks["picture"], readme)
            check_render_syntax(box, blocks["render-syntax"])
            check_render_payloads(box, blocks["render-payloads"])
            check_storyboard(box, blocks["storyboard"])
            # Before the first start: once one has ended, another test's Nimbril may take its port.
            check_vesk_ask_alone(box, blocks["vesk-ask"])
            running = Running(box)
            try:
                check_post_card(box, blocks["post-card"], readme, running)
                check_quick_start(box, blocks["quick-start"], blocks["ci"])
                check_inline_launches(box, readme)
                check_vesk_run(box, blocks["vesk-run"])
                check_vesk_ask_waits(box, blocks["vesk-ask"], running)
                check_profile_endpoint(box, blocks["profile-endpoint"])
                check_named_paths(box, readme)
            finally:
                running.stop()
            check_vesk_mcp(box, blocks["vesk-mcp"])
            check_afresh(box, blocks["afresh"])
        elif part == "install":
            installed = check_install(box, blocks["install"], readme, version)
            check_remove(box, blocks["remove"], installed)
        else:
            raise SystemExit(f"no part {part}: commands or install")
    print("ok")


if __name__ == "__main__":
    main()
