#!/usr/bin/env python3
"""Checks the code against the layer table of CONTRIBUTING.md: every #include and every linked
library of a folder must come from the folder itself or from a folder its row allows."""
import os
import re
import sys

ROOT = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), '..', '..'))
CHECKED = ('app', 'cli', 'hook', 'nowplaying', 'shortcuts')


def layer_table():
    rows = {}
    text = open(os.path.join(ROOT, 'CONTRIBUTING.md'), encoding='utf-8').read()
    for line in text.splitlines():
        m = re.match(r'^\|\s*`([^`]+)`[^|]*\|(.*)\|\s*$', line)
        if not m:
            continue
        folder, uses = m.group(1), m.group(2)
        if 'every folder under `app/`' in uses:
            rows[folder] = None  # anything
        else:
            rows[folder] = set(re.findall(r'`([^`]+)`', uses))
    if not rows:
        sys.exit('CONTRIBUTING.md has no layer table')
    return rows


def layer_of(path, rows):
    """The longest table folder that `path` (relative, with slashes) lies in."""
    best = None
    for folder in rows:
        if path == folder or path.startswith(folder + '/'):
            if best is None or len(folder) > len(best):
                best = folder
    return best


def allowed(source_layer, target_layer, rows):
    if target_layer is None or source_layer == target_layer:
        return True
    uses = rows[source_layer]
    if uses is None:
        return target_layer.startswith('app')
    return target_layer in uses


def target_folders():
    """Library target name to the folder whose CMakeLists.txt defines it, and each folder to the
    targets defined elsewhere that it adds sources to (the QML module every view joins)."""
    names = {}
    joined = {}
    for top in CHECKED:
        for folder, _, files in os.walk(os.path.join(ROOT, top)):
            if 'CMakeLists.txt' not in files or 'node_modules' in folder:
                continue
            relative = os.path.relpath(folder, ROOT)
            text = open(os.path.join(folder, 'CMakeLists.txt'), encoding='utf-8').read()
            for name in re.findall(r'(?:nimbril_library|add_library|qt_add_qml_module)\(\s*([A-Za-z0-9_\-]+)', text):
                names[name] = relative
            for name in re.findall(r'(?:target_sources|nimbril_qml_files)\(\s*([A-Za-z0-9_\-]+)', text):
                names.setdefault(name, relative)
                joined.setdefault(relative, set()).add(name)
    return names, joined


def linking_layer(folder, target, targets, joined, rows):
    """Whose links a target_link_libraries block of `folder` for `target` are: the part of a
    shared target this folder adds is this folder's; any other target's links are its owner's."""
    if target not in targets or target in joined.get(folder, set()):
        return layer_of(folder, rows)
    return layer_of(targets[target], rows)


def main():
    rows = layer_table()
    targets, joined = target_folders()
    faults = []
    for top in CHECKED:
        for folder, _, files in os.walk(os.path.join(ROOT, top)):
            if 'node_modules' in folder:
                continue
            relative_folder = os.path.relpath(folder, ROOT)
            source_layer = layer_of(relative_folder, rows)
            if source_layer is None:
                faults.append(f'{relative_folder}: no row of the layer table covers this folder')
                continue
            for name in files:
                path = os.path.join(folder, name)
                relative = os.path.relpath(path, ROOT)
                if name.endswith(('.h', '.cpp')):
                    for number, line in enumerate(open(path, encoding='utf-8', errors='replace'), 1):
                        m = re.match(r'\s*#\s*include\s+"((?:app|cli|hook|nowplaying|shortcuts|tests)/[^"]+)"', line)
                        if not m:
                            continue
                        included = m.group(1)
                        if included.startswith('tests/'):
                            faults.append(f'{relative}:{number}: includes test code {included}')
                            continue
                        target_layer = layer_of(os.path.dirname(included), rows)
                        if not allowed(source_layer, target_layer, rows):
                            faults.append(f'{relative}:{number}: {source_layer} may not use {target_layer} ({included})')
                elif name == 'CMakeLists.txt':
                    text = open(path, encoding='utf-8').read()
                    for block in re.findall(r'target_link_libraries\(([^)]*)\)', text):
                        words = block.split()
                        if not words:
                            continue
                        linking = linking_layer(relative_folder, words[0], targets, joined, rows)
                        for word in words[1:]:
                            if word in targets:
                                target_layer = layer_of(targets[word], rows)
                                if not allowed(linking, target_layer, rows):
                                    faults.append(f'{relative}: {linking} ({words[0]}) may not link {word} ({target_layer})')
    for fault in faults:
        print(fault)
    if faults:
        print(f'{len(faults)} dependencies break the layer table in CONTRIBUTING.md')
        return 1
    print('every dependency keeps to the layer table')
    return 0


if __name__ == '__main__':
    sys.exit(main())
