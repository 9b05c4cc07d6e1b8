"""Prints the text of the program's open message box, as a screen reader reads it.

Waits (at most 10 s) for a window of the application "tamrix" titled "Error!" (or the title
given as the first argument, as a translated box has it) and prints the texts of its labels,
one a line; exits non-zero when no such box appears.
"""
import sys
import time

from atspi_app import find_window

TITLE = sys.argv[1] if len(sys.argv) > 1 else "Error!"



def labels(node, out):
    for i in range(node.childCount):
        c = node.getChildAtIndex(i)
        if c is None:
            continue
        if c.getRoleName() == "label" and c.name:
            out.append(c.name)
        labels(c, out)
    return out


end = time.time() + 10
while time.time() < end:
    try:
        w = find_window(TITLE)
        texts = labels(w, []) if w is not None else []
    except Exception:  # the tree may change under a query
        texts = []
    if texts:
        print("\n".join(texts))
        sys.exit(0)
    time.sleep(0.1)
print("atspi_box: no message box", file=sys.stderr)
sys.exit(1)
