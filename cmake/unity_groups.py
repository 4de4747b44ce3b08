#!/usr/bin/env python3
"""Sorts one test program's source files into unity groups whose files can be compiled as one.

Test files keep helpers at file scope under short shared names (`Case`, `Fixture`, `render`):
two files that declare the same name at file scope, or where one declares a name the other uses
unqualified, must not share a unit. The names are read from the text: a declaration starts a
line at column 0 (the project's format indents nothing inside namespaces). A file that defines
a macro, or names GoogleTest's namespace as a bare `testing::`, goes alone. Names a file declares inside its own namespace (named after the file) are its alone and
never keep it apart. Reads the files named on the command line and prints `file|group` lines,
group `alone` for a file compiled on its own.
Usage: unity_groups.py BATCH_SIZE FILE..."""
import os
import re
import sys

IDENT = re.compile(r"[A-Za-z_][A-Za-z0-9_]*")
UNQUALIFIED = re.compile(r"(?<![.:>A-Za-z0-9_])([A-Za-z_][A-Za-z0-9_]*)")
SKIP_STARTS = ("public:", "protected:", "private:", "TEST", "TYPED_TEST", "INSTANTIATE_", "namespace", "using namespace", "template", "extern \"C\"",
               "}", "{", "#", "//", "/*", "*", "static_assert", "REGISTER_TYPED")
KEYWORDS = {"const", "constexpr", "static", "inline", "final", "override", "struct", "class", "enum", "union",
            "using", "auto", "void", "int", "bool", "char", "double", "float", "long", "unsigned", "signed",
            "short", "std", "operator", "noexcept", "volatile", "mutable", "thread_local", "typename", "return"}
STRING = re.compile(r'"(?:[^"\\\n]|\\.)*"|\'(?:[^\'\\\n]|\\.)*\'')
COMMENT = re.compile(r"//[^\n]*|/\*.*?\*/", re.DOTALL)
# GoogleTest's own names reached as `testing::` find the project's nimbril::testing instead once
# another file of the unit has declared it: such a file goes alone (write `::testing::`).
BARE_GTEST = re.compile(r"(^|[^:A-Za-z0-9_])testing::(Test|TestWithParam|Values|ValuesIn|Combine|Bool|Range|"
                        r"TestParamInfo|WithParamInterface|Types|Environment|UnitTest|TestInfo|Matcher|_)\b")


def own_namespace(path):
    """The namespace a test file keeps its file-scope names in: named after the file (its folder
    before it where two files share a name), so no other file of a unit sees them."""
    stem = os.path.splitext(os.path.basename(path))[0]
    return re.compile(r"namespace (?:[A-Za-z0-9_]+_)?%s \{$" % re.escape(stem))


def declared_and_used(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        text = f.read()
    # Comments go, their lines kept, so each code line stays beside its original.
    code = STRING.sub('""', COMMENT.sub(lambda m: " " + "\n" * m.group(0).count("\n"), text))
    raw = text.split("\n")
    declared = set()
    defines_macro = False
    own = own_namespace(path)
    depth = 0  # inside the file's own namespace: names declared there are its alone
    for number, line in enumerate(code.split("\n")):
        if not line or line[0] in " \t":
            continue
        if own.match(line):
            depth += 1
            continue
        closing = re.match(r"\}\s+// namespace (\S+)$", raw[number] if number < len(raw) else "")
        if depth and closing and own.match("namespace " + closing.group(1) + " {"):
            depth -= 1
            continue
        if depth:
            if line.startswith("#define"):
                defines_macro = True
            continue
        if line.startswith("#define"):
            defines_macro = True
            continue
        if line.startswith(SKIP_STARTS):
            continue
        macro = re.match(r"([A-Z][A-Z0-9_]+)\s*\(\s*([A-Za-z_][A-Za-z0-9_:<>]*)", line)
        if macro:
            declared.add(macro.group(1) + ":" + macro.group(2))
            declared.add(macro.group(2).split("::")[-1].split("<")[0])
            continue
        head = re.split(r"\(|=|\{|;|\[|(?<!:):(?!:)", line, maxsplit=1)[0]
        # `Type::member(` defines a member of a class declared elsewhere; `using A::b;` declares b.
        last = re.search(r"(::\s*)?~?([A-Za-z_][A-Za-z0-9_]*)\s*(<[^<>]*>)?\s*$", head)
        if last and (not last.group(1) or line.startswith("using ")) and last.group(2) not in KEYWORDS:
            declared.add(last.group(2))
    used = set(UNQUALIFIED.findall(code))
    return declared, used, defines_macro or bool(BARE_GTEST.search(code))


def main():
    size = int(sys.argv[1])
    files = sys.argv[2:]
    groups = []  # each: [files, declared, used]
    for path in files:
        if not path.endswith((".cpp", ".cc", ".cxx")):
            continue
        declared, used, alone = declared_and_used(path)
        if alone:
            print(f"{path}|alone")
            continue
        for group in groups:
            if len(group[0]) >= size:
                continue
            if declared & (group[1] | group[2]) or group[1] & used:
                continue
            group[0].append(path)
            group[1] |= declared
            group[2] |= used
            break
        else:
            groups.append([[path], set(declared), set(used)])
    for number, group in enumerate(groups):
        for path in group[0]:
            print(f"{path}|{number}")


if __name__ == "__main__":
    main()
