"""Prints the role of a window of the program as a screen reader finds it.

Waits (at most 20 s) for a window of the application "tamrix" whose accessible name is the
argument (the window's title) and prints its role name ("frame", "dialog", ...); exits
non-zero when no such window appears.
"""
import sys

from atspi_app import read_window

title = sys.argv[1]
role = read_window(title, lambda w: w.getRoleName())
if role is None:
    print("atspi_window: no window named " + title, file=sys.stderr)
    sys.exit(1)
print(role)
