#!/usr/bin/env python3
"""The program links none of the libraries its modules load on first use, neither itself nor
beneath the libraries it does link: an idle notch maps none of them. Usage:
check_program_libraries.py <program>"""
import re
import subprocess
import sys

LOADED_ON_USE = ("libvips", "libexiv2", "liblcms2", "libqpdf", "libpoppler", "libzbar", "libqrencode", "libecal",
                 "libedataserver", "libical", "libcurl", "libQt6Positioning", "libsqlite3", "libarchive", "libpulse",
                 "libsndfile", "libFLAC", "libvorbis", "libopus", "libmpg123", "libmp3lame", "libogg", "libasyncns",
                 "libQt6Multimedia", "libgeocode-glib", "libsoup")

dump = subprocess.run(["objdump", "-p", sys.argv[1]], capture_output=True, text=True, check=True).stdout
needed = re.findall(r"^\s*NEEDED\s+(\S+)", dump, re.MULTILINE)
if not needed:
    sys.exit("objdump listed no NEEDED entries: " + sys.argv[1])
linked = [name for name in needed if name.startswith(LOADED_ON_USE)]
if linked:
    sys.exit("the program links what its modules should load: " + ", ".join(linked))
# Most of the sound server's libraries come beneath another one (Qt Multimedia brings libpulse,
# libpulse its file formats' codecs), so the libraries of the linked libraries count too.
loader = subprocess.run(["ldd", sys.argv[1]], capture_output=True, text=True, check=True).stdout
mapped = re.findall(r"^\s*(\S+)\s+=>", loader, re.MULTILINE)
if not mapped:
    sys.exit("ldd listed no libraries: " + sys.argv[1])
beneath = [name for name in mapped if name.startswith(LOADED_ON_USE)]
if beneath:
    sys.exit("the program's libraries bring what its modules should load: " + ", ".join(beneath))
print(f"{len(needed)} libraries linked ({len(mapped)} with theirs), none of {', '.join(LOADED_ON_USE)}")
