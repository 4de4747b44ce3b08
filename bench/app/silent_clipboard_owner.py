#!/usr/bin/env python3
"""Takes the clipboard (or with --primary the primary selection) of $DISPLAY and never answers a
request for it, as a hung program does; prints "owned" once it holds it, and keeps it until killed."""
import sys

from Xlib import X, display as xdisplay

screen_display = xdisplay.Display()
window = screen_display.screen().root.create_window(0, 0, 1, 1, 0, X.CopyFromParent, X.InputOnly)
selection = screen_display.intern_atom("PRIMARY" if "--primary" in sys.argv else "CLIPBOARD")
window.set_selection_owner(selection, X.CurrentTime)
screen_display.flush()
if screen_display.get_selection_owner(selection) != window:
    sys.exit("could not take the selection")
print("owned", flush=True)
while True:
    screen_display.next_event()
