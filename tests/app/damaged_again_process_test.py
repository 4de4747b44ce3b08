#!/usr/bin/env python3
"""Nimbril started on a profile whose layout, shelf record and settings were damaged, and started
again after each was damaged once more: each damage is kept aside under a name of its own
(<stem>.unreadable.json, then <stem>.unreadable-2.json), the earlier copy's bytes untouched, a
damage put back that a copy already holds is not kept again, and a start on sound files sets
nothing aside.
Usage: damaged_again_process_test.py <nimbril>"""
import os
import sys
import tempfile

from profile_run import run_until_serving

# A layout that runs the shelf, whose record is read while it runs.
SHELF_LAYOUT = '{"left":[],"right":[],"tools":[],"panel":[{"key":"builtin.shelf"}]}'


def write(path, text):
    os.makedirs(os.path.dirname(path), mode=0o700, exist_ok=True)
    with open(path, "w") as f:
        f.write(text)


def read(path):
    with open(path) as f:
        return f.read()


def set_aside(folder, stem):
    return sorted(name for name in os.listdir(folder) if name.startswith(stem + ".unreadable"))


def main():
    program = sys.argv[1]
    with tempfile.TemporaryDirectory() as home:
        support = os.path.join(home, "data", "Nimbril")
        config = os.path.join(home, "config", "Nimbril")
        shelf = os.path.join(support, "Shelf")
        settings = os.path.join(config, "app.nimbril.mac.json")
        record = os.path.join(shelf, "kept.json")
        layout = os.path.join(support, "layout.json")

        # The shelf reads its record only when it keeps copies past quitting.
        write(os.path.join(config, "app.nimbril.mac.preferences.json"), '{"builtin.shelf.keep":"always"}')
        # The nearest good case first: sound files set nothing aside.
        write(layout, SHELF_LAYOUT)
        write(record, "[]")
        write(settings, '{"settings.peekEnabled":true}')
        run_until_serving(program, home)
        for folder, stem in ((support, "layout"), (shelf, "kept"), (config, "app.nimbril.mac")):
            assert set_aside(folder, stem) == [], (stem, set_aside(folder, stem))

        # The shelf's record and the settings, damaged twice, with the layout that runs the shelf.
        damages = {record: ("{first damage", "[{\"second\": damage"),
                   settings: ("{\"first\": damage", "[\"second damage\"]")}
        for round in range(2):
            for path, texts in damages.items():
                write(path, texts[round])
            run_until_serving(program, home)
        for path, texts in damages.items():
            folder, stem = os.path.dirname(path), os.path.basename(path)[: -len(".json")]
            assert set_aside(folder, stem) == [stem + ".unreadable-2.json", stem + ".unreadable.json"], \
                (stem, set_aside(folder, stem))
            assert read(os.path.join(folder, stem + ".unreadable.json")) == texts[0], stem
            assert read(os.path.join(folder, stem + ".unreadable-2.json")) == texts[1], stem

        # The layout, damaged twice: each damage is copied aside and the file left as it was.
        for text in ("{\"left\": [", "[\"not a layout\"]"):
            write(layout, text)
            run_until_serving(program, home)
            assert read(layout) == text, "the damaged layout stays in its place"
        assert set_aside(support, "layout") == ["layout.unreadable-2.json", "layout.unreadable.json"], \
            set_aside(support, "layout")
        assert read(os.path.join(support, "layout.unreadable.json")) == "{\"left\": ["
        assert read(os.path.join(support, "layout.unreadable-2.json")) == "[\"not a layout\"]"
        # Found still damaged by the next start, it is not copied again.
        run_until_serving(program, home)
        assert len(set_aside(support, "layout")) == 2, set_aside(support, "layout")

        # The first damage of each put back, as a person trying an earlier copy would: its bytes
        # are kept already, so no start adds a copy of them, and every earlier copy stays.
        write(layout, "{\"left\": [")
        for path, texts in damages.items():
            write(path, texts[0])
        run_until_serving(program, home)
        for path, texts in damages.items():
            folder, stem = os.path.dirname(path), os.path.basename(path)[: -len(".json")]
            assert set_aside(folder, stem) == [stem + ".unreadable-2.json", stem + ".unreadable.json"], \
                (stem, set_aside(folder, stem))
            assert read(os.path.join(folder, stem + ".unreadable.json")) == texts[0], stem
            assert read(os.path.join(folder, stem + ".unreadable-2.json")) == texts[1], stem
        assert set_aside(support, "layout") == ["layout.unreadable-2.json", "layout.unreadable.json"], \
            set_aside(support, "layout")
    print("ok")


if __name__ == "__main__":
    main()
