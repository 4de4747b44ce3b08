#!/usr/bin/env python3
"""Fails when a TextInput or TextField of the views does not state its maximumLength. Qt keeps at
most 32,767 characters in them unless told otherwise and cuts a longer paste without a word; a
field whose feature has no bound of its own says `maximumLength: TextEntry.unbounded`."""
import os
import re
import sys

ROOT = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), '..', '..'))
OPENS = re.compile(r'\b(TextInput|TextField)\s*\{')
STATES = re.compile(r'^\s*maximumLength\s*:')


def unbounded_fields(path):
    with open(path, encoding='utf-8') as source:
        lines = source.read().split('\n')
    for number, line in enumerate(lines):
        opened = OPENS.search(line.split('//')[0])
        if not opened:
            continue
        # The field's own lines are those at depth 1 of its braces.
        depth, states = 0, False
        for at, body in enumerate(lines[number:]):
            text = body.split('//')[0]
            if at == 0:
                text = text[opened.start():]
            if depth == 1 and STATES.match(text):
                states = True
            depth += text.count('{') - text.count('}')
            if depth <= 0:
                break
        if not states:
            yield number + 1, opened.group(1)


def main():
    faults = []
    for folder, folders, files in os.walk(os.path.join(ROOT, 'app')):
        folders[:] = [name for name in folders if name != 'node_modules']
        for name in files:
            if name.endswith('.qml'):
                path = os.path.join(folder, name)
                for number, kind in unbounded_fields(path):
                    faults.append(f'{os.path.relpath(path, ROOT)}:{number}: a {kind} without maximumLength')
    for fault in faults:
        print(fault)
    if faults:
        print(f'{len(faults)} text fields keep Qt\'s 32,767 characters; say maximumLength (TextEntry.unbounded)')
        return 1
    print('every text field states its maximumLength')
    return 0


if __name__ == '__main__':
    sys.exit(main())
