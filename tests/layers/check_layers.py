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
    """Library target name to the folder whose CMakeLists.txt defines it."""
    names = {}
    for top in CHECKED:
        for folder, _, files in os.walk(os.path.join(ROOT, top)):
            if 'CMakeLists.txt' not in files or 'node_modules' in folder:
                continue
            text = open(os.path.join(folder, 'CMakeLists.txt'), encoding='utf-8').read()
            for name in re.findall(r'(?:nimbril_library|add_library|qt_add_qml_module)\(\s*([A-Za-z0-9_\-]+)', text):
                names[name] = os.path.relpath(folder, ROOT)
            for name in re.findall(r'target_sources\(\s*([A-Za-z0-9_\-]+)', text):
                names.setdefault(name, os.path.relpath(folder, ROOT))
    return names


def main():
    rows = layer_table()
    targets = target_folders()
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
                        m = re.match(r'\s*#\s*include\s+"((?:app|cli|hook|tests)/[^"]+)"', line)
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
                        for word in block.split()[1:]:
                            if word in targets:
                                target_layer = layer_of(targets[word], rows)
                                if not allowed(source_layer, target_layer, rows):
                                    faults.append(f'{relative}: {source_layer} may not link {word} ({target_layer})')
    for fault in faults:
        print(fault)
    if faults:
        print(f'{len(faults)} dependencies break the layer table in CONTRIBUTING.md')
        return 1
    print('every dependency keeps to the layer table')
    return 0


if __name__ == '__main__':
    sys.exit(main())
