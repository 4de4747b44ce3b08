#!/usr/bin/env python3
"""A module maps none of the given libraries, neither itself nor beneath the libraries it links.
Usage: check_module_libraries.py <module> <library prefix>..."""
import re
import subprocess
import sys

module, forbidden = sys.argv[1], tuple(sys.argv[2:])
loader = subprocess.run(["ldd", module], capture_output=True, text=True, check=True).stdout
mapped = re.findall(r"^\s*(\S+)\s+=>", loader, re.MULTILINE)
if not mapped:
    sys.exit("ldd listed no libraries: " + module)
found = [name for name in mapped if name.startswith(forbidden)]
if found:
    sys.exit(f"{module} maps " + ", ".join(found))
print(f"{len(mapped)} libraries mapped, none of {', '.join(forbidden)}")
