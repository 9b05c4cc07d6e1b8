"""What a screen reader finds in the program under a German desktop, through AT-SPI (pyatspi).

With the argument "main": the main dialog, named by its German title, holds every control
with its German role and name. With "terms": the Loan Terms dialog, named by its German
title, holds its controls with their German names. Exits non-zero on the first failure.
"""
import sys
import time

from atspi_app import find_window

MAIN = "Hypothekenrechner v1.10"
TERMS = "Darlehensbedingungen"

EXPECTED = {
    "main": (MAIN, [
        ("radio button", "Darlehensbetrag"), ("radio button", "Zinssatz"),
        ("radio button", "Anzahl Monate"), ("radio button", "Rate"),
        ("text", "Darlehensbetrag"), ("text", "Zinssatz"), ("spin button", "Anzahl Monate"),
        ("text", "Rate"),
        ("push button", "Berechnen"), ("push button", "Speichern"),
        ("push button", "Beenden"), ("push button", "Drucken"), ("push button", "Datum"),
        ("push button", "Info"), ("push button", "Darlehensbedingungen..."),
        ("table", "Tilgungsplan"),
    ]),
    "terms": (TERMS, [
        ("combo box", "Raten pro Jahr"), ("combo box", "Verzinsung"),
        ("radio button", "Am Ende der Periode"), ("radio button", "Am Anfang der Periode"),
        ("text", "Schlussrate"), ("spin button", "Tilgungsfreie Raten"),
        ("check box", "Beschleunigt"),
        ("push button", "OK"), ("push button", "Abbrechen"),
    ]),
}


def fail(msg):
    print("atspi_german: " + msg, file=sys.stderr)
    sys.exit(1)



def walk(obj, out, depth=0):
    if obj is None or depth > 30:
        return
    for i in range(obj.childCount):
        c = obj.getChildAtIndex(i)
        if c is not None:
            out.append((c.getRoleName(), c.name))
            walk(c, out, depth + 1)


title, expected = EXPECTED[sys.argv[1]]
found = None
end = time.time() + 20
while time.time() < end:
    try:
        w = find_window(title)
        if w is not None:
            seen = []
            walk(w, seen)
            found = (w.getRoleName(), seen)
            if all(e in seen for e in expected):
                break
    except Exception:  # the tree may change under a query
        pass
    time.sleep(0.2)
if found is None:
    fail("no window named %r" % title)
role, seen = found
if role != "dialog":
    fail("%r is a %s to AT-SPI, not a dialog" % (title, role))
missing = [e for e in expected if e not in seen]
if missing:
    fail("%r lacks %r; it holds %r" % (title, missing, seen))
print("atspi_german: %s: %d controls named in German" % (sys.argv[1], len(expected)))
