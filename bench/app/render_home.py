"""The folders a benchmarked render runs in: home, settings, data, support and temporary folders of
its own inside `folder`, so nothing of the person's is read or written."""
import os


def render_environment(folder):
    environment = dict(os.environ)
    for name, sub in (("HOME", "home"), ("XDG_CONFIG_HOME", "config"), ("XDG_DATA_HOME", "data"),
                      ("NIMBRIL_SUPPORT_DIR", "support"), ("TMPDIR", "tmp")):
        environment[name] = os.path.join(folder, sub)
    os.makedirs(environment["TMPDIR"])
    # A sanitized build keeps its leak report out of the figure.
    environment.setdefault("ASAN_OPTIONS", "detect_leaks=0")
    return environment
