"""Prints the role of a window of the program as a screen reader finds it.

Waits (at most 20 s) for a window of the application "tamrix" whose accessible name is the
argument (the window's title) and prints its role name ("frame", "dialog", ...); exits
non-zero when no such window appears.
"""
import sys
import time

import pyatspi

title = sys.argv[1]
end = time.time() + 20
while time.time() < end:
    try:
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            a = desktop.getChildAtIndex(i)
            if a is None or a.name != "tamrix":
                continue
            for j in range(a.childCount):
                w = a.getChildAtIndex(j)
                if w is not None and w.name == title:
                    print(w.getRoleName())
                    sys.exit(0)
    except Exception:  # the tree may change under a query
        pass
    time.sleep(0.2)
print("atspi_window: no window named " + title, file=sys.stderr)
sys.exit(1)
