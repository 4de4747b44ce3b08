#!/usr/bin/env python3
"""Fails when application code outside app/platform and app/base calls the system's file, folder
or process functions itself. Those go through the platform's facilities (app/platform/files,
app/platform/process, ...), which hold the care such calls need (no link followed, descriptors
closed on exec, interrupted calls retried, a fake for tests) in one place. The helper programs
beside the application (cli, hook, nowplaying, shortcuts) are programs of their own and are not
checked.

A call is the name followed by "(", in one of these forms:
  ::open(...)         the global function, for every name below;
  std::system(...)    the C library's functions that <cstdio> and <cstdlib> put in std;
  open(...)           unqualified, at the start of a word and not after ".", "->" or a
                      namespace: always for the names only the system uses (unlinkat, fork, ...);
                      for the names the code also gives its own functions (open, read, close,
                      rename, ...) only in a file that includes the header declaring them.
A declaration (a type before the name: `bool open(`) is not a call. Comments and string and
character literals are skipped. The scan reads each file once, character by character."""
import os
import re
import sys

ROOT = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), '..', '..'))
CHECKED = 'app'
# The facilities themselves, and the base every program shares (it writes to descriptors it is given).
ALLOWED = (os.path.join('app', 'platform'), os.path.join('app', 'base'))
SOURCES = ('.h', '.hpp', '.cpp', '.cc', '.cxx', '.inl', '.ipp')

# Names only the system uses: a call in any form is a fault.
SYSTEM_ONLY = {
    'openat', 'openat2', 'creat', 'pread', 'pwrite', 'readv', 'writev', 'unlink', 'unlinkat', 'renameat',
    'renameat2', 'mkdirat', 'rmdir', 'opendir', 'fdopendir', 'readdir', 'closedir', 'lstat', 'fstat', 'fstatat',
    'statx', 'fork', 'vfork', 'clone', 'execl', 'execlp', 'execle', 'execv', 'execvp', 'execvpe', 'fexecve',
    'posix_spawn', 'posix_spawnp', 'waitpid', 'waitid', 'wait4', 'pipe2', 'dup2', 'dup3', 'mkstemp', 'mkostemp',
    'mkstemps', 'mkdtemp', 'popen', 'pclose', 'symlink', 'symlinkat', 'linkat', 'fchmod', 'fchmodat', 'ftruncate',
    'fopen', 'fdopen', 'freopen', 'tmpfile',
}
# Names the code also gives its own functions, with the headers that declare the system's: an
# unqualified call is a fault only in a file that includes one of them.
COMMON = {
    'open': ('fcntl.h',),
    'read': ('unistd.h',),
    'write': ('unistd.h',),
    'close': ('unistd.h',),
    'pipe': ('unistd.h',),
    'dup': ('unistd.h',),
    'link': ('unistd.h',),
    'access': ('unistd.h',),
    'truncate': ('unistd.h',),
    'stat': ('sys/stat.h',),
    'mkdir': ('sys/stat.h',),
    'chmod': ('sys/stat.h',),
    'kill': ('signal.h', 'csignal'),
    'rename': ('stdio.h', 'cstdio'),
    'remove': ('stdio.h', 'cstdio'),
    'system': ('stdlib.h', 'cstdlib'),
}
# What <cstdio> and <cstdlib> declare in std as well (std::remove is left out: it is also the
# algorithm).
IN_STD = {'system', 'fopen', 'freopen', 'tmpfile', 'rename'}
NAMES = SYSTEM_ONLY | set(COMMON)
# Words before a name that still make it a call, not a declaration.
KEYWORDS = {'return', 'co_return', 'co_await', 'throw', 'else', 'do', 'case', 'not', 'and', 'or', 'sizeof'}
INCLUDE = re.compile(r'^\s*#\s*include\s*<\s*([\w./]+)\s*>')


def is_word(c):
    return c.isalnum() or c == '_'


