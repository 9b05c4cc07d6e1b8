"""Names a screen reader finds in one window of the program, through AT-SPI (pyatspi).

Waits (at most 20 s) for a window of the application "tamrix" whose accessible name is the
first argument, then prints its role name on the first line and the name of every object
inside it, one a line. Exits non-zero when no such window appears.
"""
import sys
import time

import pyatspi

title = sys.argv[1]


def walk(obj, out, depth=0):
    if obj is None or depth > 30:
        return
    if obj.name:
        out.append(obj.name)
    for i in range(obj.childCount):
        walk(obj.getChildAtIndex(i), out, depth + 1)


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
                    names = []
                    walk(w, names)
                    print(w.getRoleName())
                    print("\n".join(names))
                    sys.exit(0)
    except Exception:  # the tree may change under a query
        pass
    time.sleep(0.2)
print("atspi_names: no window named " + title, file=sys.stderr)
sys.exit(1)
