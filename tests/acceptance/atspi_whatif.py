"""Prints the "What If" window as a screen reader finds it, as JSON.

Waits (at most 20 s) for a window of the application "tamrix" titled "What If" and prints
{"names": every accessible name in it, "summary": the cells of the table named "Summary",
row by row, "headers": its column headers, "changes": the cells of the list of changes,
"chart": the chart's accessible description}. Exits
non-zero when no such window appears.
"""
import json
import sys

from atspi_app import read_window


def walk(node, found, depth=0):
    if depth > 40:
        return
    for i in range(node.childCount):
        c = node.getChildAtIndex(i)
        if c is None:
            continue
        if c.name:
            found["names"].append(c.name)
        if c.name in ("Summary", "Changes") and c.getRoleName() == "table":
            t = c.queryTable()
            cells = [[t.getAccessibleAt(r, k).name for k in range(t.nColumns)] for r in range(t.nRows)]
            if c.name == "Summary":
                found["summary"] = cells
                found["headers"] = [t.getColumnDescription(k) for k in range(t.nColumns)]
            else:
                found["changes"] = cells
            continue  # its cells are read above
        if c.name == "Chart of the loan and its plans":
            found["chart"] = c.description
        if c.getRoleName() == "table" and c.name == "Schedule of the plan":
            continue  # thousands of cells: not needed
        walk(c, found, depth + 1)


def read(w):
    found = {"names": [], "summary": [], "headers": [], "changes": [], "chart": ""}
    walk(w, found)
    return found if found["summary"] else None


found = read_window("What If", read)
if found is None:
    print("atspi_whatif: no What If window", file=sys.stderr)
    sys.exit(1)
print(json.dumps(found))
