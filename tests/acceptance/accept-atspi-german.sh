#!/bin/bash
# The program under a German desktop (LANG=de_DE.UTF-8, LANGUAGE=de) as a screen reader
# reads it through AT-SPI: the main window and the Loan Terms dialog are dialogs named by
# their German titles, and every control has its German name. Runs in a D-Bus session of its
# own with the accessibility bus, under Xvfb with openbox.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
. "$here/xvfb-lib.sh"
atspi_session "$@"
. "$here/extras-lib.sh"
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-/tmp/runtime-tamrix-accept}
mkdir -p -m 0700 "$XDG_RUNTIME_DIR"
unset LC_ALL LC_MESSAGES
export LANG=de_DE.UTF-8 LANGUAGE=de
atspi_display "$1" 87
"$build/tamrix" >"$work/app.log" 2>&1 &
APP_PID=$!
WID=$(timeout 20 xdotool search --sync --onlyvisible --name '^Hypothekenrechner v1\.10$' | head -1)
[ -n "$WID" ] || fail "no main window titled in German"
# Debian's own python3 carries pyatspi.
/usr/bin/python3 "$here/atspi_german.py" main || fail "the main window is not read in German"
xdotool windowfocus --sync "$WID" key ctrl+t
dlg=$(timeout 20 xdotool search --sync --onlyvisible --name '^Darlehensbedingungen$' | head -1)
[ -n "$dlg" ] || fail "Ctrl+T did not open the Loan Terms dialog titled in German"
/usr/bin/python3 "$here/atspi_german.py" terms || fail "Loan Terms is not read in German"
xdotool windowfocus --sync "$dlg" key Escape
sleep 0.3
xdotool windowfocus --sync "$WID" key F3
app_wait_end || fail "the program did not end cleanly on F3"
echo "accept-atspi-german: ok"
