#!/usr/bin/env python3
"""Fails when any source of the programs includes <regex>. The standard library's matcher recurses
once per repeated element, so a long outside text overflows the stack; the programs read outside
text with hand-written scanners, or with ICU's matcher bounded in time and memory."""
import os
import re
import sys

ROOT = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), '..', '..'))
CHECKED = ('app', 'cli', 'hook', 'nowplaying', 'shortcuts')
SOURCES = ('.h', '.hpp', '.cpp', '.cc', '.cxx', '.inl', '.ipp')
INCLUDE = re.compile(r'^\s*#\s*include\s*<\s*regex\s*>')


def main():
    faults = []
    for top in CHECKED:
        for folder, folders, files in os.walk(os.path.join(ROOT, top)):
            folders[:] = [name for name in folders if name != 'node_modules']
            for name in files:
                if not name.endswith(SOURCES):
                    continue
                path = os.path.join(folder, name)
                with open(path, encoding='utf-8', errors='replace') as source:
                    for number, line in enumerate(source, 1):
                        if INCLUDE.match(line):
                            faults.append(f'{os.path.relpath(path, ROOT)}:{number}: includes <regex>')
    for fault in faults:
        print(fault)
    if faults:
        print(f'{len(faults)} sources include <regex>; read outside text with a scanner or a bounded ICU matcher')
        return 1
    print('no program source includes <regex>')
    return 0


if __name__ == '__main__':
    sys.exit(main())
