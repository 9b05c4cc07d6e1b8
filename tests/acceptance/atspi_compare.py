"""Prints the Compare Offers window as a screen reader finds it, as JSON.

Waits (at most 20 s) for a window of the application "tamrix" whose accessible name is the
first argument ("Compare Offers", "Angebote vergleichen") and whose table named by the second
argument ("Offers", "Angebote") has as many columns as the third argument, and prints
{"role": its role name, "offers": the column headers (the offers' names), "lines": the row
headers (the figures' names), "cells": the cells column by column, "values": {a figure's
name: its value, the description of the label that shows it}}. Exits non-zero when no such
window appears.
"""
import json
import sys
import time

import pyatspi

title, table_name, columns = sys.argv[1], sys.argv[2], int(sys.argv[3])


def window():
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


def walk(node, found, depth=0):
    if depth > 40:
        return
    for i in range(node.childCount):
        c = node.getChildAtIndex(i)
        if c is None:
            continue
        role = c.getRoleName()
        if role == "label" and c.name and c.description:
            found["values"][c.name] = c.description
        if role == "table" and c.name == table_name:
            t = c.queryTable()
            found["offers"] = [t.getColumnDescription(k) for k in range(t.nColumns)]
            found["lines"] = [t.getRowDescription(r) for r in range(t.nRows)]
            found["cells"] = [[t.getAccessibleAt(r, k).name for r in range(t.nRows)]
                              for k in range(t.nColumns)]
            continue
        walk(c, found, depth + 1)


end = time.time() + 20
while time.time() < end:
    try:
        w = window()
        if w is not None:
            found = {"role": w.getRoleName(), "offers": [], "lines": [], "cells": [],
                     "values": {}}
            walk(w, found)
            if len(found["offers"]) == columns:
                print(json.dumps(found, ensure_ascii=False))
                sys.exit(0)
    except Exception:  # the tree may change under a query
        pass
    time.sleep(0.2)
print("atspi_compare: no window named " + title + " with " + str(columns) + " offers",
      file=sys.stderr)
sys.exit(1)