def code_only(text):
    """The text with comments and literals made blank, lines kept, in one pass."""
    out = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if c == '/' and i + 1 < n and text[i + 1] == '/':
            while i < n and text[i] != '\n':
                i += 1
        elif c == '/' and i + 1 < n and text[i + 1] == '*':
            end = text.find('*/', i + 2)
            end = n if end < 0 else end + 2
            out.append('\n' * text.count('\n', i, end))
            i = end
        elif c == 'R' and i + 1 < n and text[i + 1] == '"' and (i == 0 or not is_word(text[i - 1]) or
                                                                 text[i - 1] in 'uU8L'):
            open_paren = text.find('(', i + 2)
            if open_paren < 0:
                out.append(c)
                i += 1
                continue
            closing = ')' + text[i + 2:open_paren] + '"'
            end = text.find(closing, open_paren + 1)
            end = n if end < 0 else end + len(closing)
            out.append('""' + '\n' * text.count('\n', i, end))
            i = end
        elif c in '"\'':
            if c == '\'' and i > 0 and text[i - 1].isalnum() and i + 1 < n and text[i + 1].isalnum():
                out.append(' ')  # a digit separator: 1'000
                i += 1
                continue
            j = i + 1
            while j < n and text[j] != c and text[j] != '\n':
                j += 2 if text[j] == '\\' else 1
            out.append(c + c)
            i = j + 1
        else:
            out.append(c)
            i += 1
    return ''.join(out)


def previous_token(line, start):
    """The word or the operator before `start`, skipping spaces: "&&" and ">>" as one."""
    j = start - 1
    while j >= 0 and line[j] in ' \t':
        j -= 1
    if j < 0:
        return ''
    if not is_word(line[j]):
        return line[j - 1:j + 1] if j > 0 and line[j] in '&>' and line[j - 1] == line[j] else line[j]
    k = j
    while k >= 0 and is_word(line[k]):
        k -= 1
    return line[k + 1:j + 1]


def calls_in(line, included):
    """The names called in one line of code, with the column of each."""
    found = []
    i, n = 0, len(line)
    while i < n:
        if not is_word(line[i]) or (i > 0 and is_word(line[i - 1])):
            i += 1
            continue
        j = i
        while j < n and is_word(line[j]):
            j += 1
        name = line[i:j]
        k = j
        while k < n and line[k] in ' \t':
            k += 1
        if name in NAMES and k < n and line[k] == '(':
            before = line[:i].rstrip(' \t')
            if before.endswith('::'):
                qualifier = before[:-2].rstrip(' \t')
                q = len(qualifier)
                while q > 0 and is_word(qualifier[q - 1]):
                    q -= 1
                owner = qualifier[q:]
                if (owner == '' and not qualifier.endswith('>')) or owner in KEYWORDS:
                    found.append((name, i))
                elif owner == 'std' and name in IN_STD and (q == 0 or not qualifier[:q].endswith('::')):
                    found.append((name, i))
            elif not (before.endswith('.') or before.endswith('->')):
                token = previous_token(line, i)
                # A type before the name, `Result<T, E> open(`, `Json* read(` or `File& open(`,
                # declares it.
                declared = (token != '' and is_word(token[-1]) and token not in KEYWORDS) or token in ('>', '>>', '*', '&')
                if not declared and (name in SYSTEM_ONLY or any(h in included for h in COMMON[name])):
                    found.append((name, i))
        i = j
    return found


def faults_in(path):
    with open(path, encoding='utf-8', errors='replace') as source:
        text = source.read()
    included = set()
    for line in text.splitlines():
        match = INCLUDE.match(line)
        if match:
            included.add(match.group(1))
    faults = []
    for number, line in enumerate(code_only(text).split('\n'), 1):
        if line.lstrip().startswith('#'):
            continue
        for name, _ in calls_in(line, included):
            faults.append(f'{os.path.relpath(path, ROOT)}:{number}: calls {name}() itself')
    return faults


def main():
    faults = []
    for folder, folders, files in os.walk(os.path.join(ROOT, CHECKED)):
        relative = os.path.relpath(folder, ROOT)
        if relative in ALLOWED:
            folders[:] = []
            continue
        folders[:] = sorted(name for name in folders if name != 'node_modules')
        for name in sorted(files):
            if name.endswith(SOURCES):
                faults.extend(faults_in(os.path.join(folder, name)))
    for fault in faults:
        print(fault)
    if faults:
        print(f'{len(faults)} calls of the system\'s file and process functions outside app/platform; '
              'use the facility in app/platform (files, process, ...) or add the function there')
        return 1
    print('no application code outside app/platform calls the system\'s file and process functions itself')
    return 0


if __name__ == '__main__':
    sys.exit(main())
