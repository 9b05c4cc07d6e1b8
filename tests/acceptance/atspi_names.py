"""Names a screen reader finds in one window of the program, through AT-SPI (pyatspi).

Waits (at most 20 s) for a window of the application "tamrix" whose accessible name is the
first argument, then prints its role name on the first line and the name of every object
inside it, one a line. Exits non-zero when no such window appears.
"""
import sys

from atspi_app import read_window

title = sys.argv[1]


def walk(obj, out, depth=0):
    if obj is None or depth > 30:
        return
    if obj.name:
        out.append(obj.name)
    for i in range(obj.childCount):
        walk(obj.getChildAtIndex(i), out, depth + 1)



def names(w):
    out = []
    walk(w, out)
    return [w.getRoleName()] + out


found = read_window(title, names)
if found is None:
    print("atspi_names: no window named " + title, file=sys.stderr)
    sys.exit(1)
print("\n".join(found))
