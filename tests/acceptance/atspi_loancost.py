"""Prints the Loan Cost window as a screen reader finds it, as JSON.

Waits (at most 20 s) for a window of the application "tamrix" whose accessible name is the
first argument ("Loan Cost", "Darlehenskosten") and that shows figures, and prints
{"role": its role name, "values": {a figure's name: its value, the description of the label
that shows it}, "projected": the cells of the table named by the second argument ("Projected
payments"), row by row, "headers": that table's column headers}. Exits non-zero when no such
window appears.
"""
import json
import sys

from atspi_app import read_window

title, table_name = sys.argv[1], sys.argv[2]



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
            found["projected"] = [[t.getAccessibleAt(r, k).name for k in range(t.nColumns)]
                                  for r in range(t.nRows)]
            found["headers"] = [t.getColumnDescription(k) for k in range(t.nColumns)]
            continue
        walk(c, found, depth + 1)


def read(w):
    found = {"role": w.getRoleName(), "values": {}, "projected": [], "headers": []}
    walk(w, found)
    return found if found["projected"] else None


found = read_window(title, read)
if found is None:
    print("atspi_loancost: no window named " + title + " with figures", file=sys.stderr)
    sys.exit(1)
print(json.dumps(found))
