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

from atspi_app import read_window

title, table_name, columns = sys.argv[1], sys.argv[2], int(sys.argv[3])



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


def read(w):
    found = {"role": w.getRoleName(), "offers": [], "lines": [], "cells": [],
             "values": {}}
    walk(w, found)
    return found if len(found["offers"]) == columns else None


found = read_window(title, read)
if found is None:
    print("atspi_compare: no window named " + title + " with " + str(columns) + " offers", file=sys.stderr)
    sys.exit(1)
print(json.dumps(found, ensure_ascii=False))
