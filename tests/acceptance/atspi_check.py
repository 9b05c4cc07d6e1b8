"""What a screen reader finds in the running program, through AT-SPI (pyatspi).

Finds the main dialog of the application "tamrix" and checks names and roles; types a loan
into the entries named "Principal" and "APR", presses "Compute" through its action, and
reads the payment and the table's rows back. Opens the About, start date and (with print
queues) printer dialogs through their buttons' actions and checks them the same way. Exits
non-zero on the first failure.
"""
import os
import sys
import time

import pyatspi

TITLE = "Mortgage calculator v1.10"


def fail(msg):
    print("atspi_check: " + msg, file=sys.stderr)
    sys.exit(1)


def wait_for(fn, what, seconds=10.0):
    end = time.time() + seconds
    while time.time() < end:
        try:
            value = fn()
        except Exception:  # the tree may change under a query
            value = None
        if value:
            return value
        time.sleep(0.1)
    fail("timed out waiting for " + what)


def app():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        a = desktop.getChildAtIndex(i)
        if a is not None and a.name == "tamrix":
            return a
    return None


def dialog(title):
    a = app()
    if a is None:
        return None
    for i in range(a.childCount):
        d = a.getChildAtIndex(i)
        if d is not None and d.name == title and d.getRoleName() == "dialog":
            return d
    return None


def children(parent):
    return [parent.getChildAtIndex(i) for i in range(parent.childCount)]


def named(parent, role, name):
    found = [c for c in children(parent) if c.getRoleName() == role and c.name == name]
    if len(found) != 1:
        seen = [(c.getRoleName(), c.name) for c in children(parent)]
        fail("expected one %s named %r, found %d among %r" % (role, name, len(found), seen))
    return found[0]


def press(button):
    action = button.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    if "Press" not in names:
        fail("%r has no Press action: %r" % (button.name, names))
    action.doAction(names.index("Press"))


def text_of(obj):
    t = obj.queryText()
    return t.getText(0, t.characterCount)


main = wait_for(lambda: dialog(TITLE), "the main dialog as a dialog named %r" % TITLE)

# Every control has a role and a name; the entries are named after the radio buttons above.
expected = [
    ("radio button", "Principal"), ("radio button", "APR"),
    ("radio button", "# of Months"), ("radio button", "Payment"),
    ("text", "Principal"), ("text", "APR"), ("spin button", "# of Months"),
    ("text", "Payment"),
    ("push button", "Compute"), ("push button", "Save"), ("push button", "Exit"),
    ("push button", "Print"), ("push button", "Date"), ("push button", "About"),
]
for role, name in expected:
    named(main, role, name)
radios = [named(main, "radio button", n) for n in ("Principal", "APR", "# of Months", "Payment")]
checked = [r.name for r in radios if r.getState().contains(pyatspi.STATE_CHECKED)]
if checked != ["Payment"]:
    fail("the checked radio button should be Payment alone, is %r" % checked)

principal = named(main, "text", "Principal")
principal.queryEditableText().setTextContents("100000")
named(main, "text", "APR").queryEditableText().setTextContents("6")
if text_of(named(main, "spin button", "# of Months")) != "360":
    fail("the months do not read 360")
press(named(main, "push button", "Compute"))

payment = named(main, "text", "Payment")
wait_for(lambda: text_of(payment) == "599.55",
         "the payment 599.55 (reads %r)" % text_of(payment))

table_obj = named(main, "table", "Amortization schedule")
table = table_obj.queryTable()
wait_for(lambda: table.nRows == 360, "360 rows in the table (has %d)" % table.nRows)
titles = [table.getColumnDescription(i) for i in range(table.nColumns)]
if titles != ["Date", "Principal", "Interest", "Rem. Principal", "Total Interest"]:
    fail("column titles %r" % titles)
cells = [table.getAccessibleAt(0, i).name for i in range(1, 5)]
if cells != ["99.55", "500.00", "99900.45", "500.00"]:
    fail("the first row reads %r" % cells)

# The About box: a dialog named by its title, its OK button by its text.
press(named(main, "push button", "About"))
about = wait_for(lambda: dialog("About Mortgage Calculator"), "the About box as a dialog")
press(named(about, "push button", "OK"))
wait_for(lambda: dialog("About Mortgage Calculator") is None, "the About box to close")

# The start date dialog: a dialog with a month list, a year spin button, OK and Cancel.
press(named(main, "push button", "Date"))
date = wait_for(lambda: dialog("Select Start Date"), "the start date dialog as a dialog")
framed = children(date) + [g for c in children(date) for g in children(c)]  # a framed list
seen = [(c.getRoleName(), c.name) for c in framed]
for control in (("combo box", "Month"), ("spin button", "Year")):
    if control not in seen:
        fail("the start date dialog has no %s named %r: %r" % (control + (seen,)))
named(date, "push button", "OK")
press(named(date, "push button", "Cancel"))
wait_for(lambda: dialog("Select Start Date") is None, "the start date dialog to close")

# The printer dialog, when print queues are there: the queue list and the progress bar named.
if os.environ.get("TAMRIX_CUPS") == "running":
    press(named(main, "push button", "Print"))
    printer = wait_for(lambda: dialog("Select Printer"), "the printer dialog as a dialog")
    framed = children(printer) + [g for c in children(printer) for g in children(c)]
    seen = [(c.getRoleName(), c.name) for c in framed]
    for control in (("combo box", "Printer"), ("progress bar", "Printing progress")):
        if control not in seen:
            fail("the printer dialog has no %s named %r: %r" % (control + (seen,)))
    press(named(printer, "push button", "Cancel"))
    wait_for(lambda: dialog("Select Printer") is None, "the printer dialog to close")
else:
    print("atspi_check: no print queues (TAMRIX_CUPS=%s), printer dialog not checked"
          % os.environ.get("TAMRIX_CUPS", ""))

print("atspi_check: the screen reader's view is complete")
