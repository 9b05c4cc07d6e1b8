"""The program's windows as a screen reader finds them, through AT-SPI (pyatspi): shared by
the atspi_*.py scripts.

find_window(title) is the window of the application "tamrix" whose accessible name is title,
or None. read_window(title, read) waits (at most 20 s) for that window and for read(window) to
give something other than None, and returns it; None when neither came in time. The tree may
change under a query while the program works: a query that fails is tried again.
"""
import time

import pyatspi


def find_window(title):
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        a = desktop.getChildAtIndex(i)
        if a is None or a.name != "tamrix":
            continue
        for j in range(a.childCount):
            w = a.getChildAtIndex(j)
            if w is not None and w.name == title:
                return w
    return None


def read_window(title, read, seconds=20):
    end = time.time() + seconds
    while time.time() < end:
        try:
            w = find_window(title)
            if w is not None:
                result = read(w)
                if result is not None:
                    return result
        except Exception:  # the tree changed under the query
            pass
        time.sleep(0.2)
    return None
